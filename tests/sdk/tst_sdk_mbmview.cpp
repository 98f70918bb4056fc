// What mbmview shows of a file: each bitmap decoded, and icons drawn through their masks.

#include "PrintsWithoutDisplay.h"
#include "aifb.h"
#include "lereader.h"
#include "mbmcontents.h"
#include "mbmimage.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace sdk;

namespace {

// The order is fixed: the colour icon is bitmap 0 and its grey mask bitmap 1, and the tests below
// index them so. Both are 3 x 2 pixels with twips of 15 to the pixel, 45 x 30.
QByteArray iconAndMask(int maskBpp) {
    QImage icon(3, 2, QImage::Format_RGB32);
    icon.fill(qRgb(0x00, 0x33, 0xCC));
    QImage mask(3, 2, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // Black marks where the icon shows, white where the background does. The two black pixels sit
    // so that a mask flipped either way or turned round would give another picture.
    mask.setPixel(1, 0, qRgb(0, 0, 0));
    mask.setPixel(2, 1, qRgb(0, 0, 0));
    return makeMbm({makeRecord({icon, 45, 30, Depth{12, true}}, true),
                    makeRecord({mask, 45, 30, Depth{maskBpp, false}}, true)});
}

} // namespace

class TestSdkMbmView : public QObject {
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at separate test folders, so a run does not touch the user's
    // own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void iconIsDrawnThroughItsMask_data() {
        QTest::addColumn<int>("maskBpp");
        QTest::newRow("1-bit mask") << 1;
        QTest::newRow("2-bit mask, as the wizard makes them") << 2;
        QTest::newRow("8-bit mask") << 8;
    }
    void iconIsDrawnThroughItsMask() {
        QFETCH(int, maskBpp);
        const QByteArray file = iconAndMask(maskBpp);
        const auto contents = mbmview::readContents(file);
        QVERIFY(contents);
        const QList<mbmview::BitmapView>& views = contents->bitmaps;
        QCOMPARE(views.size(), 2);
        const mbmview::BitmapView& icon = views.at(0);
        QCOMPARE(icon.size, QSize(3, 2));
        QCOMPARE(icon.depth, QStringLiteral("12-bit colour"));
        QCOMPARE(icon.compression, QStringLiteral("12-bit RLE"));
        QCOMPARE(views.at(1).depth, QStringLiteral("%1-bit grey").arg(maskBpp));
        // The mask field is an index into the same list: bitmap 0 is drawn through bitmap 1, and
        // -1 says that a bitmap has no mask of its own.
        QCOMPARE(icon.mask, 1);
        QCOMPARE(views.at(1).mask, -1);
        // Shown at 4x: each pixel 4 x 4, over squares of 8 white and light grey pixels.
        const auto picture = mbmview::shownPicture(icon);
        const auto mask = mbmview::shownPicture(views.at(1));
        QVERIFY(picture && mask);
        QCOMPARE(picture->size(), QSize(12, 8));
        const QImage c = mbmview::maskedOverCheckerboard(*picture, *mask);
        QCOMPARE(c.size(), QSize(12, 8));
        // Dividing by 4 gives the source pixel: (5, 2) falls in pixel (1, 0), which is opaque.
        // With 8 rows y / 8 stays 0, so the background is white for x below 8 and grey from there
        // on.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool opaque = (x / 4 == 1 && y / 4 == 0) || (x / 4 == 2 && y / 4 == 1);
                const QRgb back =
                    (x / 8 + y / 8) % 2 ? qRgb(0xCC, 0xCC, 0xCC) : qRgb(255, 255, 255);
                QCOMPARE(c.pixel(x, y), opaque ? qRgb(0x00, 0x33, 0xCC) : back);
            }
        }
    }

    void largeBitmapsAreShownLessEnlarged_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("zoom");
        QTest::newRow("icon") << QSize(44, 44) << 4;
        // At zoom 4 this picture is 4096 pixels wide; the next row would be 6000 high at 4 and is
        // shown 3000 high instead.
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
        // The file header takes 20 bytes and the height lies 12 into the first record, so this
        // raises the icon's height from 2 while its data stays as it was. Reading the contents
        // still succeeds: the damage shows when this one bitmap is decoded.
        LeWriter(file).patch32(20 + 12, 5000); // the icon claims far more rows than it holds
        const auto contents = mbmview::readContents(file);
        QVERIFY(contents);
        const auto icon = mbmview::shownPicture(contents->bitmaps.at(0));
        QVERIFY(!icon);
        QCOMPARE(icon.failure().problem, common::Problem::BitmapSizeMismatch);
        QVERIFY(mbmview::shownPicture(contents->bitmaps.at(1)));
    }

    void aifShowsItsIconsThroughTheirMasks_data() {
        QTest::addColumn<bool>("unicode");
        QTest::newRow("Symbian 6, as genaif -u writes it") << true;
        QTest::newRow("EPOC release 5") << false;
    }
    void aifShowsItsIconsThroughTheirMasks() {
        QFETCH(bool, unicode);
        // The AIF is made from the same MBM that is also read directly, so both routes must give
        // equal sizes, mask links and pictures.
        const QByteArray mbm = iconAndMask(2);
        AifSpec spec;
        spec.captions = {{1, "Clock"}, {3, "Uhr"}};
        const auto aif = makeAif(spec, mbm, 0x10001234, unicode);
        QVERIFY(aif);
        const auto fromAif = mbmview::readContents(*aif);
        QVERIFY(fromAif);
        const auto fromMbm = mbmview::readContents(mbm);
        QVERIFY(fromMbm);
        const QList<mbmview::BitmapView>& views = fromAif->bitmaps;
        const QList<mbmview::BitmapView>& direct = fromMbm->bitmaps;
        QCOMPARE(views.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(views.at(i).size, direct.at(i).size);
            QCOMPARE(views.at(i).mask, direct.at(i).mask);
            QCOMPARE(*mbmview::shownPicture(views.at(i)), *mbmview::shownPicture(direct.at(i)));
        }
        QCOMPARE(views.at(0).mask, 1);
    }

    // No window may be needed for this.
    void commandLineHelpAndVersionPrintAndEnd_data() {
        test::helpAndVersionRows(QStringLiteral("mbmview"));
    }
    void commandLineHelpAndVersionPrintAndEnd() {
        test::checkHelpOrVersion(QStringLiteral(MBMVIEW_PATH));
    }

    // mbmview, the thumbnailer, genaif and bmconv -u open an MBM alike: mapped, up to 512 MB,
    // so that the viewer shows every file that bmconv unpacks (it refused those over 64 MB).
    void largeFilesOpenAsBmconvOpensThem() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.mbm"));
        QFile out(path);
        const QByteArray mbm = iconAndMask(2);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(mbm) == mbm.size());
        QVERIFY(out.resize(200 * 1024 * 1024)); // sparse: the bitmaps, then nothing
        // Closing flushes the file before it is mapped by name below.
        out.close();
        common::MappedFile file;
        // openMbmFile returns a Failure that tests false on success, hence the negation.
        QVERIFY(!sdk::openMbmFile(file, path));
        const auto contents = mbmview::readContents(file.bytes());
        QVERIFY(contents);
        // The callback receives the stretches of the mapping that have been read and gives them
        // back while the picture is still being made.
        const auto picture = mbmview::shownPicture(
            contents->bitmaps.at(0), [&](QByteArrayView read) { file.release(read); });
        QVERIFY(picture);
        // What was given back reads as it was.
        file.release(file.bytes());
        QCOMPARE(file.bytes().first(mbm.size()), QByteArrayView(mbm));

        // One byte over the limit must be refused, and the failure must carry the limit itself.
        QVERIFY(QFile::resize(path, sdk::kMaxMbmBytes + 1));
        const common::Failure refused = sdk::openMbmFile(file, path);
        QCOMPARE(refused.problem, common::Problem::TooLarge);
        QCOMPARE(refused.limit, sdk::kMaxMbmBytes);
    }
};

// The guiless main makes a QCoreApplication, so the test runs without a display. The .moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSdkMbmView)
#include "tst_sdk_mbmview.moc"
