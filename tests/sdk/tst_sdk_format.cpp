// The byte-level rules of the MBM writer and reader: checksums, pixel encodings, padding, RLE.

#include "bmp.h"
#include "lereader.h"
#include "mbm.h"
#include "uidcrc.h"

#include <QBuffer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace sdk;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

QImage onePixel(QRgb colour, int width = 1) {
    QImage image(width, 1, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

Depth depth(const char* name) {
    return *depthFromName(QString::fromLatin1(name));
}

} // namespace

class TestSdkFormat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void uidChecksumMatchesCheckValues() {
        QCOMPARE(crc16("123456789"), std::uint16_t(0x31C3));
        QCOMPARE(uidHeader(KDirectFileStoreUid, KMultiBitmapFileUid, 0),
                 hex("37000010420000100000000039643947"));
    }

    void greyLevels_data() {
        QTest::addColumn<QString>("depthName");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("expected");
        const struct {
            const char* name;
            QRgb colour;
            int levels[4]; // at 1, 2, 4, 8 bits
        } kCases[] = {
            {"black", qRgb(0, 0, 0), {0, 0, 0, 0}},
            {"white", qRgb(255, 255, 255), {1, 3, 15, 255}},
            // The two Windows system greys are taken as the phone's 7F7F7F and BBBBBB first.
            {"Windows grey 808080", qRgb(128, 128, 128), {0, 1, 7, 127}},
            {"Windows silver C0C0C0", qRgb(192, 192, 192), {1, 2, 11, 187}},
            {"a grey next to it stays", qRgb(129, 129, 129), {1, 2, 8, 129}},
            {"dark grey", qRgb(127, 127, 127), {0, 1, 7, 127}},
            // 2 red + 5 green + 1 blue, over 8
            {"green weighs most", qRgb(0, 255, 0), {1, 2, 9, 159}},
            {"blue weighs least", qRgb(0, 0, 255), {0, 0, 1, 31}},
        };
        const char* const kDepths[] = {"1", "2", "4", "8"};
        for (const auto& c : kCases) {
            for (int i = 0; i < 4; ++i)
                QTest::addRow("%s at %s bpp", c.name, kDepths[i])
                    << QString::fromLatin1(kDepths[i]) << c.colour << c.levels[i];
        }
    }
    void greyLevels() {
        QFETCH(QString, depthName);
        QFETCH(QRgb, colour);
        QFETCH(int, expected);
        const Depth d = *depthFromName(depthName);
        const QByteArray pixels = encodePixels(onePixel(colour), d);
        QCOMPARE(pixels.size(), 4);
        QCOMPARE(std::uint8_t(pixels[0]) & ((1 << d.bpp) - 1), expected);
    }

    void colourQuantisation_data() {
        QTest::addColumn<QString>("depthName");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("expected");
        QTest::newRow("12 bit keeps the top nibbles") << "c12" << qRgb(0x12, 0x34, 0x56) << 0x135;
        QTest::newRow("12 bit white") << "c12" << qRgb(255, 255, 255) << 0xFFF;
        QTest::newRow("12 bit red") << "c12" << qRgb(255, 0, 0) << 0xF00;
        QTest::newRow("16 bit 5-6-5") << "c16" << qRgb(0x12, 0x34, 0x56) << 0x11AA;
        QTest::newRow("16 bit white") << "c16" << qRgb(255, 255, 255) << 0xFFFF;
        QTest::newRow("16 bit red") << "c16" << qRgb(255, 0, 0) << 0xF800;
        QTest::newRow("16 bit green") << "c16" << qRgb(0, 255, 0) << 0x07E0;
    }
    void colourQuantisation() {
        QFETCH(QString, depthName);
        QFETCH(QRgb, colour);
        QFETCH(int, expected);
        const QByteArray pixels = encodePixels(onePixel(colour), *depthFromName(depthName));
        LeReader r(pixels);
        QCOMPARE(int(*r.u16()), expected);
    }

    void twentyFourBitIsBlueGreenRed() {
        QCOMPARE(encodePixels(onePixel(qRgb(0x11, 0x22, 0x33)), depth("c24")).first(3),
                 hex("332211"));
    }

    void nearestPaletteColour_data() {
        QTest::addColumn<QString>("depthName");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("expected");
        // 16 colours: the cell is each component div 32, matched at round(cell * 255 / 7).
        QTest::newRow("16: exact grey") << "c4" << qRgb(0x55, 0x55, 0x55) << 1;
        QTest::newRow("16: 808080, taken as 7F7F7F, is 555555")
            << "c4" << qRgb(0x80, 0x80, 0x80) << 1;
        QTest::newRow("16: near red") << "c4" << qRgb(250, 10, 10) << 5;
        QTest::newRow("16: cell 2 (73) is nearer 800000 than black")
            << "c4" << qRgb(0x40, 0, 0) << 2;
        QTest::newRow("16: cyan-ish") << "c4" << qRgb(0x33, 0x66, 0x99) << 13;
        // 256 colours: the cell is each component div 16, matched at cell * 17.
        QTest::newRow("256: the cell decides, not the colour") << "c8" << qRgb(0x1F, 0, 0) << 113;
        QTest::newRow("256: a tie takes the lower index") << "c8" << qRgb(0x05, 0x1A, 0x1F) << 108;
        QTest::newRow("256: cube colour past the greys") << "c8" << qRgb(0x33, 0x66, 0x99) << 161;
        QTest::newRow("256: cube colour before them") << "c8" << qRgb(0x33, 0x33, 0) << 7;
        QTest::newRow("256: first extra grey") << "c8" << qRgb(0x11, 0x11, 0x11) << 108;
        QTest::newRow("256: last extra grey") << "c8" << qRgb(0xEE, 0xEE, 0xEE) << 147;
        QTest::newRow("256: near an extra blue") << "c8" << qRgb(0, 0, 0xDC) << 131;
        QTest::newRow("256: white") << "c8" << qRgb(255, 255, 255) << 255;
    }
    void nearestPaletteColour() {
        QFETCH(QString, depthName);
        QFETCH(QRgb, colour);
        QFETCH(int, expected);
        const Depth d = *depthFromName(depthName);
        const QByteArray pixels = encodePixels(onePixel(colour), d);
        QCOMPARE(std::uint8_t(pixels[0]) & ((1 << d.bpp) - 1), expected);
    }

    void rowsArePaddedWithOnes_data() {
        QTest::addColumn<QString>("depthName");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("zeroBytes");   // a black row's bytes that hold whole pixels
        QTest::addColumn<QByteArray>("tail"); // the rest of the row: unused bits and padding
        QTest::newRow("1 bpp, 3 pixels") << "1" << 3 << 0 << hex("f8ffffff");
        QTest::newRow("1 bpp, 33 pixels") << "1" << 33 << 4 << hex("feffffff");
        QTest::newRow("2 bpp, 29 pixels") << "2" << 29 << 7 << hex("fc");
        QTest::newRow("4 bpp, 9 pixels") << "4" << 9 << 4 << hex("f0ffffff");
        QTest::newRow("4 bpp colour, 8 pixels") << "c4" << 8 << 4 << QByteArray();
        QTest::newRow("8 bpp, 5 pixels") << "8" << 5 << 5 << hex("ffffff");
        QTest::newRow("12 bpp, 3 pixels") << "c12" << 3 << 6 << hex("ffff");
        QTest::newRow("16 bpp, 43 pixels") << "c16" << 43 << 86 << hex("ffff");
        QTest::newRow("24 bpp, 5 pixels") << "c24" << 5 << 15 << hex("ffffffffffffffffff");
        QTest::newRow("24 bpp, 4 pixels") << "c24" << 4 << 12 << QByteArray();
    }
    void rowsArePaddedWithOnes() {
        QFETCH(QString, depthName);
        QFETCH(int, width);
        QFETCH(int, zeroBytes);
        QFETCH(QByteArray, tail);
        QImage image(width, 2, QImage::Format_RGB32);
        image.fill(Qt::black);
        const QByteArray row = QByteArray(zeroBytes, '\0') + tail;
        QCOMPARE(encodePixels(image, *depthFromName(depthName)).toHex(), (row + row).toHex());
    }

    void packingPutsLeftmostPixelInLowBits() {
        QImage image(4, 1, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.setPixel(0, 0, qRgb(255, 255, 255));
        image.setPixel(3, 0, qRgb(128, 128, 128)); // taken as 7F7F7F
        QCOMPARE(encodePixels(image, depth("2")).toHex(), QByteArray("43ffffff"));
        QCOMPARE(encodePixels(image, depth("1")).toHex(), QByteArray("f1ffffff"));
        QCOMPARE(encodePixels(image, depth("4")).toHex(), QByteArray("0f70ffff"));
    }

    void twipsTruncateAtEachStep_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("pixelsPerMetre");
        QTest::addColumn<std::uint32_t>("twips");
        QTest::newRow("42 at 96 dpi") << 42 << 3780 << 62u;
        QTest::newRow("44 at 96 dpi, truncated not rounded") << 44 << 3780 << 65u;
        QTest::newRow("29 at 96 dpi") << 29 << 3780 << 43u;
        QTest::newRow("42 at 200 dpi") << 42 << 7874 << 30u;
        QTest::newRow("one pixel a metre") << 1 << 1 << 5669u;
        QTest::newRow("largest bitmap, one pixel a metre") << 8192 << 1 << 46442834u;
        QTest::newRow("no resolution") << 42 << 0 << 0u;
        QTest::newRow("a negative resolution is none") << 42 << -3780 << 0u;
    }
    void twipsTruncateAtEachStep() {
        QFETCH(int, pixels);
        QFETCH(int, pixelsPerMetre);
        QFETCH(std::uint32_t, twips);
        QCOMPARE(twipsOf(pixels, pixelsPerMetre), twips);
    }

    void compressionIsKeptOnlyWhereItSaves_data() {
        QTest::addColumn<QString>("depthName");
        QTest::addColumn<QList<QRgb>>("pixels"); // one row
        QTest::addColumn<int>("compression");
        QTest::addColumn<QByteArray>("stored");
        const QRgb k = qRgb(0, 0, 0), w = qRgb(255, 255, 255), r = qRgb(255, 0, 0),
                   g = qRgb(0, 255, 0), b = qRgb(0, 0, 255);
        // 16 black pixels at 2 bpp are 4 zero bytes; "03 00" is half of them.
        QTest::newRow("byte RLE at half the size")
            << "2" << QList<QRgb>(16, k) << int(ByteRle) << hex("0300");
        // 12 black, 4 white: 00 00 00 ff packs to 02 00 ff ff, more than 3/4.
        QList<QRgb> mostlyBlack(12, k);
        mostlyBlack += QList<QRgb>(4, w);
        QTest::newRow("byte RLE over 3/4 stays raw")
            << "2" << mostlyBlack << int(NoCompression) << hex("000000ff");
        // 8 bytes of one grey level pack to 2.
        QTest::newRow("byte RLE well under 3/4")
            << "8" << QList<QRgb>(8, k) << int(ByteRle) << hex("0700");
        QTest::newRow("24-bit RLE of one colour")
            << "c24" << QList<QRgb>(4, r) << int(TwentyFourBitRle) << hex("030000ff");
        QTest::newRow("24-bit RLE over 7/8 stays raw")
            << "c24" << QList<QRgb>{r, g, b, w} << int(NoCompression)
            << hex("0000ff00ff00ff0000ffffff");
        QTest::newRow("16-bit RLE of one colour")
            << "c16" << QList<QRgb>(4, g) << int(SixteenBitRle) << hex("03e007");
        QTest::newRow("16-bit RLE over 7/8 stays raw")
            << "c16" << QList<QRgb>{r, g} << int(NoCompression) << hex("00f8e007");
        QTest::newRow("12-bit RLE is always kept")
            << "c12" << QList<QRgb>{r, g, b, w} << int(TwelveBitRle) << hex("000ff0000f00ff0f");
    }
    void compressionIsKeptOnlyWhereItSaves() {
        QFETCH(QString, depthName);
        QFETCH(QList<QRgb>, pixels);
        QFETCH(int, compression);
        QFETCH(QByteArray, stored);
        QImage image(int(pixels.size()), 1, QImage::Format_RGB32);
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, 0, pixels[x]);
        const QByteArray record = makeRecord({image, 0, 0, depth(qPrintable(depthName))}, true);
        LeReader r(record);
        QCOMPARE(*r.u32At(36), std::uint32_t(compression));
        QCOMPARE(*r.u32At(0), std::uint32_t(40 + stored.size()));
        QCOMPARE(record.mid(40).toHex(), stored.toHex());
        QCOMPARE(makeRecord({image, 0, 0, depth(qPrintable(depthName))}, false).mid(36, 4),
                 hex("00000000"));
    }

    void keepsCompressionAtItsBounds_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<int>("packed");
        QTest::addColumn<bool>("kept");
        QTest::newRow("byte RLE at 3/4") << int(ByteRle) << 75 << true;
        QTest::newRow("byte RLE past 3/4") << int(ByteRle) << 76 << false;
        QTest::newRow("16-bit RLE at 7/8") << int(SixteenBitRle) << 875 / 10 << true;
        QTest::newRow("16-bit RLE past 7/8") << int(SixteenBitRle) << 88 << false;
        QTest::newRow("24-bit RLE past 7/8") << int(TwentyFourBitRle) << 88 << false;
        QTest::newRow("12-bit RLE larger than raw") << int(TwelveBitRle) << 120 << true;
    }
    void keepsCompressionAtItsBounds() {
        QFETCH(int, scheme);
        QFETCH(int, packed);
        QFETCH(bool, kept);
        QCOMPARE(keepsCompression(Compression(scheme), packed, 100), kept);
    }

    void rleExamples_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("packed");
        QTest::newRow("byte: run then literal")
            << int(ByteRle) << hex("070707070102") << hex("0307fe0102");
        QTest::newRow("byte: run longer than 128")
            << int(ByteRle) << QByteArray(131, char(0xAA)) << hex("7faa02aa");
        QTest::newRow("byte: a pair stays literal")
            << int(ByteRle) << hex("01020203") << hex("fc01020203");
        QTest::newRow("16 bit: run of pixels")
            << int(SixteenBitRle) << hex("341234123412cdab") << hex("023412ffcdab");
        QTest::newRow("24 bit: run of pixels")
            << int(TwentyFourBitRle) << hex("010203010203040506") << hex("01010203ff040506");
        QTest::newRow("12 bit: runs in the top nibble")
            << int(TwelveBitRle) << hex("bc0abc0abc0a2301") << hex("bc2a2301");
        QTest::newRow("12 bit: run longer than 16")
            << int(TwelveBitRle) << QByteArray("\xff\x0f").repeated(17) << hex("ffffff0f");
    }
    void rleExamples() {
        QFETCH(int, scheme);
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, packed);
        const auto s = Compression(scheme);
        QCOMPARE(compress(raw, s).toHex(), packed.toHex());
        const auto back = decompress(packed, s, raw.size());
        QVERIFY(back);
        QCOMPARE(back->toHex(), raw.toHex());
    }

    void decompressRefusesDamagedData_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QByteArray>("packed");
        QTest::addColumn<int>("expected");
        QTest::newRow("byte: ends inside a run") << int(ByteRle) << hex("03") << 4;
        QTest::newRow("byte: literal past the end") << int(ByteRle) << hex("fc0102") << 4;
        QTest::newRow("byte: run overruns the bitmap") << int(ByteRle) << hex("0707") << 4;
        QTest::newRow("byte: too little data") << int(ByteRle) << hex("0107") << 4;
        QTest::newRow("24 bit: half a pixel") << int(TwentyFourBitRle) << hex("000102") << 3;
        QTest::newRow("12 bit: half a word") << int(TwelveBitRle) << hex("bc") << 2;
        QTest::newRow("12 bit: run overruns") << int(TwelveBitRle) << hex("bc1a") << 2;
        QTest::newRow("none: short") << int(NoCompression) << hex("0102") << 3;
    }
    void decompressRefusesDamagedData() {
        QFETCH(int, scheme);
        QFETCH(QByteArray, packed);
        QFETCH(int, expected);
        QVERIFY(!decompress(packed, Compression(scheme), expected));
    }

    void parseMbmRefusesDamagedFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QByteArray good = makeMbm({makeRecord({image, 45, 30, depth("c12")}, true)});
        auto patched = [&](int offset, std::uint32_t value) {
            QByteArray f = good;
            LeWriter(f).patch32(offset, value);
            return f;
        };
        const std::uint32_t trailer = *LeReader(good).u32At(16);
        QTest::newRow("shorter than the header") << good.first(19) << "shorter than its header";
        QTest::newRow("wrong UID2") << patched(4, 0x10000041) << "wrong UIDs";
        QTest::newRow("trailer past the end") << patched(16, good.size() + 1) << "trailer";
        QTest::newRow("trailer inside the header") << patched(16, 8) << "trailer";
        QTest::newRow("table past the end") << patched(trailer, 3) << "table";
        QTest::newRow("zero-length table") << good.first(trailer) << "table";
        QTest::newRow("record inside the header") << patched(trailer + 4, 4) << "outside";
        QTest::newRow("record past the trailer") << patched(trailer + 4, trailer - 10) << "outside";
        QTest::newRow("record length past the trailer") << patched(20, 0x7FFFFFFF) << "length";
        QTest::newRow("record length below its header") << patched(20, 12) << "length";
        QTest::newRow("unknown depth") << patched(20 + 24, 13) << "depth";
        QTest::newRow("grey at 12 bits") << patched(20 + 28, 0) << "depth";
        QTest::newRow("compression of another depth") << patched(20 + 36, 1) << "compression";
    }
    void parseMbmRefusesDamagedFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!parseMbm(file, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void decodeRefusesSizesBeyondTheData_data() {
        QTest::addColumn<int>("field"); // offset in the record
        QTest::addColumn<std::uint32_t>("value");
        QTest::newRow("zero width") << 8 << 0u;
        QTest::newRow("huge width") << 8 << 0xFFFFFFFFu;
        QTest::newRow("huge height") << 12 << 0x40000000u;
        QTest::newRow("more rows than the data") << 12 << 3u;
    }
    void decodeRefusesSizesBeyondTheData() {
        QFETCH(int, field);
        QFETCH(std::uint32_t, value);
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray file = makeMbm({makeRecord({image, 45, 30, depth("c24")}, false)});
        LeWriter(file).patch32(20 + field, value);
        QString error;
        const auto mbm = parseMbm(file, &error);
        QVERIFY2(mbm, qPrintable(error));
        QVERIFY(decodeBitmap(mbm->bitmaps.first(), &error).isNull());
        QVERIFY(error.contains(QLatin1String("damaged")));
    }
};

QTEST_GUILESS_MAIN(TestSdkFormat)
#include "tst_sdk_format.moc"
