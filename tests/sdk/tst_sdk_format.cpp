// The byte-level rules of the MBM writer and reader: checksums, pixel encodings, padding, RLE.

#include "lereader.h"
#include "mbm.h"
#include "uidcrc.h"

#include <QStandardPaths>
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
            {"mid grey", qRgb(128, 128, 128), {1, 2, 8, 128}},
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
        QTest::newRow("16: exact grey") << "c4" << qRgb(0x55, 0x55, 0x55) << 1;
        QTest::newRow("16: 808080 is nearest AAAAAA") << "c4" << qRgb(0x80, 0x80, 0x80) << 14;
        QTest::newRow("16: near red") << "c4" << qRgb(250, 10, 10) << 5;
        QTest::newRow("16: tie takes the lower index") << "c4" << qRgb(0x40, 0, 0) << 0;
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

    void rowPadding_data() {
        QTest::addColumn<QString>("depthName");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rowLength");
        QTest::addColumn<int>("pixelBytes"); // bytes of a row that hold pixels
        QTest::newRow("1 bpp, 3 pixels") << "1" << 3 << 4 << 1;
        QTest::newRow("1 bpp, 33 pixels") << "1" << 33 << 8 << 5;
        QTest::newRow("2 bpp, 29 pixels") << "2" << 29 << 8 << 8;
        QTest::newRow("4 bpp, 9 pixels") << "4" << 9 << 8 << 5;
        QTest::newRow("8 bpp, 5 pixels") << "8" << 5 << 8 << 5;
        QTest::newRow("12 bpp, 3 pixels") << "c12" << 3 << 8 << 6;
        QTest::newRow("16 bpp, 43 pixels") << "c16" << 43 << 88 << 86;
        QTest::newRow("24 bpp, 5 pixels") << "c24" << 5 << 24 << 15;
        QTest::newRow("24 bpp, 4 pixels") << "c24" << 4 << 12 << 12;
    }
    void rowPadding() {
        QFETCH(QString, depthName);
        QFETCH(int, width);
        QFETCH(int, rowLength);
        QFETCH(int, pixelBytes);
        QImage image(width, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QByteArray pixels = encodePixels(image, *depthFromName(depthName));
        QCOMPARE(pixels.size(), 2 * rowLength);
        for (int row = 0; row < 2; ++row) {
            const QByteArray r = pixels.mid(row * rowLength, rowLength);
            QVERIFY2(r.at(pixelBytes - 1) != 0, "the last pixel byte holds white");
            QVERIFY2(r.mid(pixelBytes).count('\0') == rowLength - pixelBytes, "padding is zero");
        }
    }

    void packingPutsLeftmostPixelInLowBits() {
        QImage image(4, 1, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.setPixel(0, 0, qRgb(255, 255, 255));
        image.setPixel(3, 0, qRgb(128, 128, 128));
        QCOMPARE(encodePixels(image, depth("2")).first(1), hex("83"));
        QCOMPARE(encodePixels(image, depth("1")).first(1), hex("09"));
        QCOMPARE(encodePixels(image, depth("4")).first(2), hex("0f80"));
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
