// What mbmview shows of a file: each bitmap decoded, and icons drawn through their masks.

#include "PrintsWithoutDisplay.h"
#include "aifb.h"
#include "lereader.h"
#include "mbm.h"
#include "mbmcontents.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace sdk;

namespace {

QByteArray iconAndMask(int maskBpp) {
    QImage icon(3, 2, QImage::Format_RGB32);
    icon.fill(qRgb(0x00, 0x33, 0xCC));
    QImage mask(3, 2, QImage::Format_RGB32);
    mask.fill(Qt::white);
    mask.setPixel(1, 0, qRgb(0, 0, 0));
    mask.setPixel(2, 1, qRgb(0, 0, 0));
    return makeMbm({makeRecord({icon, 45, 30, Depth{12, true}}, true),
                    makeRecord({mask, 45, 30, Depth{maskBpp, false}}, true)});
}

} // namespace

class TestSdkMbmView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void iconIsDrawnThroughItsMask_data() {
        QTest::addColumn<int>("maskBpp");
        QTest::newRow("1-bit mask") << 1;
        QTest::newRow("2-bit mask, as the wizard makes them") << 2;
        QTest::newRow("8-bit mask") << 8;
    }
    void iconIsDrawnThroughItsMask() {
        QFETCH(int, maskBpp);
        const auto views = mbmview::readContents(iconAndMask(maskBpp));
        QVERIFY(views);
        QCOMPARE(views->size(), 2);
        const mbmview::BitmapView& icon = views->at(0);
        QCOMPARE(icon.size, QSize(3, 2));
        QCOMPARE(icon.depth, QStringLiteral("12-bit colour"));
        QCOMPARE(icon.compression, QStringLiteral("12-bit RLE"));
        QCOMPARE(views->at(1).depth, QStringLiteral("%1-bit grey").arg(maskBpp));
        QVERIFY(views->at(1).composite.isNull());
        const QImage& c = icon.composite;
        QCOMPARE(c.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const bool opaque = (x == 1 && y == 0) || (x == 2 && y == 1);
                QCOMPARE(qAlpha(c.pixel(x, y)), opaque ? 255 : 0);
            }
        }
        QCOMPARE(c.pixel(1, 0), qRgb(0x00, 0x33, 0xCC));
    }

    void largeBitmapsAreShownLessEnlarged_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("zoom");
        QTest::newRow("icon") << QSize(44, 44) << 4;
        QTest::newRow("1024 wide") << QSize(1024, 10) << 4;
        QTest::newRow("1500 high") << QSize(10, 1500) << 2;
        // bmconv's largest: at 4 its picture took 4 GB of memory.
        QTest::newRow("8192 x 8192") << QSize(8192, 8192) << 1;
    }
    void largeBitmapsAreShownLessEnlarged() {
        QFETCH(QSize, size);
        QFETCH(int, zoom);
        QCOMPARE(mbmview::zoomFor(size), zoom);
    }

    void damagedBitmapIsReportedAndTheRestShown() {
        QByteArray file = iconAndMask(2);
        LeWriter(file).patch32(20 + 12, 5000); // the icon claims far more rows than it holds
        const auto views = mbmview::readContents(file);
        QVERIFY(views);
        QVERIFY(views->at(0).image.isNull());
        QCOMPARE(views->at(0).error.problem, common::Problem::BitmapSizeMismatch);
        QVERIFY(views->at(0).composite.isNull());
        QVERIFY(!views->at(1).image.isNull());
    }

    void aifShowsItsIconsThroughTheirMasks_data() {
        QTest::addColumn<bool>("unicode");
        QTest::newRow("Symbian 6, as genaif -u writes it") << true;
        QTest::newRow("EPOC release 5") << false;
    }
    void aifShowsItsIconsThroughTheirMasks() {
        QFETCH(bool, unicode);
        const QByteArray mbm = iconAndMask(2);
        AifSpec spec;
        spec.captions = {{1, "Clock"}, {3, "Uhr"}};
        const auto aif = makeAif(spec, mbm, 0x10001234, unicode);
        QVERIFY(aif);
        const auto views = mbmview::readContents(*aif);
        QVERIFY(views);
        const auto direct = mbmview::readContents(mbm);
        QVERIFY(direct);
        QCOMPARE(views->size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(views->at(i).size, direct->at(i).size);
            QCOMPARE(views->at(i).image, direct->at(i).image);
        }
        QCOMPARE(views->at(0).composite, direct->at(0).composite);
        QVERIFY(!views->at(0).composite.isNull());
    }

    // No window may be needed for this.
    void commandLineHelpAndVersionPrintAndEnd_data() {
        test::helpAndVersionRows(QStringLiteral("mbmview"));
    }
    void commandLineHelpAndVersionPrintAndEnd() {
        test::checkHelpOrVersion(QStringLiteral(MBMVIEW_PATH));
    }
};

QTEST_GUILESS_MAIN(TestSdkMbmView)
#include "tst_sdk_mbmview.moc"
