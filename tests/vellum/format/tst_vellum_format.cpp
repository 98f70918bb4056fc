#include "MBUtils.h"
#include "aiffixtures.h"
#include "aifreader.h"
#include "aifwriter.h"

#include <QStandardPaths>
#include <QTest>

using namespace fixture;
using vellum::Caption;

class TestVellumFormat : public QObject {
    Q_OBJECT

private:
    static vellum::AifWriteInput input(const QByteArray& icons, QList<Caption> captions = {},
                                       const QString& mime = {}) {
        vellum::AifWriteInput in;
        in.uid2Text = QStringLiteral("383A0010");
        in.uid3Text = QStringLiteral("78563412");
        in.captions = std::move(captions);
        in.mime = mime;
        in.iconsFile = icons;
        return in;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void uidCrc16CheckValue() {
        const QByteArray text("123456789");
        QCOMPARE(UidCrc16(reinterpret_cast<const std::uint8_t*>(text.constData()), text.size()),
                 0x31C3);
        QCOMPARE(UidCrc16(reinterpret_cast<const std::uint8_t*>(text.constData()), 0), 0);
        QCOMPARE(UidCrc16(reinterpret_cast<const std::uint8_t*>(text.constData()), -3), 0);
    }

    void uidChecksumOfMbmUids() {
        const QByteArray uids = hex("370000104200001000000000");
        const auto sum = UidChecksum(std::span<const std::uint8_t, 12>(
            reinterpret_cast<const std::uint8_t*>(uids.constData()), 12));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(sum.data()), 4), hex("39643947"));
    }

    void hexTextRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<quint32>("value");
        QTest::newRow("lower-case digits") << "1234abcd" << true << 0x1234ABCDu;
        QTest::newRow("all ones") << "FFFFFFFF" << true << 0xFFFFFFFFu;
        QTest::newRow("zero") << "00000000" << true << 0u;
        QTest::newRow("leading zeros") << "0000010003A38" << true << 0x10003A38u;
        QTest::newRow("dollar") << "$10" << true << 0x10u;
        QTest::newRow("blanks and sign before dollar") << "  -$1" << true << 0xFFFFFFFFu;
        QTest::newRow("empty") << "" << false << 0u;
        QTest::newRow("0x prefix") << "0x10" << false << 0u;
        QTest::newRow("inner blank") << "1234 5678" << false << 0u;
        QTest::newRow("leading blank") << " 12345678" << false << 0u;
        QTest::newRow("nine digits") << "123456789" << false << 0u;
        QTest::newRow("dollar alone") << "$" << false << 0u;
        QTest::newRow("digits before dollar") << "12$34" << false << 0u;
        QTest::newRow("no digit") << "10003A3G" << false << 0u;
    }
    void hexTextRule() {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(quint32, value);
        const auto result = vellum::hexTextValue(text);
        QCOMPARE(result.has_value(), converts);
        if (converts)
            QCOMPARE(*result, value);
    }

    void writerHeaderSpellsUidsInFileOrder() {
        auto in = input(mbmFile({}).bytes);
        in.uid2Text = QStringLiteral("12345678");
        in.uid3Text = QStringLiteral("00000000");
        const auto out = vellum::writeAif(in);
        QVERIFY2(out.ok(), qPrintable(out.error));
        QCOMPARE(out.bytes.left(16), hex("3700001012345678000000006CFDEB93"));
    }

    void readerRefusesWrongFormat_data() {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = aifFile({}).bytes;
        QTest::newRow("19 bytes") << good.left(19);
        QTest::newRow("UID1 byte-swapped") << hex("10000037") + good.mid(4);
        QTest::newRow("empty") << QByteArray();
    }
    void readerRefusesWrongFormat() {
        QFETCH(QByteArray, file);
        const auto result = vellum::readAif(file);
        QCOMPARE(result.error, QStringLiteral("Wrong file format!"));
        QVERIFY(result.aif.captions.isEmpty());
        QVERIFY(result.aif.mbm.isEmpty());
    }

    void readerRefusesAnMbmAsNoAif_data() {
        QTest::addColumn<QByteArray>("file");
        // One bitmap reads as no caption and 20 bitmaps; two as a caption at the first record.
        QTest::newRow("one bitmap") << mbmFile({bitmapRecord(42, 29)}).bytes;
        QTest::newRow("icon and mask") << twoIconMbm().bytes;
    }
    void readerRefusesAnMbmAsNoAif() {
        QFETCH(QByteArray, file);
        const auto result = vellum::readAif(file);
        QVERIFY2(result.error.contains(QLatin1String("MBM")) &&
                     result.error.contains(QLatin1String("not an AIF file")),
                 qPrintable(result.error));
        QVERIFY2(!result.error.contains(QLatin1String("damaged")), qPrintable(result.error));
        QVERIFY(result.aif.mbm.isEmpty());
    }

    void readerAcceptsAnyUid2AndChecksum() {
        AifLayout layout;
        layout.uid2 = hex("DEADBEEF");
        const auto result = vellum::readAif(aifFile(layout).bytes);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(vellum::uidText(result.aif.uid2), QStringLiteral("DEADBEEF"));
        QCOMPARE(vellum::uidText(result.aif.uid3), QStringLiteral("78563412"));
    }

    void readerWithoutCaptions() {
        const Mbm mbm = twoIconMbm();
        AifLayout layout = layoutWithIcons(mbm);
        layout.beforeRoot = "text/x";
        const Aif aif = aifFile(layout);
        const auto result = vellum::readAif(aif.bytes);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QVERIFY(result.aif.captions.isEmpty());
        QVERIFY2(result.aif.mime.isEmpty(), "MIME text read from a file without captions");
        const QByteArray& out = result.aif.mbm;
        QCOMPARE(le32(out, 16), aif.root);
        QCOMPARE(out.mid(20, aif.root - 20), aif.bytes.mid(20, aif.root - 20));
        QCOMPARE(out.size(), qsizetype(aif.root + 4 + 4 * 4));
    }

    void readerCaptionLength_data() {
        QTest::addColumn<int>("lengthByte");
        QTest::addColumn<QString>("caption");
        QTest::newRow("4 x L") << 0x14 << "Clock";
        QTest::newRow("0 reads one character") << 0 << "C";
        QTest::newRow("1 reads one character") << 1 << "C";
        QTest::newRow("4 x L + 2 is an 8-bit text of L") << 5 * 4 + 2 << "Clock";
        QTest::newRow("4 x L + 3 is an 8-bit text of L") << 4 * 4 + 3 << "Cloc";
    }
    void readerCaptionLength() {
        QFETCH(int, lengthByte);
        QFETCH(QString, caption);
        AifLayout layout;
        layout.captions = {{"Clock", 1, lengthByte}, {"Uhr", 3}};
        const auto result = vellum::readAif(aifFile(layout).bytes);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.aif.captions.value(0).text, caption);
        QCOMPARE(result.aif.captions.value(1), (Caption{QStringLiteral("Uhr"), 3}));
    }

    void readerOddCaptionCountByte() {
        AifLayout layout;
        layout.captions = {{"Clock", 1}};
        layout.captionCountByte = 3;
        const auto result = vellum::readAif(aifFile(layout).bytes);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.aif.captions.size(), 1);
    }

    void readerMimeText_data() {
        QTest::addColumn<QByteArray>("mime");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two bytes") << QByteArray("ab") << "ab";
        QTest::newRow("one byte is not read back") << QByteArray("a") << "";
        QTest::newRow("none") << QByteArray() << "";
        QTest::newRow("8-bit characters") << QByteArray("t\xe9xt") << QString::fromUtf8("téxt");
    }
    void readerMimeText() {
        QFETCH(QByteArray, mime);
        QFETCH(QString, shown);
        AifLayout layout;
        layout.captions = {{"Clock", 1}};
        layout.mime = mime;
        const auto result = vellum::readAif(aifFile(layout).bytes);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.aif.mime, shown);
    }

    void readerExtractsIcons() {
        const Mbm mbm = twoIconMbm();
        AifLayout layout = layoutWithIcons(mbm);
        layout.captions = {{"Clock", 1}};
        const Aif aif = aifFile(layout);
        const auto result = vellum::readAif(aif.bytes);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.aif.bitmapCount, 4);
        // Same offsets in both files, and the masks found by record length: the icons file the
        // AIF was made from comes back byte for byte.
        QCOMPARE(result.aif.mbm, mbm.bytes);
    }

    void readerOddBitmapCountLeavesLastOffsetZero() {
        const Mbm mbm = twoIconMbm();
        AifLayout layout = layoutWithIcons(mbm);
        layout.iconOffsets = {mbm.offsets[0]};
        layout.bitmapCount = 3;
        const auto result = vellum::readAif(aifFile(layout).bytes);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QByteArray& out = result.aif.mbm;
        const std::uint32_t t = le32(out, 16);
        QCOMPARE(out.size(), qsizetype(t + 4 + 3 * 4));
        QCOMPARE(le32(out, t), 3u);
        QCOMPARE(le32(out, t + 4), mbm.offsets[0]);
        QCOMPARE(le32(out, t + 8), mbm.offsets[1]);
        QCOMPARE(le32(out, t + 12), 0u);
    }

    void readerRefusesOutOfRangeOffsets_data() {
        QTest::addColumn<QByteArray>("file");
        const Mbm mbm = twoIconMbm();
        AifLayout layout = layoutWithIcons(mbm);
        layout.captions = {{"Clock", 1}, {"Uhr", 3}};
        const Aif good = aifFile(layout);
        const std::uint32_t root = good.root;
        const auto withRoot = [&](std::uint32_t r) {
            QByteArray b = good.bytes;
            put32(b, 16, r);
            return b;
        };
        const auto withCaptionOffset = [&](int i, std::uint32_t o) {
            QByteArray b = good.bytes;
            put32(b, root + 1 + 6 * i, o);
            return b;
        };
        const std::uint32_t iconTable = root + 1 + 6 * 2 + 1;
        const auto withIconOffset = [&](int i, std::uint32_t o) {
            QByteArray b = good.bytes;
            put32(b, iconTable + 6 * i, o);
            return b;
        };

        QTest::newRow("root at the end") << withRoot(good.bytes.size());
        QTest::newRow("root far outside") << withRoot(0xFFFFFFF0u);
        QTest::newRow("root inside the header") << withRoot(4);
        QByteArray manyCaptions = good.bytes;
        manyCaptions[root] = char(0xFE);
        QTest::newRow("caption table past the end") << manyCaptions;
        QByteArray manyIcons = good.bytes;
        manyIcons[root + 1 + 6 * 2] = char(0xFE);
        QTest::newRow("icon table past the end") << manyIcons;
        QTest::newRow("caption outside") << withCaptionOffset(1, 0xFFFFFFFFu);
        QTest::newRow("caption inside the header") << withCaptionOffset(0, 2);
        QTest::newRow("caption length past the end") << [&] {
            QByteArray b = withCaptionOffset(1, good.bytes.size() - 3);
            b[b.size() - 3] = char(0xFC);
            return b;
        }();
        QTest::newRow("bitmap outside the file") << withIconOffset(0, 0x7FFFFFFFu);
        QTest::newRow("bitmap in the captions") << withIconOffset(1, good.captionOffsets[0]);
        QTest::newRow("bitmap inside the header") << withIconOffset(0, 8);
        QByteArray longRecord = good.bytes;
        put32(longRecord, mbm.offsets[2], 0xFFFFFFF0u);
        QTest::newRow("mask length past the icon data") << longRecord;
    }
    void readerRefusesOutOfRangeOffsets() {
        QFETCH(QByteArray, file);
        const auto result = vellum::readAif(file);
        QVERIFY2(!result.ok(), "a file pointing outside itself was accepted");
        QVERIFY2(result.error.startsWith(QStringLiteral("Wrong file format!")),
                 qPrintable(result.error));
        QVERIFY(result.aif.captions.isEmpty());
        QVERIFY(result.aif.mbm.isEmpty());
    }

    void writerWithoutCaptionsAndMime() {
        const Mbm mbm = twoIconMbm();
        const auto out = vellum::writeAif(input(mbm.bytes));
        QVERIFY2(out.ok(), qPrintable(out.error));
        QCOMPARE(le32(out.bytes, 16), mbm.trailer);
        QCOMPARE(out.bytes.at(mbm.trailer), '\0');
        QCOMPARE(out.bytes.mid(20, mbm.trailer - 20), mbm.bytes.mid(20, mbm.trailer - 20));
    }

    void writerPlacesCaptionsAndMime() {
        // Icon data of 180 bytes puts the icons file's trailer at X = 200.
        const Mbm mbm = mbmFile({bitmapRecord(20, 3), bitmapRecord(20, 2)});
        QCOMPARE(mbm.trailer, 200u);
        const auto out = vellum::writeAif(
            input(mbm.bytes, {{QStringLiteral("Clock"), 1}, {QStringLiteral("Weltuhr"), 3}},
                  QStringLiteral("text/x-abc")));
        QVERIFY2(out.ok(), qPrintable(out.error));
        const QByteArray& b = out.bytes;
        QCOMPARE(le32(b, 16), 224u);
        QCOMPARE(b.mid(200, 6), QByteArray("\x14"
                                           "Clock"));
        QCOMPARE(b.mid(206, 8), QByteArray("\x1c"
                                           "Weltuhr"));
        QCOMPARE(b.mid(214, 10), QByteArray("text/x-abc"));
        QCOMPARE(b.mid(224, 13),
                 hex("04") + hex("C8000000") + hex("0100") + hex("CE000000") + hex("0300"));
    }

    void writerTakesEveryOtherBitmap() {
        const Mbm mbm = twoIconMbm();
        const auto out = vellum::writeAif(input(mbm.bytes));
        QVERIFY2(out.ok(), qPrintable(out.error));
        const QByteArray& b = out.bytes;
        const std::uint32_t r = le32(b, 16);
        QByteArray expected = hex("00") + hex("04");
        u32(expected, mbm.offsets[0]);
        expected += hex("2A00");
        u32(expected, mbm.offsets[2]);
        expected += hex("2C00") + hex("01") + QByteArray(20, '\0');
        QCOMPARE(b.mid(r), expected);
    }

    void writerAcceptsTheLimits() {
        QList<QByteArray> records;
        for (int i = 0; i < 127; ++i)
            records << bitmapRecord(i == 0 ? 255 : 1, 1) << bitmapRecord(1, 1);
        QList<Caption> captions;
        for (int k = 1; k <= 127; ++k)
            captions.append({QString(63, QChar(0xE4)), static_cast<std::uint16_t>(k)});
        const auto out = vellum::writeAif(
            input(mbmFile(records).bytes, captions, QString(255, QLatin1Char('m'))));
        QVERIFY2(out.ok(), qPrintable(out.error));
        const auto back = vellum::readAif(out.bytes);
        QVERIFY2(back.ok(), qPrintable(back.error));
        QCOMPARE(back.aif.captions, captions);
        QCOMPARE(back.aif.bitmapCount, 254);
    }

    void writerRefuses_data() {
        QTest::addColumn<vellum::AifWriteInput>("in");
        QTest::addColumn<QString>("mentions");
        const QByteArray icons = twoIconMbm().bytes;
        const QList<Caption> one = {{QStringLiteral("Clock"), 1}};

        QTest::newRow("not an MBM") << input("BM not an mbm file at all") << "Wrong icons file!";
        QTest::newRow("short icons file") << input(icons.left(19)) << "Wrong icons file!";
        auto in = input(icons);
        in.uid2Text = QStringLiteral("0x10003A38");
        QTest::newRow("UID with 0x") << in << "AIF ID";
        in = input(icons);
        in.uid3Text.clear();
        QTest::newRow("empty UID") << in << "App ID";
        QTest::newRow("caption of 64")
            << input(icons, {{QString(64, QLatin1Char('c')), 1}}) << "63";
        QTest::newRow("empty caption") << input(icons, {{QString(), 1}}) << "empty";
        QTest::newRow("caption beyond 8 bits")
            << input(icons, {{QString::fromUtf8("Uhr \u20ac"), 1}}) << "8-bit";
        QTest::newRow("caption with a compressed-Unicode command 0x01")
            << input(icons, {{QStringLiteral("a\x01"
                                             "b"),
                              1}})
            << "0x01";
        QTest::newRow("caption with 0x0B")
            << input(icons, {{QStringLiteral("a\x0b"), 1}}) << "0x0B";
        QTest::newRow("caption with 0x1F") << input(icons, {{QStringLiteral("\x1f"), 1}}) << "0x1F";
        QList<Caption> many;
        for (int k = 1; k <= 128; ++k)
            many.append({QStringLiteral("c"), static_cast<std::uint16_t>(k)});
        QTest::newRow("128 captions") << input(icons, many) << "127";
        QTest::newRow("MIME of 256") << input(icons, one, QString(256, QLatin1Char('m'))) << "255";
        QTest::newRow("MIME beyond 8 bits")
            << input(icons, one, QString::fromUtf8("text/\u0100")) << "8-bit";
        // Written, these would not be read back: the window would show no MIME text.
        QTest::newRow("MIME without captions")
            << input(icons, {}, QStringLiteral("text/plain")) << "at least one caption";
        QTest::newRow("MIME of one character") << input(icons, one, QStringLiteral("x")) << "two";
        QTest::newRow("odd bitmap count")
            << input(mbmFile({bitmapRecord(4, 4), bitmapRecord(4, 4), bitmapRecord(4, 4)}).bytes)
            << "even";
        QList<QByteArray> records(256, bitmapRecord(1, 1));
        QTest::newRow("256 bitmaps") << input(mbmFile(records).bytes) << "254";
        QTest::newRow("icon of 256 pixels")
            << input(mbmFile({bitmapRecord(256, 1), bitmapRecord(256, 1)}).bytes) << "256";
        QByteArray badTrailer = icons;
        put32(badTrailer, 16, static_cast<std::uint32_t>(icons.size()));
        QTest::newRow("trailer outside") << input(badTrailer) << "damaged";
        QByteArray trailerInHeader = icons;
        put32(trailerInHeader, 16, 8);
        QTest::newRow("trailer inside the header") << input(trailerInHeader) << "damaged";
        Mbm bad = twoIconMbm();
        put32(bad.bytes, bad.trailer + 4 + 8, 0xFFFFFFF0u);
        QTest::newRow("bitmap offset outside") << input(bad.bytes) << "damaged";
        bad = twoIconMbm();
        put32(bad.bytes, bad.offsets[0], 0x7FFFFFFFu);
        QTest::newRow("record length outside") << input(bad.bytes) << "damaged";
        bad = twoIconMbm();
        put32(bad.bytes, bad.trailer, 200);
        QTest::newRow("bitmap table past the end") << input(bad.bytes) << "damaged";
    }
    void writerRefuses() {
        QFETCH(vellum::AifWriteInput, in);
        QFETCH(QString, mentions);
        const auto out = vellum::writeAif(in);
        QVERIFY2(!out.ok(), "a value the layout cannot hold was written");
        QVERIFY2(out.error.contains(mentions), qPrintable(out.error));
        QVERIFY(out.bytes.isEmpty());
    }

    void writerAcceptsTheCharactersSchemeKeepsAsThemselves() {
        // Tab, line feed, carriage return and 0x7F pass compressed Unicode as themselves.
        const QList<Caption> captions = {{QStringLiteral("a\tb\nc\rd\x7f"), 1}};
        const auto out = vellum::writeAif(input(twoIconMbm().bytes, captions));
        QVERIFY2(out.ok(), qPrintable(out.error));
    }

    void readerRefusesAnotherKindOfAifAsUnsupported_data() {
        QTest::addColumn<QByteArray>("uid1");
        QTest::newRow("compiled resource file") << hex("6B4A1F10");
        QTest::newRow("dictionary-compressed resource file") << hex("10501F10");
    }
    void readerRefusesAnotherKindOfAifAsUnsupported() {
        QFETCH(QByteArray, uid1);
        // A resource file's header, then resource data this editor does not understand.
        const QByteArray file = uid1 +
                                hex("32B01F10"
                                    "F17B1F10"
                                    "00000000") +
                                QByteArray(64, 'r');
        const auto result = vellum::readAif(file);
        QVERIFY2(result.error.contains(QLatin1String("not supported")), qPrintable(result.error));
        QVERIFY2(!result.error.contains(QLatin1String("damaged")), qPrintable(result.error));
        QVERIFY2(!result.error.startsWith(QLatin1String("Wrong file format!")),
                 qPrintable(result.error));
    }

    void epocRelease5CaptionsStayEightBit() {
        // As genaif without -u writes it: UID2 0x1000006A and length bytes 4 x L + 2.
        const Mbm mbm = twoIconMbm();
        vellum::AifWriteInput in =
            input(mbm.bytes, {{QStringLiteral("Clock"), 1}, {QStringLiteral("Uhr"), 3}});
        in.uid2Text = QStringLiteral("6A000010");
        const auto out = vellum::writeAif(in);
        QVERIFY2(out.ok(), qPrintable(out.error));
        QCOMPARE(out.bytes.mid(mbm.trailer, 6), QByteArray("\x16"
                                                           "Clock"));
        QCOMPARE(out.bytes.mid(mbm.trailer + 6, 4), QByteArray("\x0e"
                                                               "Uhr"));

        // Built by hand as genaif lays it out: read back as the captions, written back the same.
        AifLayout layout = layoutWithIcons(mbm);
        layout.uid2 = hex("6A000010");
        layout.captions = {{"Clock", 1, 4 * 5 + 2}, {"Uhr", 3, 4 * 3 + 2}};
        const Aif aif = aifFile(layout);
        const auto read = vellum::readAif(aif.bytes);
        QVERIFY2(read.ok(), qPrintable(read.error));
        const QList<Caption> expected = {{QStringLiteral("Clock"), 1}, {QStringLiteral("Uhr"), 3}};
        QCOMPARE(read.aif.captions, expected);
        QCOMPARE(read.aif.mime, QString());
        vellum::AifWriteInput again = input(read.aif.mbm, read.aif.captions);
        again.uid2Text = vellum::uidText(read.aif.uid2);
        again.capabilities = read.aif.capabilities;
        const auto second = vellum::writeAif(again);
        QVERIFY2(second.ok(), qPrintable(second.error));
        QCOMPARE(second.bytes.mid(20),
                 aif.bytes.mid(20).replace(
                     static_cast<qsizetype>(aif.root - 20 + 1 + 12 + 1 + 6 + 4), 1, "\x2c"));
    }

    void readerKeepsTheCapabilityBlock_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::newRow("the editor's own") << hex("01") + QByteArray(20, '\0');
        QTest::newRow("genaif's 16 bytes") << hex("01000000"
                                                  "01000000"
                                                  "00000000"
                                                  "01000000");
        QTest::newRow("longer, from the SDK") << hex("02000000"
                                                     "01000000"
                                                     "01000000"
                                                     "00000000"
                                                     "0000000000000000"
                                                     "AABBCCDD");
        QTest::newRow("none") << QByteArray();
    }
    void readerKeepsTheCapabilityBlock() {
        QFETCH(QByteArray, block);
        AifLayout layout = layoutWithIcons(twoIconMbm());
        layout.captions = {{"Clock", 1}};
        Aif aif = aifFile(layout);
        aif.bytes.chop(21);
        aif.bytes += block;
        const auto read = vellum::readAif(aif.bytes);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.aif.capabilities, block);
        vellum::AifWriteInput in = input(read.aif.mbm, read.aif.captions);
        in.capabilities = read.aif.capabilities;
        const auto out = vellum::writeAif(in);
        QVERIFY2(out.ok(), qPrintable(out.error));
        QVERIFY(out.bytes.endsWith(block));
        QCOMPARE(vellum::readAif(out.bytes).aif.capabilities, block);
    }

    void roundTripKeepsBytesAndLanguages_data() {
        QTest::addColumn<QList<Caption>>("captions");
        QTest::addColumn<QString>("mime");
        QTest::newRow("English and German")
            << QList<Caption>{{QStringLiteral("Clock"), 1}, {QStringLiteral("Uhr"), 3}}
            << QString();
        QTest::newRow("with MIME text")
            << QList<Caption>{{QStringLiteral("Notes"), 1}} << QStringLiteral("text/plain");
        QTest::newRow("8-bit caption")
            << QList<Caption>{{QString::fromUtf8("Ühr"), 3}} << QString();
        QTest::newRow("no captions") << QList<Caption>{} << QString();
    }
    void roundTripKeepsBytesAndLanguages() {
        QFETCH(QList<Caption>, captions);
        QFETCH(QString, mime);
        const auto first = vellum::writeAif(input(twoIconMbm().bytes, captions, mime));
        QVERIFY2(first.ok(), qPrintable(first.error));
        const auto read = vellum::readAif(first.bytes);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.aif.captions, captions);
        QCOMPARE(read.aif.mime, mime);

        vellum::AifWriteInput again;
        again.uid2Text = vellum::uidText(read.aif.uid2);
        again.uid3Text = vellum::uidText(read.aif.uid3);
        again.captions = read.aif.captions;
        again.mime = read.aif.mime;
        again.iconsFile = read.aif.mbm;
        const auto second = vellum::writeAif(again);
        QVERIFY2(second.ok(), qPrintable(second.error));
        QCOMPARE(second.bytes, first.bytes);
    }
};

QTEST_GUILESS_MAIN(TestVellumFormat)
#include "tst_vellum_format.moc"
