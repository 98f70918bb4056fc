// symbian-thumbnailer run as a file manager runs it, on MBM and AIF files that our own bmconv and
// genaif make here.

#include "../common/RunTool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The menu icon comes first in the icons file and is smaller than the program icon, so an MBM's
// picture (its first bitmap) and an AIF's (its largest icon) differ.
const QSize kMenuSize(42, 29);
const QSize kProgramSize(44, 44);
const QRgb kMenuColour = qRgb(0x00, 0xCC, 0x00);
const QRgb kProgramColour = qRgb(0xFF, 0x00, 0x00);
// The masks leave a 4-pixel frame transparent.
constexpr int kFrame = 4;

using test::runTool;

QString tool(const char* name) {
    return QStringLiteral(SDK_TOOLS_DIR "/") + QLatin1String(name);
}

void writeBitmaps(const QString& folder, const QString& name, QSize size, QRgb colour) {
    QImage icon(size, QImage::Format_RGB32);
    icon.fill(colour);
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int y = kFrame; y < size.height() - kFrame; ++y)
        for (int x = kFrame; x < size.width() - kFrame; ++x)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    QVERIFY(icon.save(folder + QLatin1Char('/') + name + QStringLiteral("i.bmp"), "BMP"));
    QVERIFY(mask.save(folder + QLatin1Char('/') + name + QStringLiteral("m.bmp"), "BMP"));
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestThumbnailer : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // icons.mbm as the wizard's build makes it, and the AIF files genaif makes from it.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        writeBitmaps(dir_.path(), QStringLiteral("menu"), kMenuSize, kMenuColour);
        writeBitmaps(dir_.path(), QStringLiteral("prog"), kProgramSize, kProgramColour);
        const test::ToolRun bmconv =
            runTool(tool("bmconv"),
                    {QStringLiteral("icons.mbm"), QStringLiteral("/c12menui.bmp"),
                     QStringLiteral("/2menum.bmp"), QStringLiteral("/c12progi.bmp"),
                     QStringLiteral("/2progm.bmp")},
                    dir_.path());
        QVERIFY2(bmconv.exitCode == 0, qPrintable(bmconv.error));
        writeFile(path(QStringLiteral("icons.aifb")), "mbmfile=icons.mbm\nELangEnglish=Notes\n");
        for (const QStringList& args :
             {QStringList{QStringLiteral("-u"), QStringLiteral("0x101F7BF1"),
                          QStringLiteral("icons.aifb"), QStringLiteral("symbian6.aif")},
              QStringList{QStringLiteral("0x101F7BF1"), QStringLiteral("icons.aifb"),
                          QStringLiteral("epoc5.aif")}}) {
            const test::ToolRun genaif = runTool(tool("genaif"), args, dir_.path());
            QVERIFY2(genaif.exitCode == 0, qPrintable(genaif.error));
        }
    }

    void writesThePictureAtTheAskedSize_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<bool>("masked");
        // An icon grows by a whole factor that fits; a larger one shrinks keeping its proportions.
        QTest::newRow("mbm: first bitmap, three times")
            << "icons.mbm" << 128 << QSize(126, 87) << kMenuColour << false;
        QTest::newRow("mbm: first bitmap, shrunk")
            << "icons.mbm" << 21 << QSize(21, 14) << kMenuColour << false;
        QTest::newRow("mbm: exactly its size")
            << "icons.mbm" << 42 << kMenuSize << kMenuColour << false;
        QTest::newRow("Symbian 6 aif: largest icon, masked")
            << "symbian6.aif" << 256 << QSize(220, 220) << kProgramColour << true;
        QTest::newRow("EPOC release 5 aif: largest icon, masked")
            << "epoc5.aif" << 128 << QSize(88, 88) << kProgramColour << true;
    }

    void writesThePictureAtTheAskedSize() {
        QFETCH(QString, input);
        QFETCH(int, size);
        QFETCH(QSize, expected);
        QFETCH(QRgb, colour);
        QFETCH(bool, masked);
        const QString out = path(QStringLiteral("thumbnail-%1.png").arg(QTest::currentDataTag()));
        const test::ToolRun r =
            runTool(QStringLiteral(THUMBNAILER),
                    {QStringLiteral("-s"), QString::number(size), input, out}, dir_.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));

        QImage png;
        QVERIFY2(png.load(out, "PNG"), "the output is not a PNG file");
        QCOMPARE(png.size(), expected);
        const QPoint centre(png.width() / 2, png.height() / 2);
        QCOMPARE(png.pixel(centre) | 0xFF000000, colour);
        QCOMPARE(qAlpha(png.pixel(centre)), 255);
        QVERIFY2(qAlpha(png.pixel(0, 0)) == (masked ? 0 : 255),
                 masked ? "the mask did not make the icon's frame transparent"
                        : "a plain bitmap came out partly transparent");
    }

    // A bitmap larger than the thumbnail shrinks to the mean of the pixels that fall on each of
    // the thumbnail's: columns of black and white come out grey, and a red half beside a blue
    // half stays red and blue, with no colour carried across their edge.
    void largeBitmapShrinksToTheMeanOfEachArea() {
        QImage picture(96, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 96; ++x)
                picture.setPixel(x, y, y < 32 ? (x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0))
                                              : (x < 48 ? kProgramColour : qRgb(0, 0, 255)));
        QVERIFY(picture.save(path(QStringLiteral("large.bmp")), "BMP"));
        const test::ToolRun bmconv = runTool(
            tool("bmconv"), {QStringLiteral("large.mbm"), QStringLiteral("/c24large.bmp")},
            dir_.path());
        QVERIFY2(bmconv.exitCode == 0, qPrintable(bmconv.error));
        const QString out = path(QStringLiteral("large.png"));
        const test::ToolRun r = runTool(
            QStringLiteral(THUMBNAILER),
            {QStringLiteral("-s"), QStringLiteral("24"), QStringLiteral("large.mbm"), out},
            dir_.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        QImage png;
        QVERIFY(png.load(out, "PNG"));
        QCOMPARE(png.size(), QSize(24, 16));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 24; ++x) {
                const QRgb expected =
                    y < 8 ? qRgb(128, 128, 128) : (x < 12 ? kProgramColour : qRgb(0, 0, 255));
                QCOMPARE(png.pixel(x, y) | 0xFF000000, expected);
            }
        }
    }

    // Whole files that hold no picture at all give no file, exit code 1 and nothing on standard
    // error: a bitmap table of none, and an AIF whose root stream lists no caption and no
    // bitmap. What the thumbnailer takes and refuses of odd files is the table in
    // tests/common/OddFiles.h (tst_odd_files).
    void refusesFilesWithoutAPictureQuietly_data() {
        QTest::addColumn<QByteArray>("contents");
        const QByteArray mbm = readFile(path(QStringLiteral("icons.mbm")));
        const QByteArray aif = readFile(path(QStringLiteral("symbian6.aif")));
        QVERIFY(!mbm.isEmpty() && !aif.isEmpty());
        // The first bitmap record starts at 20; the trailer offset and the AIF's root stream
        // offset lie at 16.
        const auto patched = [](QByteArray file, int at, std::uint32_t value) {
            for (int i = 0; i < 4; ++i)
                file[at + i] = char(value >> (8 * i));
            return file;
        };
        QTest::newRow("mbm without bitmaps") << patched(patched(mbm.left(24), 16, 20), 20, 0);
        QByteArray noIcons = aif.left(20);
        noIcons.append(QByteArray(2 + 21, '\0'));
        QTest::newRow("aif without icons") << patched(noIcons, 16, 20);
    }

    void refusesFilesWithoutAPictureQuietly() {
        QFETCH(QByteArray, contents);
        const QString input = path(QStringLiteral("damaged.mbm"));
        const QString out = path(QStringLiteral("damaged.png"));
        writeFile(input, contents);
        const test::ToolRun r = runTool(QStringLiteral(THUMBNAILER), {input, out}, dir_.path());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QVERIFY2(!QFile::exists(out), "a file without a picture left a thumbnail");
    }

    void refusesAMissingFileQuietly() {
        const QString out = path(QStringLiteral("missing.png"));
        const test::ToolRun r = runTool(QStringLiteral(THUMBNAILER),
                                        {path(QStringLiteral("none.aif")), out}, dir_.path());
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.error.isEmpty());
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_GUILESS_MAIN(TestThumbnailer)
#include "tst_thumbnailer.moc"
