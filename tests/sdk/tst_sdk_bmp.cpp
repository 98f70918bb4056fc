// The BMP unit: how the reader decodes what it takes, and the bytes the writer makes. What it
// takes and refuses is the table of odd files (tests/common/OddFiles.h, tst_odd_files).

#include "BmpFixtures.h"
#include "QtBmpDecoder.h"
#include "bmpimage.h"
#include "failuretext.h"
#include "lereader.h"
#include "mbmimage.h"

#include <QBuffer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace sdk;

namespace {

QByteArray bmpFile(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return out;
}

// The same bitmap stored top down: rows reversed, height negative.
QByteArray topDown(const QByteArray& bmp) {
    LeReader r(bmp);
    const qint64 dataAt = *r.u32At(10), width = *r.u32At(18), height = *r.u32At(22);
    const qint64 stride = ((width * 24 + 31) / 32) * 4;
    QByteArray out = bmp.first(dataAt);
    for (qint64 y = height - 1; y >= 0; --y)
        out += bmp.mid(dataAt + y * stride, stride);
    LeWriter(out).patch32(22, std::uint32_t(-std::int32_t(height)));
    return out;
}

using common::Problem;

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes, qint64 size = -1) {
    const QString path = dir.filePath(QStringLiteral("a.bmp"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() ||
        (size >= 0 && !f.resize(size)))
        return {};
    return path;
}

// One bitmap of an MBM file, as bmconv -u finds it.
MbmBitmap bitmapOf(const QByteArray& file) {
    const auto mbm = parseMbm(file);
    return mbm ? mbm->bitmaps.first() : MbmBitmap();
}

} // namespace

class TestSdkBmp : public QObject {
    Q_OBJECT

private slots:
    // The core decodes every file as Qt's own decoder did when it decoded for bmconv and the
    // wizard: the same verdict, and of a file it takes the same image to the byte. Files are
    // generated sound and damaged from a fixed seed; some go through the file reader too, which
    // reads uncompressed rows from the disk a strip at a time. The one difference allowed: a
    // 4-bit stream whose walk, as Qt walks it, reaches a literal whose last byte lies past the
    // end of the file. Qt fills that pixel from memory it never set; the core refuses the file.
    void decoderGivesQtsImage() {
        // Qt's decoder says so of every one-bit file with more than two colours.
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        test::BmpGenerator files(20261225);
        QTemporaryDir dir;
        int taken = 0, unknownPixel = 0;
        for (int i = 0; i < 30000; ++i) {
            const QByteArray bytes = files.next();
            const auto qt = test::qtDecodedBmp(bytes);
            const auto core = bmpImage(bytes);
            const QString where = QStringLiteral("file %1: %2").arg(i).arg(bytes.toHex());
            if (qt && !core && core.failure().is(Problem::BmpPixelsCut)) {
                const auto header = parseBmpHeader(
                    bytes.first(std::min<qsizetype>(bytes.size(), kBmpHeadBytes)), bytes.size());
                QVERIFY2(header && header->compression == BmpRle4, qPrintable(where));
                ++unknownPixel;
                continue;
            }
            QVERIFY2(qt.ok() == core.ok(), qPrintable(where));
            if (!qt) {
                QCOMPARE(core.failure().problem, qt.failure().problem);
                continue;
            }
            ++taken;
            const QString differs = test::differences(*qt, *core);
            QVERIFY2(differs.isEmpty(), qPrintable(differs + QStringLiteral(" in ") + where));
            if (i % 20 == 0) {
                const QString path = writeFile(dir, bytes);
                const auto picture = readBmpPicture(path, kMaxBitmapPixels);
                QVERIFY2(picture && test::differences(*qt, picture->image).isEmpty(),
                         qPrintable(where));
            }
        }
        // The generator's files are mostly taken: the images were compared, not only refusals.
        QVERIFY2(taken > 20000, qPrintable(QString::number(taken)));
        QVERIFY2(unknownPixel < 10, qPrintable(QString::number(unknownPixel)));
    }

    void rowsComeOutTopRowFirst() {
        const QByteArray bottomUp = bmp::Uncompressed(5, 3, 24);
        QByteArray topDown = bottomUp.first(54);
        for (int row = 2; row >= 0; --row)
            topDown += bottomUp.mid(54 + row * 16, 16);
        LeWriter(topDown).patch32(22, std::uint32_t(-3));
        for (const QByteArray& file : {bottomUp, topDown}) {
            const auto read = bmpImage(file);
            QVERIFY(read);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    QCOMPARE(read->pixel(x, y), bmp::Colour(x, y));
        }
        const auto core = bmpImage(bmp::CoreHeader(3, 2));
        QVERIFY(core);
        QCOMPARE(core->pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(core->pixel(1, 0), qRgb(255, 255, 255));
        QCOMPARE(core->pixel(0, 1), qRgb(255, 255, 255));
    }

    // The pixels a stream passes over take the first colour of the palette, every time, rather
    // than whatever the memory held.
    void pixelsARunLengthStreamSkipsAreTheFirstColour() {
        const auto read = bmpImage(bmp::EndsAfterFirstRow(4, 3));
        QVERIFY(read);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(read->pixel(x, y), y == 2 ? qRgb(200, 0, 0) : qRgb(9, 9, 9));
        for (int y = 0; y < 3; ++y)
            QCOMPARE(read->constScanLine(y)[3], uchar(y == 2));
    }

    // A bitmap too large to decode is still known by its headers and checked whole; bmconv
    // refuses it for its size, the preview shows its size.
    void largeBitmapsAreKnownByTheirHeaders() {
        QTemporaryDir dir;
        const QByteArray head = bmp::File(9000, 9000, 24, bmp::Rgb, {}, {});
        const qint64 size = 54 + qint64(27000) * 9000;
        const QString path = writeFile(dir, head, size);
        QVERIFY(!path.isEmpty());
        const auto picture = readBmpPicture(path, kMaxBitmapPixels);
        QVERIFY(picture);
        QVERIFY(picture->image.isNull());
        QCOMPARE(picture->header.width, 9000);
        QCOMPARE(picture->header.height, 9000);
        QCOMPARE(picture->header.bpp, 24);
        const auto input = readBmpFile(path);
        QVERIFY(!input);
        QCOMPARE(englishText(input.failure()),
                 path + ": BMP too large: 9000 x 9000 pixels, at most 67108864 pixels");

        QVERIFY(!writeFile(dir, head, size - 1).isEmpty());
        const auto cut = readBmpPicture(path, kMaxBitmapPixels);
        QVERIFY(!cut);
        QCOMPARE(cut.failure().problem, Problem::BmpPixelsCut);

        QVERIFY(!writeFile(dir, head, kMaxBmpBytes + 1).isEmpty());
        const auto larger = readBmpPicture(path, kMaxBitmapPixels);
        QVERIFY(!larger);
        QCOMPARE(englishText(larger.failure()),
                 path + ": is too large for a BMP of at most 8192 x 8192 pixels (268500993 bytes)");
    }

    void largeBmpsReadInStripsGiveTheSameMbm_data() {
        QTest::addColumn<QByteArray>("bmp");
        QTest::newRow("24 bits, bottom up") << bmpFile(bmp::TallImage(QImage::Format_RGB32));
        QTest::newRow("24 bits, top down")
            << topDown(bmpFile(bmp::TallImage(QImage::Format_RGB32)));
        QTest::newRow("8 bits with a palette") << bmpFile(bmp::TallImage(QImage::Format_Indexed8));
        QTest::newRow("1 bit") << bmpFile(bmp::TallImage(QImage::Format_Mono));
    }
    void largeBmpsReadInStripsGiveTheSameMbm() {
        QFETCH(QByteArray, bmp);
        QTemporaryDir dir;
        const QString path = dir.filePath("tall.bmp");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bmp) == bmp.size());
        f.close();
        const auto whole = readBmp(bmp);
        QVERIFY2(whole, qPrintable(englishText(whole.failure())));
        auto strips = readBmpFile(path);
        QVERIFY2(strips, qPrintable(englishText(strips.failure())));
        QVERIFY2(strips->rows, "a tall file is read in strips");
        QCOMPARE(strips->height(), whole->height());
        for (const char* name : {"c24", "c8", "2"}) {
            BitmapInput a = *whole, b = *strips;
            a.depth = b.depth = *depthFromName(QString::fromLatin1(name));
            QCOMPARE(makeRecord(b, true).toHex(), makeRecord(a, true).toHex());
        }
    }

    void cutShortStripIsRefused() {
        const QByteArray bmp = bmpFile(bmp::TallImage(QImage::Format_RGB32));
        QTemporaryDir dir;
        const QString path = dir.filePath("cut.bmp");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bmp.first(bmp.size() - 100)) > 0);
        f.close();
        const auto read = readBmpFile(path);
        QVERIFY(!read);
        QCOMPARE(englishText(read.failure()),
                 path + QStringLiteral(": damaged BMP file: its pixel data is cut short"));
    }

    // A picture of more colours than 4 bits hold keeps every one: it is written in 8.
    void fourBitsOfTooManyColoursKeepEveryColour() {
        QImage image(20, 2, QImage::Format_Indexed8);
        QList<QRgb> colours;
        for (int i = 0; i < 20; ++i)
            colours << qRgb(i * 12, 255 - i * 12, 7);
        image.setColorTable(colours);
        for (int x = 0; x < 20; ++x) {
            image.setPixel(x, 0, uint(x));
            image.setPixel(x, 1, uint(19 - x));
        }
        const auto bytes = encodeBmp(image, 4, 0);
        QVERIFY(bytes);
        const auto back = bmpImage(*bytes);
        QVERIFY(back);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 20; ++x)
                QCOMPARE(back->pixel(x, y), image.pixel(x, y));
    }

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
        const ImageInput input{image, twipsOf(3, 2835), twipsOf(2, 2835),
                               *depthFromName(depthName)};
        const QByteArray file = makeMbm({makeRecord(input, false)});
        const QByteArray bmp = *bmpOfBitmap(bitmapOf(file));
        const bool grey = depthName == QLatin1String("4");
        const qsizetype rowsAt = 54 + (grey ? 1024 : 0);
        QCOMPARE(bmp.first(54).toHex(), head);
        QCOMPARE(bmp.mid(rowsAt).toHex(), rows);
        for (int i = 0; grey && i < 256; ++i)
            QCOMPARE(LeReader(bmp).u32At(54 + 4 * i), std::uint32_t(i * 0x010101));
    }
    // The BMP of a bitmap is written from its last band of rows to its first; every row must
    // still land where the whole decode puts it, packed or not, and a bitmap whose data is cut
    // short gives nothing at all to write.
    void bmpOfBitmapKeepsEveryRow_data() {
        QTest::addColumn<QString>("depthName");
        QTest::addColumn<bool>("packed");
        for (const char* name : {"1", "2", "8", "c4", "c12", "c16", "c24"}) {
            QTest::addRow("%s packed", name) << QString(name) << true;
            QTest::addRow("%s raw", name) << QString(name) << false;
        }
    }
    void bmpOfBitmapKeepsEveryRow() {
        QFETCH(QString, depthName);
        QFETCH(bool, packed);
        const QImage image = bmp::TallImage(QImage::Format_RGB32);
        const ImageInput input{image, 0, 0, *depthFromName(depthName)};
        const QByteArray file = makeMbm({makeRecord(input, packed)});
        const auto mbm = parseMbm(file);
        QVERIFY2(mbm, qPrintable(englishText(mbm.failure())));
        const MbmBitmap& bitmap = mbm->bitmaps.first();
        const auto decoded = decodeBitmap(bitmap);
        QVERIFY2(decoded, qPrintable(englishText(decoded.failure())));
        const QImage& whole = *decoded;
        const auto written = bmpOfBitmap(bitmap);
        QVERIFY2(written, qPrintable(englishText(written.failure())));
        const QImage back = QImage::fromData(*written, "BMP");
        QVERIFY(!back.isNull());
        QCOMPARE(back.size(), whole.size());
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x)
                QCOMPARE(back.pixel(x, y), whole.pixel(x, y));
        }

        MbmBitmap cut = bitmap;
        cut.data = bitmap.data.first(bitmap.data.size() - 1);
        int pieces = 0;
        const common::Failure refused = writeBmpOfBitmap(cut, [&](QByteArrayView) {
            ++pieces;
            return common::Failure();
        });
        QCOMPARE(pieces, 0);
        QVERIFY2(refused.is(Problem::BitmapSizeMismatch) || refused.is(Problem::BitmapDamaged),
                 qPrintable(englishText(refused)));
    }
};

QTEST_GUILESS_MAIN(TestSdkBmp)
#include "tst_sdk_bmp.moc"
