// The mask routines and the picture holder they work on.

#include "MaskFixtures.h"
#include "masks/MaskRoutines.h"
#include "masks/PictureHolder.h"

// Registers the enum with Qt's meta types so that QTest::addColumn and QFETCH can carry it in
// holderLoadsByExtension. The macro has to stand outside every namespace and before its first use
// as a column type.
Q_DECLARE_METATYPE(TPictureHolder::Kind)

namespace {

// qRgb sets alpha to 255, and pixel() on an RGB888 image gives alpha 255 too, so whole QRgb values
// can be compared without masking.
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);

// The colour reaches QImage::fill as a raw pixel value. For RGB888 that is the low 24 bits, so
// alpha is dropped. The format is also the one the routines are expected to leave behind.
QImage Filled(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// Puts a picture into a holder without going through a file. A null image may be passed too:
// paintSample does so to get an empty mask.
TPictureHolder Holding(const QImage& image) {
    TPictureHolder holder;
    holder.setBitmap(image);
    return holder;
}

// True for an image without pixels as well, so a caller has to establish separately that there is
// something in it. One grey or tinted pixel is enough to fail.
bool OnlyBlackAndWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White && image.pixel(x, y) != Black)
                return false;
    return true;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a partner ending
// in _data once for each row. Holders and temporary folders are local to each run, so no test
// depends on what another left behind.
class TestMaskRoutines : public QObject {
    Q_OBJECT
private slots:
    // Runs before the other slots and moves QStandardPaths to its test locations, so that nothing
    // touches the user's real settings or data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The key is the colour of pixel (0, 0), here 10, 20, 30. The mask must be white wherever that
    // colour occurs and black elsewhere. The drawing covers x 5 to 29 and y 5 to 19, so (15, 12)
    // is cut off from the border: a fill spreading from the corner would miss it, while a
    // comparison pixel by pixel finds it.
    void keyColourAnywhereIsTransparent() {
        QImage image = Filled(42, 29, qRgb(10, 20, 30));
        for (int y = 5; y < 20; ++y)
            for (int x = 5; x < 30; ++x)
                image.setPixel(x, y, qRgb(200, 0, 0));
        image.setPixel(15, 12, qRgb(10, 20, 30)); // enclosed by the drawing
        image.setPixel(16, 12, qRgb(10, 20, 31)); // one unit off
        TPictureHolder icon = Holding(image), mask;
        MakeMask(icon, mask);
        const QImage& m = mask.bitmap();
        QCOMPARE(m.size(), QSize(42, 29));
        QCOMPARE(m.format(), QImage::Format_RGB888);
        QCOMPARE(m.pixel(0, 0), White);
        QCOMPARE(m.pixel(15, 12), White);
        QVERIFY2(m.pixel(16, 12) == Black, "a colour one unit off the key must stay opaque");
        QCOMPARE(m.pixel(10, 10), Black);
        // The last column and row of a 42 x 29 picture, which a loop ending one short would leave
        // out.
        QCOMPARE(m.pixel(41, 28), White);
    }

    void keyColourCounts_data() {
        QTest::addColumn<bool>("singleColour");
        QTest::addColumn<int>("whitePixels");
        // All 1936 pixels have the key colour, so the whole mask turns white and nothing of the
        // icon stays opaque.
        QTest::newRow("one colour everywhere") << true << 44 * 44;
        QTest::newRow("top-left colour nowhere else") << false << 1;
    }
    void keyColourCounts() {
        QFETCH(bool, singleColour);
        QFETCH(int, whitePixels);
        QImage image = Filled(44, 44, qRgb(1, 2, 3));
        if (!singleColour) {
            // The fill covers the corner too, so the key pixel has to be set after it. That leaves
            // one pixel in the key colour and 1935 in another.
            image.fill(qRgb(9, 9, 9));
            image.setPixel(0, 0, qRgb(1, 2, 3));
        }
        TPictureHolder icon = Holding(image), mask;
        MakeMask(icon, mask);
        int white = 0;
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 44; ++x)
                white += mask.bitmap().pixel(x, y) == White;
        // The count alone would allow greys among the other pixels; the check after it makes sure
        // they are black.
        QCOMPARE(white, whitePixels);
        QVERIFY(OnlyBlackAndWhite(mask.bitmap()));
    }

    void paletteIconBecomes24Bit_data() {
        QTest::addColumn<int>("depth");
        QTest::newRow("8-bit") << 8;
        // Pattern has no 4-bit image format to use: this row is an Indexed8 image with a table of
        // 16 colours.
        QTest::newRow("4-bit") << 4;
        QTest::newRow("1-bit") << 1;
    }
    // MakeMask changes its first argument as well: the icon itself is converted to 24 bits.
    // pixel() looks indices up in the colour table, so the comparison with the untouched original
    // is one of colours, not of palette indices.
    void paletteIconBecomes24Bit() {
        QFETCH(int, depth);
        const QImage original = Pattern(42, 29, depth);
        TPictureHolder icon = Holding(original), mask;
        MakeMask(icon, mask);
        QCOMPARE(icon.bitmap().format(), QImage::Format_RGB888);
        QCOMPARE(mask.bitmap().format(), QImage::Format_RGB888);
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 42; ++x)
                QCOMPARE(icon.bitmap().pixel(x, y), original.pixel(x, y));
    }

    // The three channels are averaged with the fraction dropped, and a result above 150 becomes
    // white. The sum 452 is the telling row: 452 / 3 is 150.67, which stays black, where rounding
    // to the nearest number would give 151 and white. The sum 453 gives exactly 151. The channels
    // weigh the same, so red gives 255 / 3 = 85 and yellow 510 / 3 = 170.
    void thresholdBoundaries_data() {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("grey 150") << qRgb(150, 150, 150) << Black;
        QTest::newRow("grey 151") << qRgb(151, 151, 151) << White;
        QTest::newRow("sum 452 gives 150") << qRgb(100, 200, 152) << Black;
        QTest::newRow("sum 453 gives 151") << qRgb(100, 200, 153) << White;
        QTest::newRow("red gives 85") << qRgb(255, 0, 0) << Black;
        QTest::newRow("yellow gives 170") << qRgb(255, 255, 0) << White;
        QTest::newRow("white") << White << White;
        QTest::newRow("black") << Black << Black;
    }
    void thresholdBoundaries() {
        QFETCH(QRgb, colour);
        QFETCH(QRgb, expected);
        TPictureHolder mask = Holding(Filled(3, 2, colour));
        ThresholdMask(mask);
        QCOMPARE(mask.bitmap().size(), QSize(3, 2));
        QCOMPARE(mask.bitmap().format(), QImage::Format_RGB888);
        // The last pixel of the 3 x 2 picture, so the routine must have gone through every row and
        // column to reach it.
        QCOMPARE(mask.bitmap().pixel(2, 1), expected);
    }

    void thresholdKeepsOneBitPixels() {
        QImage mono(42, 29, QImage::Format_Mono);
        // Index 0 is black and 1 is white. setPixel on a Mono image takes such an index, not a
        // colour: (1, 3) gets 1 and is white, (1, 1) gets 0 and is black. At 42 pixels a row does
        // not end on a whole byte, which would show up bits read in the wrong place.
        mono.setColorTable({Black, White});
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 42; ++x)
                mono.setPixel(x, y, uint((x * y) % 3 == 0));
        TPictureHolder mask = Holding(mono);
        ThresholdMask(mask);
        QCOMPARE(mask.bitmap().format(), QImage::Format_RGB888);
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 42; ++x)
                QCOMPARE(mask.bitmap().pixel(x, y), mono.pixel(x, y));
    }

    void thresholdLeavesOtherKindsEmpty_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("icon") << "m.ico" << Encode(Pattern(42, 29, 24), "ICO");
        QTest::newRow("enhanced metafile") << "m.emf" << EmfBytes();
        QTest::newRow("metafile") << "m.wmf" << WmfBytes();
        QTest::newRow("nothing") << QString() << QByteArray();
    }
    void thresholdLeavesOtherKindsEmpty() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        TPictureHolder mask;
        // The row without a name skips loading and tests a holder that never held anything. For
        // the others the load must succeed, or they would test that same state again.
        if (!name.isEmpty()) {
            QVERIFY(WriteAll(dir.filePath(name), bytes));
            QVERIFY(mask.loadFromFile(dir.filePath(name)));
        }
        ThresholdMask(mask);
        // The kind changes even for the holder that was never filled: afterwards it is an empty
        // bitmap, no longer Nothing.
        QCOMPARE(mask.kind(), TPictureHolder::Kind::Bitmap);
        QVERIFY2(mask.isEmpty(), "a picture of another kind must leave an empty bitmap");
        QCOMPARE(mask.width(), 0);
    }

    void paintSample_data() {
        QTest::addColumn<QString>("mask");
        QTest::newRow("all black: the icon") << "black";
        QTest::newRow("all white: the colour") << "white";
        QTest::newRow("empty: the colour") << "empty";
        QTest::newRow("half") << "half";
        // The mask is filled with 0, 0, 1, one unit away from black. Only exact black lets the
        // icon through, so even this colour gives the background.
        QTest::newRow("grey counts as transparent") << "grey";
    }
    void paintSample() {
        QFETCH(QString, mask);
        const QImage original = Pattern(44, 44, 8);
        // Stays null for the row "empty", which matches none of the names below.
        QImage m;
        if (mask == QLatin1String("black"))
            m = Filled(44, 44, Black);
        else if (mask == QLatin1String("white"))
            m = Filled(44, 44, White);
        else if (mask == QLatin1String("grey"))
            m = Filled(44, 44, qRgb(0, 0, 1));
        else if (mask == QLatin1String("half")) {
            // Columns 0 to 21 stay black and show the icon; columns 22 to 43 turn white and show
            // the colour.
            m = Filled(44, 44, Black);
            for (int y = 0; y < 44; ++y)
                for (int x = 22; x < 44; ++x)
                    m.setPixel(x, y, White);
        }
        TPictureHolder icon = Holding(original), maskHolder = Holding(m), sample;
        const QColor colour(255, 0, 255);
        PaintSample(icon, maskHolder, sample, colour);
        const QImage& s = sample.bitmap();
        QCOMPARE(s.size(), QSize(44, 44));
        QCOMPARE(s.format(), QImage::Format_RGB888);
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 44; ++x) {
                // The expected result is worked out here independently of PaintSample. The null
                // test comes first because an empty mask has no pixels to ask for; it counts as
                // transparent everywhere.
                const bool opaque = !m.isNull() && m.pixel(x, y) == Black;
                QCOMPARE(s.pixel(x, y), opaque ? original.pixel(x, y) : colour.rgb());
            }
    }

    // The four colours form a ring: lime, magenta, white, yellow and back to lime. A colour
    // outside it is returned unchanged, so it never enters the ring.
    void sampleColourCycle_data() {
        QTest::addColumn<QColor>("current");
        QTest::addColumn<QColor>("next");
        QTest::newRow("lime") << QColor(0, 255, 0) << QColor(255, 0, 255);
        QTest::newRow("magenta") << QColor(255, 0, 255) << QColor(255, 255, 255);
        QTest::newRow("white") << QColor(255, 255, 255) << QColor(255, 255, 0);
        QTest::newRow("yellow") << QColor(255, 255, 0) << QColor(0, 255, 0);
        QTest::newRow("outside the table") << QColor(1, 2, 3) << QColor(1, 2, 3);
    }
    void sampleColourCycle() {
        QFETCH(QColor, current);
        QFETCH(QColor, next);
        QCOMPARE(NextSampleColor(current).rgb(), next.rgb());
    }

    void holderLoadsByExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<TPictureHolder::Kind>("kind");
        const QByteArray bmp = Encode(Pattern(42, 29, 8), "BMP");
        const QByteArray png = Encode(Pattern(42, 29, 24), "PNG");
        const QByteArray ico = Encode(Pattern(32, 32, 24), "ICO");
        QByteArray wmf(18, '\0'); // a plain METAHEADER: disk type, 9 words, version 3.00
        // The header's words are little-endian: 9 words are the 18 bytes of this array, and the 3
        // in byte 5 is the high byte of the version word at offset 4, giving 0x0300.
        wmf[0] = 2;
        wmf[2] = 9;
        wmf[5] = 3;
        using K = TPictureHolder::Kind;
        QTest::newRow("bmp") << "a.bmp" << bmp << true << K::Bitmap;
        QTest::newRow("BMP in capitals") << "a.BMP" << bmp << true << K::Bitmap;
        QTest::newRow("ico") << "a.ico" << ico << true << K::Icon;
        QTest::newRow("emf") << "a.Emf" << EmfBytes() << true << K::Metafile;
        QTest::newRow("placeable wmf") << "a.wmf" << WmfBytes() << true << K::Metafile;
        QTest::newRow("plain wmf") << "a.WMF" << wmf << true << K::Metafile;
        QTest::newRow("png by its extension") << "a.png" << png << false << K::Nothing;
        QTest::newRow("png named bmp") << "a.bmp" << png << false << K::Nothing;
        QTest::newRow("bmp named ico") << "a.ico" << bmp << false << K::Nothing;
        QTest::newRow("ico named bmp") << "a.bmp" << ico << false << K::Nothing;
        QTest::newRow("bmp named emf") << "a.emf" << bmp << false << K::Nothing;
        QTest::newRow("bmp named wmf") << "a.wmf" << bmp << false << K::Nothing;
        // The signature occupies bytes 40 to 43, so 43 bytes cut off just its last letter.
        QTest::newRow("short emf") << "a.emf" << EmfBytes().left(43) << false << K::Nothing;
        // The two BMP headers take 54 bytes, so the file ends 6 bytes into its palette, before any
        // pixel.
        QTest::newRow("damaged bmp") << "a.bmp" << bmp.left(60) << false << K::Nothing;
        // The name is "bmp" without a dot, which must not pass for an extension.
        QTest::newRow("no extension") << "bmp" << bmp << false << K::Nothing;
    }
    void holderLoadsByExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, loads);
        QFETCH(TPictureHolder::Kind, kind);
        QTemporaryDir dir;
        QVERIFY(WriteAll(dir.filePath(name), bytes));
        TPictureHolder holder;
        QCOMPARE(holder.loadFromFile(dir.filePath(name)), loads);
        QCOMPARE(holder.kind(), kind);
        // Only a bitmap may be asked for its size this way: bitmap() on a holder of another kind
        // would empty it.
        if (kind == TPictureHolder::Kind::Bitmap)
            QCOMPARE(holder.bitmap().size(), QSize(42, 29));
    }

    // A load that fails must leave the earlier picture in place, whether the file has the wrong
    // content or does not exist.
    void failedLoadKeepsThePicture() {
        QTemporaryDir dir;
        QVERIFY(WriteAll(dir.filePath("bad.bmp"), "not a bitmap"));
        TPictureHolder holder = Holding(Filled(5, 4, White));
        QVERIFY(!holder.loadFromFile(dir.filePath("bad.bmp")));
        QVERIFY(!holder.loadFromFile(dir.filePath("missing.bmp")));
        QCOMPARE(holder.bitmap().size(), QSize(5, 4));
    }

    void askedForItsBitmapAnIconHolderHoldsAnEmptyBitmap() {
        QTemporaryDir dir;
        QVERIFY(WriteAll(dir.filePath("i.ico"), Encode(Pattern(32, 32, 24), "ICO")));
        TPictureHolder holder;
        QVERIFY(holder.loadFromFile(dir.filePath("i.ico")));
        // The width has to be read before bitmap() is called, since that call drops the icon and
        // leaves an empty bitmap, with picture() null as well.
        QCOMPARE(holder.width(), 32);
        QVERIFY(holder.bitmap().isNull());
        QCOMPARE(holder.kind(), TPictureHolder::Kind::Bitmap);
        QVERIFY(holder.picture().isNull());
    }

    void savesABitmapInTheDepthOfItsFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("bitCount");
        QTest::newRow("1-bit") << Encode(Pattern(44, 44, 1), "BMP") << 1;
        QTest::newRow("4-bit") << bmp::Uncompressed(44, 44, 4, 16) << 4;
        QTest::newRow("4-bit run-length") << bmp::RunLength(44, 44, true) << 4;
        QTest::newRow("8-bit") << bmp::Uncompressed(44, 44, 8, 256) << 8;
        // Twelve colours would fit into 4 bits, yet the file must stay at 8: the depth follows the
        // file loaded, not the number of colours.
        QTest::newRow("8-bit, 12 colours") << bmp::Uncompressed(44, 44, 8, 12) << 8;
        QTest::newRow("8-bit run-length") << bmp::RunLength(44, 44, false, 40) << 8;
        QTest::newRow("16-bit") << bmp::Uncompressed(44, 44, 16) << 16;
        QTest::newRow("24-bit") << bmp::Uncompressed(44, 44, 24) << 24;
        QTest::newRow("32-bit") << bmp::Uncompressed(44, 44, 32) << 32;
    }
    void savesABitmapInTheDepthOfItsFile() {
        QFETCH(QByteArray, file);
        QFETCH(int, bitCount);
        QTemporaryDir dir;
        QVERIFY(WriteAll(dir.filePath("icon.bmp"), file));
        TPictureHolder icon;
        QVERIFY(icon.loadFromFile(dir.filePath("icon.bmp")));
        const QString path = dir.filePath("copy.bmp");
        // The result of saveToFile converts to true when there was a problem, so the negation
        // means that the file was written.
        QVERIFY(!icon.saveToFile(path));
        const QByteArray bytes = ReadAll(path);
        QCOMPARE(BmpBitCount(bytes), bitCount);
        // Byte 30 is the low byte of the header's compression field: 0 is plain, 3 is bit fields,
        // as 16-bit files use, and 1 and 2 are the run-length forms, which must not be written
        // even if the file loaded had them.
        QVERIFY2(quint8(bytes[30]) == 0 || quint8(bytes[30]) == 3, "written uncompressed");
        TPictureHolder back;
        QVERIFY(back.loadFromFile(path));
        QCOMPARE(back.width(), 44);
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 44; ++x)
                QCOMPARE(back.bitmap().pixel(x, y), icon.bitmap().pixel(x, y));
        // Once converted for a mask, the icon is written in 24 bits.
        TPictureHolder mask;
        // Converts the icon in place to 24 bits, after which the depth of its file no longer
        // counts.
        MakeMask(icon, mask);
        QVERIFY(!icon.saveToFile(path));
        QCOMPARE(BmpBitCount(ReadAll(path)), 24);
    }

    // The bytes of a saved bitmap, one small picture for each way of writing it: the depth of its
    // file, a palette of its own size, 5-6-5 bit fields for 16 bits, a zero fourth byte for 32.
    void savedBitmapsKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        // 5 x 2, black and white: held with the palette swapped, padding bits included.
        const QByteArray mono = bmp::File(5, 2, 1, bmp::Rgb, {qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                          QByteArray::fromHex("a8000000 50000000"));
        // Swapping the palette turns every bit over: the rows a8000000 and 50000000 come out as
        // 57ffffff and afffffff. The pixels start at 0x3e = 62, after 54 header bytes and two
        // palette entries of 4.
        QTest::newRow("1-bit")
            << mono
            << QByteArray("424d46000000000000003e000000280000000500000002000000010001000000"
                          "000008000000130b0000130b00000200000002000000ffffff000000000057ff"
                          "ffffafffffff");
        QTest::newRow("4-bit, 2 colours")
            << bmp::Uncompressed(3, 2, 4, 2)
            << QByteArray("424d46000000000000003e000000280000000300000002000000010004000000"
                          "000008000000130b0000130b0000020000000200000028000000355b25001110"
                          "000000000000");
        // The palette is written with 17 entries, not filled up to 256: the pixels start at 54 +
        // 17 * 4 = 122 = 0x7a.
        QTest::newRow("8-bit, 17 colours")
            << bmp::Uncompressed(3, 2, 8, 17)
            << QByteArray("424d82000000000000007a000000280000000300000002000000010008000000"
                          "000008000000130b0000130b0000110000001100000028000000355b250042b6"
                          "4a004f116f005c6c940069c7b9007622de00837d030090d828009d334d00aa8e"
                          "7200b7e99700c444bc00d19fe100defa0600eb552b00f8b05000010101000000"
                          "0000");
        // Here the header gives 3 colours used but 0 important ones; the other palette rows repeat
        // the same count in both fields.
        QTest::newRow("8-bit, 3 colours")
            << bmp::Uncompressed(3, 2, 8, 3)
            << QByteArray("424d4a0000000000000042000000280000000300000002000000010008000000"
                          "000008000000130b0000130b0000030000000000000028000000355b250042b6"
                          "4a000101010000000000");
        QTest::newRow("4-bit run-length")
            << bmp::RunLength(3, 2, true, 3)
            << QByteArray("424d4a0000000000000042000000280000000300000002000000010004000000"
                          "000008000000130b0000130b0000030000000300000028000000355b250042b6"
                          "4a001110000000000000");
        // Three masks of 4 bytes follow the header, so the pixels start at 54 + 12 = 66 = 0x42. A
        // row of three pixels takes 6 bytes and is padded to 8.
        QTest::newRow("16-bit")
            << bmp::Uncompressed(3, 2, 16)
            << QByteArray("424d520000000000000042000000280000000300000002000000010010000300"
                          "000010000000130b0000130b0000000000000000000000f80000e00700001f00"
                          "000041004208431000000000010802100000");
        QTest::newRow("24-bit")
            << bmp::Uncompressed(3, 2, 24)
            << QByteArray("424d4e0000000000000036000000280000000300000002000000010018000000"
                          "000018000000130b0000130b0000000000000000000008080010080818081000"
                          "0000000000080008100010000000");
        // As long as the 24-bit file, 78 bytes: three pixels of 4 bytes fill 12 exactly, while 9
        // bytes at 24 bits are padded to 12.
        QTest::newRow("32-bit")
            << bmp::Uncompressed(3, 2, 32)
            << QByteArray("424d4e0000000000000036000000280000000300000002000000010020000000"
                          "000018000000130b0000130b0000000000000000000008080000100808001808"
                          "1000000000000800080010001000");
    }
    void savedBitmapsKeepTheirBytes() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        QVERIFY(WriteAll(dir.filePath("in.bmp"), file));
        TPictureHolder holder;
        QVERIFY(holder.loadFromFile(dir.filePath("in.bmp")));
        // toHex writes small letters, so the expected text must use them too.
        QCOMPARE(holder.toBmp().toHex(), saved);
    }

    void savingNothingWritesNoFile() {
        QTemporaryDir dir;
        TPictureHolder empty;
        QCOMPARE(empty.saveToFile(dir.filePath("m.bmp")).problem, common::Problem::NothingToWrite);
        // Called for its side effect: the holder goes from Nothing to an empty bitmap, the second
        // state in which there is nothing to write. In both, saving must stop before a file is
        // created.
        empty.bitmap();
        QCOMPARE(empty.saveToFile(dir.filePath("m.bmp")).problem, common::Problem::NothingToWrite);
        QVERIFY(!QFile::exists(dir.filePath("m.bmp")));
    }
};

// Supplies main with a Qt application object and runs the class. The moc output included after it
// is needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMaskRoutines)
#include "tst_maskroutines.moc"
