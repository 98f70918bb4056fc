// The editor's side of the AIF layout: its UID texts in file byte order, its 8-bit texts, its
// one-byte icon widths and its closing block. The layout's own rules are the SDK library's and
// are tested there.

#include "MBUtils.h"
#include "aiffixtures.h"
#include "aifreader.h"
#include "aifwriter.h"

#include <QStandardPaths>
#include <QTest>

using namespace fixture;
using common::Problem;
using vellum::Caption;

// Lets QVariant hold a Problem, which is the form in which QTest keeps the cells of a data table.
Q_DECLARE_METATYPE(common::Problem)

class TestVellumFormat : public QObject {
    Q_OBJECT

private:
    // Builds a request that the writer accepts when the icons and captions given fit, so a test
    // that changes one value knows what a refusal is about. The UID texts are in file byte order:
    // 383A0010 is the bytes 38 3A 00 10, which make the UID 0x10003A38.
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
    // Keeps the paths that QStandardPaths gives in Qt's test folders, away from the user's own
    // data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // 0x31C3 is the well-known check value over "123456789" of the CRC-16 with polynomial 0x1021
    // that starts from zero.
    void uidCrc16CheckValue() {
        const QByteArray text("123456789");
        QCOMPARE(UidCrc16(reinterpret_cast<const std::uint8_t*>(text.constData()), text.size()),
                 0x31C3);
        // No bytes leave the start value 0. A negative count must give the same, instead of
        // turning into a huge unsigned length.
        QCOMPARE(UidCrc16(reinterpret_cast<const std::uint8_t*>(text.constData()), 0), 0);
        QCOMPARE(UidCrc16(reinterpret_cast<const std::uint8_t*>(text.constData()), -3), 0);
    }

    void hexTextRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<quint32>("value");
        QTest::newRow("lower-case digits") << "1234abcd" << true << 0x1234ABCDu;
        QTest::newRow("all ones") << "FFFFFFFF" << true << 0xFFFFFFFFu;
        QTest::newRow("zero") << "00000000" << true << 0u;
        // Five leading zeros fall away and eight digits remain, which fit 32 bits. The nine digits
        // in a later row do not.
        QTest::newRow("leading zeros") << "0000010003A38" << true << 0x10003A38u;
        QTest::newRow("dollar") << "$10" << true << 0x10u;
        // Blanks and a sign may stand before a dollar, and minus 1 in 32 bits is 0xFFFFFFFF.
        // Without a dollar, the leading blank further down is refused.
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
        // Zero is a valid value, so a failure has to show in the optional itself. The 0 in the
        // refused rows is a filler and is not compared.
        QCOMPARE(result.has_value(), converts);
        if (converts)
            QCOMPARE(*result, value);
    }

    // Without a prefix the text spells bytes, lowest first, so 8F5B0010 is 0x10005B8F. After 0x it
    // is the number itself. Short texts are filled with zeros in front in both forms: "10" counts
    // as 00000010, whose last byte is the highest, hence 0x10000000.
    void uidOfText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("uid");
        QTest::newRow("file byte order") << "8F5B0010" << 0x10005B8Fu;
        QTest::newRow("as the SDK names it") << "0x10005B8F" << 0x10005B8Fu;
        QTest::newRow("0X, lower case") << "0X10005b8f" << 0x10005B8Fu;
        QTest::newRow("0x, fewer digits") << "0x5B8F" << 0x5B8Fu;
        QTest::newRow("fewer digits in file order") << "10" << 0x10000000u;
    }
    void uidOfText() {
        QFETCH(QString, text);
        QFETCH(quint32, uid);
        QCOMPARE(vellum::uidOfText(text), std::optional<std::uint32_t>(uid));
    }

    void uidTextsSpellTheFileBytes() {
        auto in = input(mbmFile({}).bytes);
        in.uid2Text = QStringLiteral("12345678");
        in.uid3Text = QStringLiteral("00000000");
        const auto out = vellum::writeAif(in);
        QVERIFY(out);
        // The typed digits stand unchanged as bytes 4 to 11. Before them comes UID 0x10000037,
        // lowest byte first, and after them four check bytes that depend on the UIDs.
        QCOMPARE(out->left(16), hex("3700001012345678000000006CFDEB93"));
        const auto back = vellum::readAif(*out);
        QVERIFY(back);
        QCOMPARE(vellum::uidText(back->uid2), QStringLiteral("12345678"));
        QCOMPARE(vellum::uidText(back->uid3), QStringLiteral("00000000"));
    }

    void writerRefusesWhatItsTextsCannotSay_data() {
        QTest::addColumn<vellum::AifWriteInput>("in");
        QTest::addColumn<Problem>("problem");
        // What the index counts depends on the problem: 0 is the AIF ID and 1 the App ID, a
        // caption gives its position in the list, and the MIME text, which has none, gives -1.
        QTest::addColumn<int>("item");
        const QByteArray icons = twoIconMbm().bytes;
        const QList<Caption> one = {{QStringLiteral("Clock"), 1}};
        auto in = input(icons);
        in.uid2Text = QStringLiteral("0x");
        QTest::newRow("AIF ID of 0x alone") << in << Problem::AifUidNotHex << 0;
        // 0x100000000 is 2 to the power of 32, the first value that 32 bits cannot hold.
        in.uid2Text = QStringLiteral("0x100000000");
        QTest::newRow("AIF ID of 0x and nine digits") << in << Problem::AifUidNotHex << 0;
        in = input(icons);
        in.uid3Text.clear();
        QTest::newRow("empty App ID") << in << Problem::AifUidNotHex << 1;
        // The first caption fits, so index 1 must name the second one, whose euro sign lies above
        // 0xFF.
        QTest::newRow("caption beyond 8 bits")
            << input(icons, {{QStringLiteral("Clock"), 1}, {QString::fromUtf8("Uhr \u20ac"), 3}})
            << Problem::AifTextBeyond8Bit << 1;
        QTest::newRow("MIME beyond 8 bits") << input(icons, one, QString::fromUtf8("text/\u0100"))
                                            << Problem::AifTextBeyond8Bit << -1;
        // One byte of each icon's width is written.
        QTest::newRow("icon of 256 pixels")
            << input(mbmFile({bitmapRecord(256, 1), bitmapRecord(256, 1)}).bytes)
            << Problem::AifIconTooWide << 0;
    }
    void writerRefusesWhatItsTextsCannotSay() {
        QFETCH(vellum::AifWriteInput, in);
        QFETCH(Problem, problem);
        QFETCH(int, item);
        const auto out = vellum::writeAif(in);
        QVERIFY2(!out, "a value the editor cannot write was written");
        QCOMPARE(out.failure().problem, problem);
        QCOMPARE(out.failure().index, item);
    }

    // Both ends of what the writer takes: an MBM without bitmaps, and 255, the largest width that
    // fits one byte. Either file ends in the 21 bytes 01 and twenty zeros.
    void writerTakesIconsOfOneByteWidthsAndNone() {
        for (const Mbm& mbm :
             {mbmFile({}), mbmFile({bitmapRecord(255, 1), bitmapRecord(255, 1)})}) {
            const auto out = vellum::writeAif(input(mbm.bytes));
            QVERIFY(out);
            // Without an opened file the editor closes with its own block.
            QVERIFY(out->endsWith(hex("01") + QByteArray(20, '\0')));
        }
    }

    void epocRelease5IsChosenByItsAifId() {
        const Mbm mbm = twoIconMbm();
        vellum::AifWriteInput in =
            input(mbm.bytes, {{QStringLiteral("Clock"), 1}, {QStringLiteral("Uhr"), 3}});
        // 6A000010 spells the UID 0x1000006A. No other setting asks for the different layout.
        in.uid2Text = QStringLiteral("6A000010");
        const auto out = vellum::writeAif(in);
        QVERIFY(out);
        // The literal is in two pieces because C is a hex digit: written as one, the escape would
        // read on into the letters of "Clock".
        QCOMPARE(out->mid(mbm.trailer, 6), QByteArray("\x16"
                                                      "Clock"));
    }

    void textsComeBackAsTheyWereTyped() {
        const QList<Caption> captions = {{QString::fromUtf8("Ühr"), 3}, {QStringLiteral("a"), 12}};
        const auto first =
            vellum::writeAif(input(twoIconMbm().bytes, captions, QString::fromUtf8("text/é")));
        QVERIFY(first);
        const auto read = vellum::readAif(*first);
        QVERIFY(read);
        QCOMPARE(read->captions, captions);
        QCOMPARE(read->mime, QString::fromUtf8("text/é"));
        // Bitmaps are counted here, not icons: two icons with two bitmaps each make 4.
        QCOMPARE(read->bitmapCount, 4);
        QCOMPARE(read->mbm, twoIconMbm().bytes);
    }
};

// The format code needs no window, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestVellumFormat)
#include "tst_vellum_format.moc"
