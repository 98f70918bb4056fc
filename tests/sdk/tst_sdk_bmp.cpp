// The BMP unit: what the reader takes and refuses, and the bytes the writer makes.

#include "BmpFixtures.h"
#include "bmp.h"
#include "lereader.h"
#include "mbm.h"

#include <QTest>

using namespace sdk;

namespace {

// One bitmap of an MBM file, as bmconv -u finds it.
MbmBitmap bitmapOf(const QByteArray& file) {
    QString error;
    const auto mbm = parseMbm(file, &error);
    return mbm ? mbm->bitmaps.first() : MbmBitmap();
}

} // namespace

class TestSdkBmp : public QObject {
    Q_OBJECT

private slots:
    // bmconv -u: 24 bits for colour, 8 bits with a grey palette for grey, the resolution given
    // back from the twips, bottom row first.
    void bitmapsAreWrittenAsBefore_data() {
        QTest::addColumn<QString>("depthName");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("rows");
        QTest::newRow("colour") << "c24"
                                << QByteArray("424d4e000000000000003600000028000000030000000200"
                                              "0000010018000000000018000000490d0000c30e00000000"
                                              "000000000000")
                                << QByteArray("28c80032c8503cc8a00000002800003200503c00a0000000");
        QTest::newRow("grey") << "4"
                              << QByteArray("424d3e040000000000003604000028000000030000000200"
                                            "0000010008000000000008000000490d0000c30e00000001"
                                            "000000000000")
                              << QByteArray("8899aa0000112200");
    }
    void bitmapsAreWrittenAsBefore() {
        QFETCH(QString, depthName);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, rows);
        QImage image(3, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                image.setPixel(x, y, qRgb(x * 80, y * 200, 40 + x * 10));
        const BitmapInput input(image, twipsOf(3, 2835), twipsOf(2, 2835),
                                *depthFromName(depthName));
        const QByteArray file = makeMbm({makeRecord(input, false)});
        QString error;
        const QByteArray bmp = bmpOfBitmap(bitmapOf(file), &error);
        const bool grey = depthName == QLatin1String("4");
        const qsizetype rowsAt = 54 + (grey ? 1024 : 0);
        QCOMPARE(bmp.first(54).toHex(), head);
        QCOMPARE(bmp.mid(rowsAt).toHex(), rows);
        for (int i = 0; grey && i < 256; ++i)
            QCOMPARE(LeReader(bmp).u32At(54 + 4 * i), std::uint32_t(i * 0x010101));
    }
};

QTEST_GUILESS_MAIN(TestSdkBmp)
#include "tst_sdk_bmp.moc"
