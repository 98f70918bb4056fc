// The byte-level rules of the MBM writer and reader: checksums, pixel encodings, padding, RLE.

#include "BmpFixtures.h"
#include "bmp.h"
#include "lereader.h"
#include "mbmimage.h"
#include "uidcrc.h"

#include <QBuffer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace sdk;

Q_DECLARE_METATYPE(common::Problem)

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
        // A row of 4 bytes lies wholly in the last max(4, n / 64) bytes: one literal of 5.
        QTest::newRow("byte RLE of 4 bytes stays raw")
            << "2" << QList<QRgb>(16, k) << int(NoCompression) << hex("00000000");
        // 12 black, 4 white: 00 00 00 ff packs to 02 00 ff ff, more than 3/4.
        QList<QRgb> mostlyBlack(12, k);
        mostlyBlack += QList<QRgb>(4, w);
        QTest::newRow("byte RLE over 3/4 stays raw")
            << "2" << mostlyBlack << int(NoCompression) << hex("000000ff");
        // 8 equal bytes: a run to the end of the walk (4 bytes), then the last 4 as a literal;
        // 7 bytes are more than 3/4 of 8, but the threshold is asked before that literal.
        QTest::newRow("byte RLE kept past 3/4 by its last literal")
            << "8" << QList<QRgb>(8, k) << int(ByteRle) << hex("0300fc00000000");
        QTest::newRow("24-bit RLE of one colour")
            << "c24" << QList<QRgb>(4, r) << int(TwentyFourBitRle) << hex("030000ff");
        // One pixel and three groups of padding: a literal of two groups, a run of two; 12 of
        // 12 bytes.
        QTest::newRow("24-bit RLE of a single pixel stays raw")
            << "c24" << QList<QRgb>{r} << int(NoCompression) << hex("0000ffffffffffffffffffff");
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

    // Rows are converted one at a time into a reused line; each must hold the colours of Qt's
    // own conversion of the whole image (alpha plays no part in an MBM).
    void imageRowsAreQtsConversion_data() {
        QTest::addColumn<QImage>("image");
        const QImage colours = bmp::TallImage(QImage::Format_RGB32).copy(0, 0, 7, 40);
        QImage withAlpha = colours.convertToFormat(QImage::Format_ARGB32);
        withAlpha.setPixel(1, 1, qRgba(200, 100, 50, 77));
        QImage fewColours = colours.convertToFormat(QImage::Format_Indexed8);
        fewColours.setColorCount(3); // indices past the table are black
        QImage noTable(13, 3, QImage::Format_Mono);
        noTable.fill(0);
        noTable.setPixel(4, 1, 1);
        noTable.setColorTable({});
        QImage oneColour = noTable.copy();
        oneColour.setColorTable({qRgb(0x11, 0x22, 0x33)});
        QTest::newRow("1 bit, high bit first") << colours.convertToFormat(QImage::Format_Mono);
        QTest::newRow("1 bit, low bit first") << colours.convertToFormat(QImage::Format_MonoLSB);
        QTest::newRow("1 bit without a colour table") << noTable;
        QTest::newRow("1 bit with one colour") << oneColour;
        QTest::newRow("8 bit, indices past the table") << fewColours;
        QTest::newRow("24 bit") << colours.convertToFormat(QImage::Format_RGB888);
        QTest::newRow("16 bit") << colours.convertToFormat(QImage::Format_RGB16);
        QTest::newRow("premultiplied alpha")
            << withAlpha.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("grey") << colours.convertToFormat(QImage::Format_Grayscale8);
    }
    void imageRowsAreQtsConversion() {
        QFETCH(QImage, image);
        const QImage expected = image.convertToFormat(QImage::Format_ARGB32);
        ImageRows rows(image);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = rows.row(y);
            const auto* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(QString::number(line[x] & 0xFFFFFF, 16),
                         QString::number(want[x] & 0xFFFFFF, 16));
        }
    }

    // Where runs start and end, and when a bitmap is stored raw, worked out by hand from the
    // rules of the SDK's tool. "raw" stands for a bitmap stored uncompressed; a row marked
    // "whole stream" shows the stream the rules give, whatever they would store.
    void runsStartAndEndAsTheSdksTool_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("stored");
        const QByteArray a = hex("010203"), b = hex("0a0b0c"), c = hex("111213"), d = hex("212223"),
                         e = hex("313233");
        QByteArray counting;
        for (int i = 0; i < 256; ++i)
            counting += char(i);

        // Byte RLE, n = 16: the walk ends at L = 12; the last 4 bytes are one literal.
        QTest::newRow("byte: a run stops at the end of the walk")
            << int(ByteRle) << QByteArray(16, char(0xAA)) << hex("0baafcaaaaaaaa");
        // n = 512: m = 512 / 64 = 8, so the run takes 504 bytes, in pieces of 128.
        QTest::newRow("byte: the walk leaves the last n / 64 bytes of a large buffer")
            << int(ByteRle) << QByteArray(512, '\0')
            << hex("7f007f007f007700f8") + QByteArray(8, '\0');
        // A literal ends before the first byte followed by two equal to it; 10 bytes of 12 are
        // kept, since the threshold (9) is asked only before the last literal (5 + 4 = 9).
        QTest::newRow("byte: a literal ends before three equal bytes")
            << int(ByteRle) << hex("010203030303030303030303") << hex("fe01020503fc03030303");
        // A run may start just before the end of the walk; it takes p + 1 and p + 2 even past
        // it, but no more.
        QTest::newRow("byte: a run takes its first three bytes wherever they lie")
            << int(ByteRle) << hex("0000000707070707") << hex("02000207fe0707");
        // The literal up to the end of the walk takes 9 bytes, the threshold itself; with the 4
        // bytes left it would pass it.
        QTest::newRow("byte: raw before the last literal")
            << int(ByteRle) << hex("0102030405060708090a0b0c") << QByteArray("raw");
        // 13 bytes for the walk's literal of 12 pass 12, 3/4 of 16.
        QTest::newRow("byte: raw during the walk")
            << int(ByteRle) << counting.first(16) << QByteArray("raw");
        QTest::newRow("byte: a literal longer than 128, whole stream")
            << int(ByteRle) << counting
            << "\x80" + counting.first(128) + "\x84" + counting.mid(128, 124) + "\xfc" +
                   counting.mid(252);

        // 16-bit RLE: pixels 3412 and cdab.
        QTest::newRow("16 bit: a run, then the last pixel alone")
            << int(SixteenBitRle) << hex("341234123412cdab") << hex("023412ffcdab");
        QTest::newRow("16 bit: a literal ends before a pair; a run goes to the end")
            << int(SixteenBitRle) << hex("34127856cdabcdabcdabcdabcdabcdab")
            << hex("fe34127856"
                   "05cdab");
        // A literal stops at the last pixel, which becomes a literal of its own.
        QTest::newRow("16 bit: the last pixel is the last literal, whole stream")
            << int(SixteenBitRle) << hex("3412341278569a00") << hex("013412ff7856ff9a00");
        QTest::newRow("16 bit: raw at the end")
            << int(SixteenBitRle) << hex("34127856") << QByteArray("raw");

        // 24-bit RLE: a literal first compares groups p + 3 and p + 1, then k + 1 and k.
        QTest::newRow("24 bit: an equal pair at p + 2, p + 3 does not end a literal")
            << int(TwentyFourBitRle) << a + b + c + c + d + d + d + d
            << "\xfc" + a + b + c + c + "\x03" + d;
        // The first literal ends before p + 2 as group 3 equals group 1; the second, from
        // group 2, takes group 4 although it starts the run; 21 of 24 bytes, at 7/8.
        QTest::newRow("24 bit: the first comparison ends a literal before p + 2")
            << int(TwentyFourBitRle) << a + b + c + b + e + e + e + e
            << "\xfe" + a + b + "\xfd" + c + b + e + "\x02" + e;
        // A literal from the last group but one takes the last group too.
        QTest::newRow("24 bit: a literal from G - 2 reaches the end")
            << int(TwentyFourBitRle) << a + a + a + a + a + a + b + c
            << "\x05" + a + "\xfe" + b + c;
        QTest::newRow("24 bit: a literal that reaches G - 1 stops before it")
            << int(TwentyFourBitRle) << a + a + a + a + a + b + c + d
            << "\x04" + a + "\xfe" + b + c + "\xff" + d;

        // 12-bit RLE: whole words compare, so a row's padding FFFF is no white pixel 0FFF.
        QTest::newRow("12 bit: padding does not join white")
            << int(TwelveBitRle) << hex("ff0fffffff0fffff") << hex("ff0fff0fff0fff0f");
        QTest::newRow("12 bit: runs of up to 16")
            << int(TwelveBitRle) << QByteArray("\xbc\x0a").repeated(17) + hex("2301")
            << hex("bcfabc0a2301");
    }
    void runsStartAndEndAsTheSdksTool() {
        QFETCH(int, scheme);
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, stored);
        const auto s = Compression(scheme);
        const bool wholeStream = QByteArray(QTest::currentDataTag()).endsWith("whole stream");
        const std::optional<QByteArray> packed =
            wholeStream ? std::optional(compress(raw, s)) : compressedForm(raw, s);
        QCOMPARE(packed ? packed->toHex() : QByteArray("raw"),
                 stored == "raw" ? stored : stored.toHex());
        if (!packed)
            return;
        // Read back, the stream gives every byte; 12-bit RLE keeps 12 bits of a padding word.
        if (s == TwelveBitRle) {
            for (qsizetype i = 1; i < raw.size(); i += 2)
                raw[i] = char(raw[i] & 0x0F);
        }
        const auto back = decompress(*packed, s, raw.size());
        QVERIFY2(back, "the stream unpacks");
        QCOMPARE(back->toHex(), raw.toHex());
    }

    // The writer takes its data a row at a time, and a row may end anywhere in a run or a
    // literal: pieces of any size give the bytes of the whole buffer.
    void piecesGiveTheBytesOfTheWholeBuffer() {
        QByteArray raw;
        for (int i = 0; i < 3000; ++i)
            raw += char(i % 700 < 300 ? 7 : (i * 37) % 11 < 4 ? 9 : i * 13);
        for (const Compression s : {ByteRle, SixteenBitRle, TwentyFourBitRle, TwelveBitRle}) {
            const QByteArray whole = compress(raw, s);
            for (const int piece : {1, 2, 3, 5, 12, 131, 1000}) {
                QByteArray out;
                {
                    RleWriter writer(s, raw.size(), out, true);
                    for (qsizetype at = 0; at < raw.size(); at += piece)
                        writer.feed(reinterpret_cast<const std::uint8_t*>(raw.constData()) + at,
                                    std::min<qsizetype>(piece, raw.size() - at));
                    writer.finish();
                }
                QVERIFY2(
                    out == whole,
                    qPrintable(QStringLiteral("scheme %1 in pieces of %2").arg(int(s)).arg(piece)));
            }
        }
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

    // What the MBM reader takes and refuses is the table of odd files (tests/common/OddFiles.h);
    // a file with another UID2 stays out of it, since the viewers read that as an AIF file.
    void parseMbmRefusesAnotherUid2() {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray file = makeMbm({makeRecord({image, 45, 30, depth("c12")}, true)});
        LeWriter(file).patch32(4, 0x10000041);
        const auto mbm = parseMbm(file);
        QVERIFY(!mbm);
        QCOMPARE(mbm.failure().problem, common::Problem::MbmWrongUids);
    }

    // A bitmap that would make the file larger than it may be is refused, and the file built so
    // far stays whole: no MBM is written whose offsets wrap or that the readers refuse.
    void builderRefusesAFileLargerThanItsLimit() {
        const auto input = readBmp(bmp::Uncompressed(42, 29, 24));
        QVERIFY(input);
        MbmBuilder alone;
        QVERIFY(alone.add(*input, false));
        const qint64 oneBitmap = alone.finish().size();

        MbmBuilder builder(oneBitmap + 4); // room for one more table entry, not another bitmap
        QVERIFY(builder.add(*input, false));
        const auto second = builder.add(*input, false);
        QVERIFY(!second);
        QCOMPARE(second.failure().problem, common::Problem::MbmTooLarge);
        QCOMPARE(second.failure().value, oneBitmap + 4);
        const QByteArray file = builder.finish();
        QCOMPARE(file.size(), oneBitmap);
        const auto mbm = parseMbm(file);
        QVERIFY(mbm);
        QCOMPARE(mbm->bitmaps.size(), 1);
        QVERIFY(!checkBitmaps(*mbm));

        MbmBuilder exactly(oneBitmap);
        QVERIFY(exactly.add(*input, false));
    }
};

QTEST_GUILESS_MAIN(TestSdkFormat)
#include "tst_sdk_format.moc"
