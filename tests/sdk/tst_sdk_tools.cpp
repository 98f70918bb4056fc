// bmconv, genaif and makesis run as the wizard runs them, on inputs built here.

#include "FullDisk.h"
#include "RunTool.h"
#include "lereader.h"
#include "mbmimage.h"
#include "uidcrc.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <zlib.h>

using namespace sdk;

using FileMap = QMap<QString, QByteArray>;
// Lets a FileMap travel through QVariant as a test data column. The alias is needed because the
// comma in QMap<QString, QByteArray> would split the macro's argument.
Q_DECLARE_METATYPE(FileMap)

namespace {

// The same number that the tests pass to genaif as the text 0x101F7BF1; change both together.
constexpr std::uint32_t kAppUid = 0x101F7BF1;
// 96 dots per inch divided by 0.0254 metres is 3779.5, rounded to 3780 pixels a metre.
constexpr int kDpmAt96Dpi = 3780;

const QRgb kMenuBackground = qRgb(0xFF, 0x00, 0x00);
const QRgb kMenuDrawing = qRgb(0x00, 0x33, 0xCC);
// Covers x 5 to 24 and y 4 to 18, because QRect's right and bottom are the last pixels inside it.
// The mask checks rely on these exact edges.
const QRect kMenuDrawingArea(5, 4, 20, 15);

using Result = test::ToolRun;

// Runs a tool from the build's own folder. The third argument is the folder the tool works in, so
// relative names in args are looked up and written there.
Result runTool(const QString& tool, const QStringList& args, const QString& folder) {
    return test::runTool(QStringLiteral(SDK_TOOLS_DIR "/") + tool, args, folder);
}

// A file that cannot be opened reads as empty. Tests that compare two files must therefore check
// that one of them has content, or two missing files would count as equal.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because QVERIFY leaves with a bare return. A failure here marks the test as failed
// but leaves just this helper; the calling test runs on.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Ends each line with CR LF, the last one too, and writes Latin-1. A character beyond Latin-1 does
// not survive this, so a test that needs one must put its bytes in afterwards.
QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += line.toLatin1() + "\r\n";
    return out;
}

QStringList wizardAifbLines(const QString& caption) {
    return {"# Sample aifspecfile:",  "# Mbmfile contains a number of icon/mask pairs",
            "mbmfile=icon.mbm",       "ELangEnglish=" + caption,
            "ELangGerman=" + caption, "hidden=0",
            "embeddability=0",        "newfile=1"};
}

// Lines are replaced by number here too: 2 holds the language, 5 the header, 8 the requisite, 13
// the file to install and 14 is blank. The dir parameter is the name of the AIF and of its folder
// on the phone, not a folder on the build machine.
QStringList wizardPkgLines(const QString& dir, const QString& caption) {
    return {"; Sprache: Deutsch",
            "&GE",
            "",
            "; Installation header",
            "#{\"" + caption + " Icon\"},(0x101F6F88),0,0,0, TYPE=SISUPGRADE",
            "",
            "; OS: Symbian 6.1 Series 60",
            "(0x101F6F88), 0, 0, 0, {\"Series60ProductID\"}",
            "",
            "; Display Readme",
            ";\"update.txt\"-\"\",FT,TA",
            "",
            "\"" + dir + ".aif\"-\"!:\\system\\apps\\" + dir + "\\" + dir + ".aif\"",
            "",
            "; Required files",
            "; None"};
}

// Takes the image by value because it sets the resolution on its own copy. Without a fixed
// resolution the twips that bmconv derives from it could not be predicted.
QByteArray bmpOf(QImage image) {
    image.setDotsPerMeterX(kDpmAt96Dpi);
    image.setDotsPerMeterY(kDpmAt96Dpi);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return out;
}

// A BMP with a 40-byte header and no compression, for depths that Qt does not write itself.
QByteArray handMadeBmp(int width, int height, int bpp, const QList<QRgb>& palette,
                       const QList<unsigned>& pixels) {
    // BMP rows are padded to a multiple of 4 bytes. Three pixels of 4 bits make 12 bits, (12 + 31)
    // / 32 = 1 word, so 4 bytes; three of 32 bits make 12 bytes.
    const int stride = ((width * bpp + 31) / 32) * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and 4 bytes for each
    // palette entry: 58 with one colour, 70 with four.
    const int dataAt = 14 + 40 + 4 * int(palette.size());
    QByteArray out;
    LeWriter w(out);
    w.bytes("BM");
    w.u32(dataAt + stride * height);
    w.u32(0);
    w.u32(dataAt);
    w.u32(40);
    w.u32(width);
    w.u32(height);
    w.u16(1);
    w.u16(bpp);
    w.u32(0);
    w.u32(stride * height);
    w.u32(0); // no resolution: 96 dpi is assumed
    w.u32(0);
    w.u32(palette.size());
    w.u32(0);
    // Clearing the alpha byte leaves 0x00RRGGBB, which written low byte first gives blue, green,
    // red, zero, the order of a BMP palette entry.
    for (const QRgb c : palette)
        w.u32(c & 0xFFFFFF);
    // A positive height means that the bottom row is stored first, while the caller lists the
    // pixels from the top row down.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            // Two depths are handled: 4 bits, and 32 for any other value. At 4 bits the left pixel
            // of a pair takes the high half of the byte, so the indexes 0, 1, 2 become the bytes
            // 01 20. An index must be below 16 or it would spill into its neighbour.
            const unsigned v = pixels[y * width + x];
            if (bpp == 4)
                row[x / 2] = char(row[x / 2] | (x % 2 ? v : v << 4));
            else
                LeWriter(row).patch32(4 * x, v);
        }
        w.bytes(row);
    }
    return out;
}

// The corner pixel must stay background, since maskOf takes the colour at (0, 0) as the one to
// hide.
QImage menuIcon() {
    QImage image(42, 29, QImage::Format_RGB888);
    image.fill(kMenuBackground);
    for (int y = kMenuDrawingArea.top(); y <= kMenuDrawingArea.bottom(); ++y)
        for (int x = kMenuDrawingArea.left(); x <= kMenuDrawingArea.right(); ++x)
            image.setPixel(x, y, kMenuDrawing);
    return image;
}

// White where a pixel has the colour of the top left corner, black elsewhere. Comparing colours
// instead of palette indexes lets it take images of any format. The 0 passed for black has no
// alpha, which does not matter as RGB888 stores none.
QImage maskOf(const QImage& icon) {
    QImage mask(icon.size(), QImage::Format_RGB888);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            mask.setPixel(x, y, icon.pixel(x, y) == icon.pixel(0, 0) ? qRgb(255, 255, 255) : 0);
    return mask;
}

// In an indexed image fill and setPixel take palette indexes, so 0 is the yellow background and 1
// the green drawing, which covers x 12 to 39 and y 10 to 29.
QImage programIcon() {
    QImage image(44, 44, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0xFF, 0xFF, 0x00), qRgb(0x00, 0x88, 0x00)});
    image.fill(0);
    for (int y = 10; y < 30; ++y)
        for (int x = 12; x < 40; ++x)
            image.setPixel(x, y, 1);
    return image;
}

// The files that the wizard leaves in its working folder before the build.
void writeWizardInputs(const QString& dir) {
    writeFile(dir + "/menui.bmp", bmpOf(menuIcon()));
    writeFile(dir + "/menum.bmp", bmpOf(maskOf(menuIcon())));
    writeFile(dir + "/progi.bmp", bmpOf(programIcon()));
    writeFile(dir + "/progm.bmp",
              bmpOf(maskOf(programIcon().convertToFormat(QImage::Format_RGB32))));
    // This file names icon.mbm and icon.pkg names Abc.aif, but neither of those is written here: a
    // test makes them by running the earlier tools or supplies its own. The test of a missing
    // makesis source depends on Abc.aif being absent.
    writeFile(dir + "/icon.aifb", crlf(wizardAifbLines("Abc")));
    writeFile(dir + "/icon.pkg", crlf(wizardPkgLines("Abc", "Abc")));
}

// The MBM comes first, then each icon with its mask right after it, the pairing that genaif relies
// on. The prefix joined to a name gives the depth: /c12 is 12-bit colour and /2 is 2-bit grey.
const QStringList kWizardBmconvArgs = {"icon.mbm", "/c12menui.bmp", "/2menum.bmp", "/c12progi.bmp",
                                       "/2progm.bmp"};

// An offset outside the data gives a marker value instead of a failure, so that a short or missing
// file shows up as a failed comparison in the calling test.
std::uint32_t u32(const QByteArray& data, qint64 offset) {
    return LeReader(data).u32At(offset).value_or(0xDEADBEEF);
}

// Needs the seek first and gives 0xDEAD both when the seek fails and when too few bytes remain.
std::uint16_t u16(const QByteArray& data, qint64 offset) {
    LeReader r(data);
    return r.seek(offset) ? r.u16().value_or(0xDEAD) : 0xDEAD;
}

// The length counts bytes, as the SIS fields do, so "Abc" has length 6 and takes three reads. The
// offset is counted from the start of the file.
QString utf16At(const QByteArray& data, qint64 offset, qint64 length) {
    QString s;
    for (qint64 i = 0; i < length; i += 2)
        s += QChar(u16(data, offset + i));
    return s;
}

// Hidden files are included so that a temporary file left behind by a tool is noticed. Sorting by
// name makes two listings comparable; files inside subfolders are not listed.
QStringList listing(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// An MBM of one white 4 x 4 icon and its mask, enough for genaif.
QByteArray iconPairMbm() {
    // The same record serves as icon and mask, because genaif needs an even number of bitmaps and
    // the tests using this do not look at the picture. 60 twips are 4 pixels of 15.
    QImage image(4, 4, QImage::Format_RGB888);
    image.fill(Qt::white);
    const QByteArray record = makeRecord({image, 60, 60, Depth{2, false}}, true);
    return makeMbm({record, record});
}

} // namespace

class TestSdkTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void bmconvMakesTheWizardsFourBitmapFile() {
        QTemporaryDir dir;
        writeWizardInputs(dir.path());
        const Result r = runTool("bmconv", kWizardBmconvArgs, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray mbm = readFile(dir.filePath("icon.mbm"));

        // Four little-endian words: the UIDs 0x10000037, 0x10000042 and 0, then the checksum over
        // them.
        QCOMPARE(mbm.first(16).toHex(), QByteArray("37000010420000100000000039643947"));
        const std::uint32_t trailer = u32(mbm, 16);
        // The word at 16 points to the trailer, which holds the count and one offset for each
        // bitmap. With four bitmaps it takes 4 + 16 bytes and must end the file exactly.
        QCOMPARE(qint64(trailer) + 4 + 4 * 4, mbm.size());
        QCOMPARE(u32(mbm, trailer), 4u);
        // Twips at 96 dpi (3780 pixels a metre): pixels * 1440000 / 254 / 3780, truncated.
        const struct {
            // For the width of 42: 42 * 1440000 = 60480000, / 254 = 238110, / 3780 = 62.99, so 62
            // and not 63. In the colour column 1 is colour and 0 grey; the compression is 2 for
            // the 12-bit icons and 1 for the 2-bit masks.
            std::uint32_t width, height, twipsWidth, twipsHeight, bpp, colour, compression;
        } kExpected[] = {{42, 29, 62, 43, 12, 1, 2},
                         {42, 29, 62, 43, 2, 0, 1},
                         {44, 44, 65, 65, 12, 1, 2},
                         {44, 44, 65, 65, 2, 0, 1}};
        // The first record follows the 16 bytes of UIDs and the 4 of the trailer's offset. Each
        // record starts with its own length, so adding it leads to the next one. Ending exactly at
        // the trailer shows that there are no gaps and no bytes left over.
        std::uint32_t offset = 20;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(u32(mbm, trailer + 4 + 4 * i), offset);
            // The length of the record's header: the pixel data begins 40 bytes into the record.
            QCOMPARE(u32(mbm, offset + 4), 40u);
            QCOMPARE(u32(mbm, offset + 8), kExpected[i].width);
            QCOMPARE(u32(mbm, offset + 12), kExpected[i].height);
            QCOMPARE(u32(mbm, offset + 16), kExpected[i].twipsWidth);
            QCOMPARE(u32(mbm, offset + 20), kExpected[i].twipsHeight);
            QCOMPARE(u32(mbm, offset + 24), kExpected[i].bpp);
            QCOMPARE(u32(mbm, offset + 28), kExpected[i].colour);
            QCOMPARE(u32(mbm, offset + 32), 0u);
            QCOMPARE(u32(mbm, offset + 36), kExpected[i].compression);
            offset += u32(mbm, offset);
        }
        QCOMPARE(offset, trailer);

        // The fields could be right while the pixels are wrong, so the bitmaps are decoded as well
        // and compared with what menuIcon drew.
        const auto file = parseMbm(mbm);
        QVERIFY(file);
        const auto icon = decodeBitmap(file->bitmaps[0]);
        const auto mask = decodeBitmap(file->bitmaps[1]);
        QVERIFY(icon && mask);
        QCOMPARE(icon->pixel(0, 0), kMenuBackground | 0xFF000000);
        QCOMPARE(icon->pixel(kMenuDrawingArea.center()), kMenuDrawing | 0xFF000000);
        QCOMPARE(qGray(mask->pixel(0, 0)), 255);
        // The first pixel of the drawing must be black and the one just past its right edge, x =
        // 25, white. A mask shifted by one pixel sideways would fail here.
        QCOMPARE(qGray(mask->pixel(kMenuDrawingArea.topLeft())), 0);
        QCOMPARE(qGray(mask->pixel(kMenuDrawingArea.right() + 1, kMenuDrawingArea.top())), 255);
    }

    void wizardPipelineRunsUnderTheShippedNames() {
        QTemporaryDir dir;
        writeWizardInputs(dir.path());
        // QFile::copy carries the permissions over, so the copies can be run although their names
        // now end in .exe.
        for (const char* tool : {"bmconv", "genaif", "makesis"})
            QVERIFY(QFile::copy(QStringLiteral(SDK_TOOLS_DIR "/") + tool,
                                dir.filePath(QString::fromLatin1(tool) + ".exe")));
        // The order is that of the build: bmconv makes the icon.mbm that icon.aifb names, and
        // genaif makes the Abc.aif that icon.pkg installs. Each stage fails if the one before it
        // left nothing.
        const struct {
            const char* program;
            QStringList args;
            const char* output;
        } kStages[] = {
            {"bmconv.exe", kWizardBmconvArgs, "icon.mbm"},
            {"genaif.exe",
             {"-u", "0x101F7BF1", dir.filePath("icon.aifb"), dir.filePath("Abc.aif")},
             "Abc.aif"},
            {"makesis.exe", {dir.filePath("icon.pkg"), dir.filePath("Abc.sis")}, "Abc.sis"},
        };
        for (const auto& stage : kStages) {
            const Result r = test::runTool(dir.filePath(QString::fromLatin1(stage.program)),
                                           stage.args, dir.path());
            QVERIFY2(r.exitCode == 0, qPrintable(r.error));
            QVERIFY2(QFile::exists(dir.filePath(stage.output)), stage.output);
        }
        const QByteArray sis = readFile(dir.filePath("Abc.sis"));
        const QByteArray aif = readFile(dir.filePath("Abc.aif"));
        // The word at 80 is the total size of the files to install before compression. Here that
        // is the AIF alone, which shows that makesis packed the one genaif had just made.
        QCOMPARE(u32(sis, 80), std::uint32_t(aif.size()));
    }

    void bmconvReadsDepthPrefixes_data() {
        QTest::addColumn<QString>("arg"); // %D stands for the folder's absolute path
        QTest::addColumn<int>("bpp");
        QTest::addColumn<int>("colour");
        // Without a prefix the bitmap is stored as 2-bit grey, which is also what a path starting
        // with a slash must get when no depth follows that slash.
        QTest::newRow("no prefix") << "in.bmp" << 2 << 0;
        QTest::newRow("absolute path without prefix") << "%D/in.bmp" << 2 << 0;
        // The prefix runs straight into the path's own slash, as in /c24/folder/in.bmp. The parser
        // must end the depth there and keep the slash as part of the name.
        QTest::newRow("prefix before an absolute path") << "/c24%D/in.bmp" << 24 << 1;
        QTest::newRow("dash for slash") << "-c8in.bmp" << 8 << 1;
        QTest::newRow("longest prefix wins") << "/c16in.bmp" << 16 << 1;
        QTest::newRow("grey") << "/4in.bmp" << 4 << 0;
        QTest::newRow("upper case") << "/C4in.bmp" << 4 << 1;
    }
    void bmconvReadsDepthPrefixes() {
        QFETCH(QString, arg);
        QFETCH(int, bpp);
        QFETCH(int, colour);
        QTemporaryDir dir;
        QImage image(2, 2, QImage::Format_RGB888);
        image.fill(Qt::gray);
        writeFile(dir.filePath("in.bmp"), bmpOf(image));
        const Result r = runTool("bmconv", {"x.mbm", arg.replace("%D", dir.path())}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray mbm = readFile(dir.filePath("x.mbm"));
        // The first record starts at 20; its bits per pixel lie 24 bytes into it and its colour
        // flag 28.
        QCOMPARE(int(u32(mbm, 20 + 24)), bpp);
        QCOMPARE(int(u32(mbm, 20 + 28)), colour);
    }

    void bmconvTwipsFollowTheResolution() {
        QTemporaryDir dir;
        QImage image(42, 29, QImage::Format_RGB888);
        image.fill(Qt::white);
        QByteArray at200Dpi = bmpOf(image);
        // Bytes 38 and 42 of a BMP hold the horizontal and vertical resolution. 200 dpi / 0.0254
        // is 7874 pixels a metre.
        LeWriter(at200Dpi).patch32(38, 7874);
        LeWriter(at200Dpi).patch32(42, 7874);
        writeFile(dir.filePath("a.bmp"), at200Dpi);
        // handMadeBmp writes a resolution of 0, the second case of this test.
        writeFile(dir.filePath("b.bmp"), handMadeBmp(3, 2, 4, {0}, {0, 0, 0, 0, 0, 0}));
        const Result r = runTool("bmconv", {"x.mbm", "a.bmp", "b.bmp"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray mbm = readFile(dir.filePath("x.mbm"));
        QCOMPARE(u32(mbm, 20 + 16), 30u); // 42 * 1440000 / 254 / 7874, truncated
        // 29 * 1440000 / 254 = 164409, and / 7874 = 20.88. Rounding would give 21, so this value
        // tells truncation from rounding.
        QCOMPARE(u32(mbm, 20 + 20), 20u);
        // The trailer holds the count at 0, the first bitmap's offset at 4 and the second's at 8.
        const std::uint32_t second = u32(mbm, u32(mbm, 16) + 8);
        QCOMPARE(u32(mbm, second + 16), 0u); // no resolution
        QCOMPARE(u32(mbm, second + 20), 0u);
    }

    void bmconvReadsEveryBmpDepth_data() {
        QTest::addColumn<QByteArray>("bmp");
        QTest::addColumn<QList<QRgb>>("colours"); // the pixels, row by row
        const QList<QRgb> two = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
        const QList<QRgb> sixteen = {qRgb(0x12, 0x34, 0x56), qRgb(0xAB, 0xCD, 0xEF),
                                     qRgb(0, 0x80, 0), qRgb(0xFF, 0, 0xFF)};
        QImage mono(3, 2, QImage::Format_Mono);
        mono.setColorTable(two);
        mono.fill(0);
        // Two white pixels in different rows and columns, so that rows read in the wrong order or
        // bits read from the wrong end change the result.
        mono.setPixel(1, 0, 1);
        mono.setPixel(2, 1, 1);
        QTest::newRow("1 bit") << bmpOf(mono)
                               << QList<QRgb>{two[0], two[1], two[0], two[0], two[0], two[1]};
        QTest::newRow("4 bit") << handMadeBmp(3, 2, 4, sixteen, {0, 1, 2, 3, 2, 1})
                               << QList<QRgb>{sixteen[0], sixteen[1], sixteen[2],
                                              sixteen[3], sixteen[2], sixteen[1]};
        QImage indexed(3, 2, QImage::Format_Indexed8);
        indexed.setColorTable(sixteen);
        // The indexes run 0, 3, 2 in the top row and 1, 0, 3 in the bottom row, which gives the
        // colours listed below in that order.
        for (int i = 0; i < 6; ++i)
            indexed.setPixel(i % 3, i / 3, (i * 3) % 4);
        QTest::newRow("8 bit") << bmpOf(indexed) << QList<QRgb>{sixteen[0], sixteen[3], sixteen[2],
                                                                sixteen[1], sixteen[0], sixteen[3]};
        QImage rgb(3, 2, QImage::Format_RGB888);
        for (int i = 0; i < 6; ++i)
            rgb.setPixel(i % 3, i / 3, sixteen[i % 4]);
        QTest::newRow("24 bit") << bmpOf(rgb) << QList<QRgb>{sixteen[0], sixteen[1], sixteen[2],
                                                             sixteen[3], sixteen[0], sixteen[1]};
        QList<unsigned> words;
        // Starts one colour later than the 24-bit row, giving 1, 2, 3, 0, 1, 2. The mask clears
        // the fourth byte of each pixel, which carries no colour.
        for (int i = 0; i < 6; ++i)
            words.append(sixteen[(i + 1) % 4] & 0xFFFFFF);
        QTest::newRow("32 bit") << handMadeBmp(3, 2, 32, {}, words)
                                << QList<QRgb>{sixteen[1], sixteen[2], sixteen[3],
                                               sixteen[0], sixteen[1], sixteen[2]};
    }
    void bmconvReadsEveryBmpDepth() {
        QFETCH(QByteArray, bmp);
        QFETCH(QList<QRgb>, colours);
        QTemporaryDir dir;
        writeFile(dir.filePath("in.bmp"), bmp);
        // 24-bit colour keeps all eight bits of each channel, so the pixels can be compared
        // exactly. None of the colours in the rows is the grey 808080, which bmconv stores as
        // 7F7F7F.
        const Result r = runTool("bmconv", {"x.mbm", "-c24in.bmp"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray mbm = readFile(dir.filePath("x.mbm"));
        const auto file = parseMbm(mbm);
        QVERIFY(file);
        const auto decoded = decodeBitmap(file->bitmaps.first());
        QVERIFY(decoded);
        const QImage& image = *decoded;
        QCOMPARE(image.size(), QSize(3, 2));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(image.pixel(i % 3, i / 3), colours[i] | 0xFF000000);
    }

    void roundTripThroughUnpack_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("bmpBits");
        for (const char* name : {"1", "2", "4", "8", "c4", "c8", "c12", "c16", "c24"}) {
            // Unpacking gives a 24-bit BMP for a colour depth and an 8-bit one for grey, whatever
            // the number of bits in the MBM.
            const int bits = name[0] == 'c' ? 24 : 8;
            // This row and the next carry the same data. What sets them apart is the tag, which
            // the test reads to decide whether to pass -n, so the word "uncompressed" must stay at
            // its end.
            QTest::addRow("/%s", name) << QStringLiteral("/%1").arg(name) << bits;
            QTest::addRow("/%s uncompressed", name) << QStringLiteral("/%1").arg(name) << bits;
        }
    }
    void roundTripThroughUnpack() {
        QFETCH(QString, option);
        QFETCH(int, bmpBits);
        const bool uncompressed = QString(QTest::currentDataTag()).endsWith("uncompressed");
        QTemporaryDir dir;
        QImage image(7, 3, QImage::Format_RGB888);
        const QRgb colours[] = {qRgb(0, 0, 0),     qRgb(255, 255, 255),    qRgb(128, 128, 128),
                                qRgb(200, 30, 90), qRgb(0x33, 0x66, 0x99), qRgb(10, 250, 10)};
        // Each colour covers two pixels in reading order, and as a row has 7 pixels the pairs run
        // across the row ends. The rows therefore differ and hold both runs and single pixels.
        for (int i = 0; i < 21; ++i)
            image.setPixel(i % 7, i / 7, colours[(i / 2) % 6]);
        writeFile(dir.filePath("in.bmp"), bmpOf(image));
        const QStringList flags = uncompressed ? QStringList{"-n"} : QStringList{};
        // The first conversion may lose colours, but the second starts from colours the depth can
        // hold and must lose nothing. BMP to a.mbm to out.bmp to b.mbm therefore has to end with b
        // equal to a, including the twips, so the unpacked BMP must carry a fitting resolution.
        Result r = runTool("bmconv", flags + QStringList{"a.mbm", option + "in.bmp"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        r = runTool("bmconv", {"-u", "a.mbm", "out.bmp"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray bmp = readFile(dir.filePath("out.bmp"));
        // Bytes 28 and 29 of a BMP hold its bits per pixel.
        QCOMPARE(int(u16(bmp, 28)), bmpBits);
        r = runTool("bmconv", flags + QStringList{"b.mbm", option + "out.bmp"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray a = readFile(dir.filePath("a.mbm")), b = readFile(dir.filePath("b.mbm"));
        // Two files that could not be read would both be empty and compare equal; a file longer
        // than its 20-byte header and one 40-byte record header rules that out.
        QVERIFY2(a.size() > 20 + 40, "the first MBM holds a record");
        if (uncompressed)
            QCOMPARE(u32(a, 20 + 36), 0u);
        QCOMPARE(b.toHex(), a.toHex());
    }

    void genaifBuildsTheWizardsAif_data() {
        QTest::addColumn<bool>("unicode");
        QTest::newRow("Symbian 6, -u") << true;
        QTest::newRow("EPOC release 5") << false;
    }
    void genaifBuildsTheWizardsAif() {
        QFETCH(bool, unicode);
        QTemporaryDir dir;
        writeWizardInputs(dir.path());
        Result r = runTool("bmconv", kWizardBmconvArgs, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QStringList uid = {"0x101F7BF1"};
        // Without -u the AIF is written in the form of EPOC release 5. It differs in the second
        // UID and in the length byte of the captions; the rest of the layout is checked by the
        // same code.
        r = runTool("genaif",
                    (unicode ? QStringList{"-u"} : QStringList{}) + uid +
                        QStringList{dir.filePath("icon.aifb"), dir.filePath("Abc.aif")},
                    dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray mbm = readFile(dir.filePath("icon.mbm"));
        const QByteArray aif = readFile(dir.filePath("Abc.aif"));
        const std::uint32_t uid2 = unicode ? 0x10003A38 : 0x1000006A;

        QCOMPARE(aif.first(12).toHex(),
                 QByteArray(unicode ? "37000010383a0010f17b1f10" : "370000106a000010f17b1f10"));
        // The fourth word is a checksum over the three UIDs, so it changes with -u as well as with
        // the program's UID.
        QCOMPARE(u32(aif, 12), uidChecksum(0x10000037, uid2, kAppUid));
        // The bitmap records are copied from 20 up to the MBM's trailer and stay at the same
        // offsets. The captions then take the trailer's place at t, and the MBM's own offsets can
        // be used to predict those in the AIF.
        const std::uint32_t t = u32(mbm, 16);
        QCOMPARE(aif.mid(20, t - 20).toHex(), mbm.mid(20, t - 20).toHex());
        // The length byte holds four times the number of characters, plus 2 without -u: "Abc"
        // gives 12 or 14.
        const char length = unicode ? 0x0C : 0x0E;
        QCOMPARE(aif.mid(t, 8), QByteArray(1, length) + "Abc" + QByteArray(1, length) + "Abc");
        const std::uint32_t root = u32(aif, 16);
        // Two captions of a length byte and three letters take 8 bytes, so the root begins right
        // after them.
        QCOMPARE(root, t + 8);
        QByteArray expectedRoot;
        LeWriter w(expectedRoot);
        // The counts are stored doubled: 4 stands for two captions here and for two icons below.
        // Each caption entry is its offset and then its language code.
        w.u8(4);
        w.u32(t);
        w.u16(1); // ELangEnglish
        w.u32(t + 4);
        w.u16(3); // ELangGerman
        w.u8(4);
        // Just the icons are listed, each with its record's offset and its width. In the MBM's
        // trailer the first icon is at +4 and the second at +12, since the mask's offset lies
        // between them.
        w.u32(u32(mbm, t + 4));
        w.u16(42);
        w.u32(u32(mbm, t + 12));
        w.u16(44);
        // The capability block: version 1, embeddability, newfile, hidden.
        w.bytes(QByteArray::fromHex("01000000"
                                    "00000000"
                                    "01000000"
                                    "00000000"));
        QCOMPARE(aif.mid(root).toHex(), expectedRoot.toHex());
    }

    // Hand-checked against the rules of the SDK's bmconv: a 5 x 3 BMP at 96 dpi whose rows
    // alternate red and the Windows grey 808080.
    void bmconvWritesTheSdksBytes() {
        QTemporaryDir dir;
        QByteArray bmp;
        LeWriter w(bmp);
        w.bytes("BM");
        // Five pixels of 3 bytes are 15, padded to 16 a row; 54 is 14 + 40 bytes of headers
        // without a palette.
        w.u32(54 + 16 * 3);
        w.u32(0);
        w.u32(54);
        w.u32(40);
        w.u32(5);
        w.u32(3);
        w.u16(1);
        w.u16(24);
        w.u32(0);
        w.u32(16 * 3);
        w.u32(3780);
        w.u32(3780);
        w.u32(0);
        w.u32(0);
        // Each row is red, grey, red, grey, red in the order blue, green, red, followed by one
        // zero byte of padding. All three rows are equal, so the order of storage plays no part in
        // the expected bytes.
        for (int y = 0; y < 3; ++y)
            w.bytes(QByteArray::fromHex("0000ff8080800000ff8080800000ff00"));
        writeFile(dir.filePath("a.bmp"), bmp);
        const Result r =
            runTool("bmconv", {"x.mbm", "/c24a.bmp", "/4a.bmp", "/c4a.bmp"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        // The records take 40 + 63 = 103, 40 + 12 = 52 and again 52 bytes. They start at 20, 123
        // (7b) and 175 (af), and the trailer at 227 (e3), the last word of the header. A change in
        // the length of one record moves all later offsets.
        const QByteArray expected = QByteArray::fromHex(
            "37000010420000100000000039643947e3000000"
            // 24 bits: twips 5 * 1440000 / 254 / 3780 = 7 and 4; 808080 stored as 7F7F7F. Each
            // row is a literal of 2 pixels (its first test finds the fourth group equal to the
            // second), one of 3 (the first two padding groups are equal) and a run of 3 padding
            // groups of ones; 63 of 72 bytes, just 7/8.
            "67000000280000000500000003000000070000000400000018000000010000000000000004000000"
            "fe0000ff7f7f7ffd0000ff7f7f7f0000ff02ffffff"
            "fe0000ff7f7f7ffd0000ff7f7f7f0000ff02ffffff"
            "fe0000ff7f7f7ffd0000ff7f7f7f0000ff02ffffff"
            // 4-bit grey: red is level 3, 7F7F7F level 7, unused bits ones; byte RLE would not
            // save a quarter, so the record stays raw.
            "34000000280000000500000003000000070000000400000004000000000000000000000000000000"
            "7373f3ff7373f3ff7373f3ff"
            // 4-bit colour: red is FF0000 (5), 7F7F7F falls in the cell matched to 555555 (1).
            "34000000280000000500000003000000070000000400000004000000010000000000000000000000"
            "1515f5ff1515f5ff1515f5ff"
            "0300000014000000"
            "7b000000"
            "af000000");
        QCOMPARE(readFile(dir.filePath("x.mbm")).toHex(), expected.toHex());
    }

    // Every depth option, at widths whose rows need padding of every length, in pictures that
    // pack well, badly and not at all: bmconv reads the rows in pieces and stores what the
    // rules give for the whole padded buffer (checked byte for byte in tst_sdk_format).
    void bmconvStoresEveryDepthAsTheRulesGive_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("picture");
        // Seven widths with three pictures make 21 rows, and each row goes through all nine depths
        // in a single run of bmconv.
        for (const int width : {1, 2, 3, 5, 8, 13, 42})
            for (const char* picture : {"white", "stripes", "noise"})
                QTest::addRow("%d pixels wide, %s", width, picture) << width << QString(picture);
    }
    void bmconvStoresEveryDepthAsTheRulesGive() {
        QFETCH(int, width);
        QFETCH(QString, picture);
        QTemporaryDir dir;
        QImage image(width, 9, QImage::Format_RGB32);
        // A fixed seed gives the same pixels in each run, so a failure can be repeated. The
        // unsigned arithmetic wraps at 32 bits, which the generator needs.
        std::uint32_t noise = 12345;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < width; ++x) {
                noise = noise * 1103515245 + 12345;
                // Stripes two pixels wide that move on by one colour every four rows: at x = 2, y
                // = 0 the index is 1, and at x = 2, y = 4 it is 2. Noise drops the generator's
                // lowest 8 bits, which repeat soonest.
                const QRgb stripe[] = {qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(0, 0, 200)};
                image.setPixel(x, y,
                               picture == "white"     ? qRgb(255, 255, 255)
                               : picture == "stripes" ? stripe[(x / 2 + y / 4) % 3]
                                                      : QRgb(noise >> 8) | 0xFF000000);
            }
        }
        writeFile(dir.filePath("in.bmp"), bmpOf(image));
        const QStringList depths = {"1", "2", "4", "8", "c4", "c8", "c12", "c16", "c24"};
        QStringList args = {"x.mbm"};
        for (const QString& d : depths)
            args.append("/" + d + "in.bmp");
        const Result r = runTool("bmconv", args, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray mbm = readFile(dir.filePath("x.mbm"));
        const auto file = parseMbm(mbm);
        QVERIFY2(file && file->bitmaps.size() == depths.size(), "bmconv wrote no whole MBM");
        for (qsizetype i = 0; i < depths.size(); ++i) {
            // The expected data comes from the library's own functions, applied to the whole image
            // at once. The comparison therefore tests how the tool reads and packs in pieces, not
            // the encoding rules themselves.
            const Depth depth = *depthFromName(depths[i]);
            const QByteArray raw = encodePixels(image, depth);
            // compressedForm gives nothing when packing does not pay. The record must then hold
            // the raw bytes and say NoCompression, so both the code and the data depend on this
            // result.
            const auto packed = compressedForm(raw, compressionFor(depth.bpp));
            const MbmBitmap& bitmap = file->bitmaps[i];
            QCOMPARE(int(bitmap.compression),
                     int(packed ? compressionFor(depth.bpp) : NoCompression));
            QVERIFY2(bitmap.data == (packed ? *packed : raw), qPrintable(depths[i]));
        }
    }

    void bmconvTakesTheSdksCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<FileMap>("files");     // written before the run, beside a.bmp
        QTest::addColumn<QString>("mbm");       // the MBM that must appear
        QTest::addColumn<int>("compression");   // of its first record
        QTest::addColumn<int>("verboseLines");  // on standard output
        QTest::addColumn<QByteArray>("header"); // hdr/icons.mbg, when one is written
        // The enum is named after the header file, Icons. Each entry adds a BMP's name without
        // prefix and extension, the first letter in upper case and the rest in lower: a.bmp
        // becomes A and Menu_Icon.bmp becomes Menu_icon.
        const QByteArray header = "// Icons.MBG\r\n"
                                  "// Generated by bmconv\r\n"
                                  "//\r\n"
                                  "\r\n"
                                  "enum TMbmIcons\r\n"
                                  "\t{\r\n"
                                  "\tEMbmIconsA,\r\n"
                                  "\tEMbmIconsMenu_icon\r\n"
                                  "\t};\r\n";
        // -N turns compression off, so the record's code is 0, and -v prints one line for the
        // single bitmap. The command-file row has two bitmaps and expects two lines.
        QTest::newRow("options in any order, - or /, any case")
            << QStringList{"-v", "/Q", "-N", "out/x.mbm", "a.bmp"} << FileMap{} << "out/x.mbm" << 0
            << 1 << QByteArray();
        QTest::newRow("header file")
            << QStringList{"/hhdr/Icons.MBG", "out/icons.mbm", "/c12a.bmp", "/2Menu_Icon.bmp"}
            << FileMap{} << "out/icons.mbm" << 2 << 0 << header;
        // The path goes up and back into w, the name that the test gives its folder, so the two
        // must match. OUT, HDR and the BMP names differ in case from what is on the disk and must
        // still lead to the existing files.
        QTest::newRow("backslashes and names in another case")
            << QStringList{"-hHDR\\Icons.MBG", "..\\w\\OUT\\Icons.mbm", "/c12A.BMP",
                           "/2menu_icon.BMP"}
            << FileMap{} << "out/Icons.mbm" << 2 << 0 << header;
        // A single argument is read as a command file. Its arguments may be split by spaces or
        // line ends, start with blanks and stand in quotes, and the quoted one must still be read
        // as a depth prefix with a name.
        QTest::newRow("command file, several arguments to a line")
            << QStringList{"cmds.txt"}
            << FileMap{{"cmds.txt", "/q /v\r\n-hhdr\\Icons.MBG\r\n  out\\icons.mbm /c12a.bmp\r\n"
                                    "\"/2Menu_Icon.bmp\"\r\n"}}
            << "out/icons.mbm" << 2 << 2 << header;
        QTest::newRow("an absolute MBM path is no option")
            << QStringList{"%D/out/x.mbm", "a.bmp"} << FileMap{} << "out/x.mbm" << 1 << 0
            << QByteArray();
    }
    void bmconvTakesTheSdksCommandLine() {
        QFETCH(QStringList, args);
        QFETCH(FileMap, files);
        QFETCH(QString, mbm);
        QFETCH(int, compression);
        QFETCH(int, verboseLines);
        QFETCH(QByteArray, header);
        QTemporaryDir root;
        const QString dir = root.filePath("w");
        // The folder lies one level below the temporary root so that a path with .. stays inside
        // what is deleted at the end.
        QVERIFY(QDir().mkpath(dir + "/out") && QDir().mkpath(dir + "/hdr"));
        QImage image(16, 4, QImage::Format_RGB888);
        // One plain colour packs well at any depth, so an uncompressed record in the result can
        // come from -n alone.
        image.fill(Qt::black);
        writeFile(dir + "/a.bmp", bmpOf(image));
        writeFile(dir + "/Menu_Icon.bmp", bmpOf(menuIcon()));
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            writeFile(dir + "/" + it.key(), it.value());
        // Taken after the inputs are written. Proper outputs go to out and hdr, whose contents are
        // not listed, so the listing must come out unchanged.
        const QStringList before = listing(dir);
        for (QString& arg : args)
            arg.replace("%D", dir);

        const Result r = runTool("bmconv", args, dir);
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray out = readFile(dir + "/" + mbm);
        // Checked first, because reading fields from a missing file would report marker values
        // instead of the real cause.
        QVERIFY2(!out.isEmpty(), qPrintable(mbm + " was not written"));
        QCOMPARE(int(u32(out, 20 + 36)), compression);
        QCOMPARE(r.output.count('\n'), verboseLines);
        // When no header is expected the column is empty, and a header file that does not exist
        // reads as empty too. The same comparison thus covers both cases.
        QCOMPARE(readFile(dir + "/hdr/Icons.MBG"), header);
        QCOMPARE(listing(dir), before); // nothing named with backslashes beside the inputs
    }

    // The tools' own limit, 8192 x 8192, beyond what Qt decodes by default.
    void bmconvHandlesTheLargestBitmap() {
        QTemporaryDir dir;
        // One bit a pixel gives 1024 bytes a row, already a multiple of 4, so no padding is needed
        // and the BMP stays at about 8 MB.
        constexpr int kSide = 8192, kStride = kSide / 8;
        QByteArray bmp;
        LeWriter w(bmp);
        w.bytes("BM");
        // 62 is 14 + 40 bytes of headers and 8 for the two palette entries, black and white.
        w.u32(62 + kStride * kSide);
        w.u32(0);
        w.u32(62);
        w.u32(40);
        w.u32(kSide);
        w.u32(kSide);
        w.u16(1);
        w.u16(1);
        w.u32(0);
        w.u32(kStride * kSide);
        w.u32(3780);
        w.u32(3780);
        w.u32(2);
        w.u32(0);
        w.u32(0x000000);
        w.u32(0xFFFFFF);
        // Stored bottom up: the top row is white, every other row alternates 4 black, 4 white.
        const QByteArray pattern = QByteArray("\x0f").repeated(kStride);
        // One row fewer than the height, since the row written after the loop is the white one at
        // the top. In the byte 0F the four high bits are the left pixels, index 0 and so black.
        for (int y = 0; y < kSide - 1; ++y)
            w.bytes(pattern);
        w.bytes(QByteArray(kStride, '\xff'));
        writeFile(dir.filePath("big.bmp"), bmp);
        Result r = runTool("bmconv", {"big.mbm", "/1big.bmp"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray mbm = readFile(dir.filePath("big.mbm"));
        QCOMPARE(u32(mbm, 20 + 8), std::uint32_t(kSide));
        QCOMPARE(u32(mbm, 20 + 12), std::uint32_t(kSide));
        r = runTool("bmconv", {"-u", "big.mbm", "back.bmp"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray back = readFile(dir.filePath("back.bmp"));
        // In a BMP the width is at 18, the height at 22 and the offset of the pixels at 10.
        QCOMPARE(u32(back, 18), std::uint32_t(kSide));
        QCOMPARE(u32(back, 22), std::uint32_t(kSide));
        QCOMPARE(int(u16(back, 28)), 8);
        const std::uint32_t dataAt = u32(back, 10);
        // One byte a pixel now: the bottom row comes first with four black, four white and the
        // next black one. The last four bytes of the file belong to the top row and are white.
        // Together they show that the rows were not turned over.
        QCOMPARE(back.mid(dataAt, 9).toHex(), QByteArray("00000000ffffffff00"));
        QCOMPARE(back.mid(back.size() - 4, 4).toHex(), QByteArray("ffffffff"));
    }

    // genaif reads its UID as makesis reads one: hexadecimal after 0x, else decimal.
    void genaifTakesHexadecimalAndDecimalUids_data() {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<quint32>("value");
        // All three spellings mean 12345, which is 0x3039. The largest decimal fills 32 bits; one
        // more is refused in toolsRefuseBadInput.
        QTest::newRow("hexadecimal") << "0x3039" << quint32(0x3039);
        QTest::newRow("decimal") << "12345" << quint32(0x3039);
        QTest::newRow("upper-case 0X with leading zeros") << "0X00003039" << quint32(0x3039);
        QTest::newRow("the largest decimal") << "4294967295" << quint32(0xFFFFFFFF);
    }
    void genaifTakesHexadecimalAndDecimalUids() {
        QFETCH(QString, uid);
        QFETCH(quint32, value);
        QTemporaryDir dir;
        writeFile(dir.filePath("icon.mbm"), iconPairMbm());
        writeFile(dir.filePath("spec.aifb"), "mbmfile=icon.mbm\r\nELangEnglish=Abc\r\n");
        const Result r = runTool("genaif", {"-u", uid, "spec.aifb", "x.aif"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray aif = readFile(dir.filePath("x.aif"));
        // The program's UID is the third word of the AIF, and the checksum after it must be made
        // from the parsed number.
        QCOMPARE(u32(aif, 8), value);
        QCOMPARE(u32(aif, 12), uidChecksum(0x10000037, 0x10003A38, value));
    }

    // The phone reads a caption as Latin-1: one written in UTF-8 is stored as Latin-1, its
    // length counted in characters; one in Latin-1 stays as it is.
    void genaifStoresCaptionsAsLatin1_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("UTF-8") << QByteArray("Mon Jeu \xC3\xA9") << QByteArray("Mon Jeu \xE9");
        QTest::newRow("Latin-1") << QByteArray("Mon Jeu \xE9") << QByteArray("Mon Jeu \xE9");
        // 126 bytes as written, but 63 characters, the longest caption accepted. Its length byte
        // is 4 * 63 + 2 = 254; with 64 characters it would no longer fit in one byte.
        QTest::newRow("63 characters of UTF-8")
            << QByteArray("\xC3\xA9").repeated(63) << QByteArray("\xE9").repeated(63);
        // The first two bytes form a character in UTF-8, but the third starts one that is not
        // finished. The whole caption is then taken as Latin-1 and all three bytes are kept.
        QTest::newRow("not UTF-8 although it begins so")
            << QByteArray("\xC3\xA9\xE9") << QByteArray("\xC3\xA9\xE9");
    }
    void genaifStoresCaptionsAsLatin1() {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, stored);
        QTemporaryDir dir;
        const QByteArray mbm = iconPairMbm();
        writeFile(dir.filePath("icon.mbm"), mbm);
        writeFile(dir.filePath("spec.aifb"), "mbmfile=icon.mbm\r\nELangFrench=" + written + "\r\n");
        // Without -u, so the length byte has the 2 added.
        const Result r = runTool("genaif", {"0x1", "spec.aifb", "x.aif"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray aif = readFile(dir.filePath("x.aif"));
        // The captions begin where the MBM's trailer was, as in genaifBuildsTheWizardsAif.
        const std::uint32_t t = u32(mbm, 16);
        // The nine characters of "Mon Jeu \xE9" give 4 * 9 + 2 = 38, whether they were written in
        // nine bytes or in ten.
        QCOMPARE(aif.mid(t, 1 + stored.size()).toHex(),
                 (char(4 * stored.size() + 2) + stored).toHex());
    }

    void genaifTakesEveryLanguage_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("code");
        QTest::newRow("ELangTest") << "ELangTest" << 0;
        QTest::newRow("ELangThai") << "ELangThai" << 33;
        QTest::newRow("ELangAfrikaans") << "ELangAfrikaans" << 34;
        QTest::newRow("ELangCatalan") << "ELangCatalan" << 44;
        QTest::newRow("ELangSouthAfricanEnglish") << "ELangSouthAfricanEnglish" << 48;
        QTest::newRow("ELangFinlandSwedish") << "ELangFinlandSwedish" << 85;
        QTest::newRow("ELangTamil") << "ELangTamil" << 87;
        QTest::newRow("ELangUrdu") << "ELangUrdu" << 94;
        QTest::newRow("ELangVietnamese") << "ELangVietnamese" << 96;
        // Keywords are matched without regard to case, so this must give the code of ELangZulu.
        QTest::newRow("elangzulu, any case") << "elangzulu" << 98;
    }
    void genaifTakesEveryLanguage() {
        QFETCH(QString, keyword);
        QFETCH(int, code);
        QTemporaryDir root;
        const QString dir = root.filePath("work");
        // The spec and the MBM are in sibling folders, which makes both the mbmfile value and the
        // output path go through .. with backslashes.
        QVERIFY(QDir().mkpath(dir) && QDir().mkpath(root.filePath("data")));
        QImage image(4, 4, QImage::Format_RGB888);
        image.fill(Qt::white);
        const QByteArray record = makeRecord({image, 60, 60, Depth{2, false}}, true);
        const QByteArray mbm = makeMbm({record, record});
        writeFile(root.filePath("data/icon.mbm"), mbm);
        // The name differs from the file on the disk in the case of both folder and file. The
        // three settings differ from the wizard's, so that a default used in place of a value read
        // would be seen.
        writeFile(dir + "/spec.aifb", crlf({"mbmfile=..\\Data\\Icon.MBM", keyword + "=Caption",
                                            "hidden=1", "embeddability=2", "newfile=0"}));
        const Result r = runTool("genaif", {"-u", "0x1", "spec.aifb", "..\\data\\x.aif"}, dir);
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray aif = readFile(root.filePath("data/x.aif"));
        const std::uint32_t t = u32(mbm, 16), root16 = u32(aif, 16);
        // With -u the length byte is 4 * 7 = 28, or 1C. The string is split in two because the C
        // and a of "Caption" are hexadecimal digits and would otherwise be read as part of the
        // escape.
        QCOMPARE(aif.mid(t, 8), "\x1c"
                                "Caption");
        QByteArray expectedRoot;
        LeWriter w(expectedRoot);
        // One caption and one icon, each counted as 2. The icon's entry holds 20, the offset of
        // the first record in the file, and its width of 4.
        w.u8(2);
        w.u32(t);
        w.u16(code);
        w.u8(2);
        w.u32(20);
        w.u16(4);
        // Version 1, then embeddability 2, newfile 0 and hidden 1. The order is not that of the
        // lines in the spec file.
        w.bytes(QByteArray::fromHex("01000000"
                                    "02000000"
                                    "00000000"
                                    "01000000"));
        QCOMPARE(aif.mid(root16).toHex(), expectedRoot.toHex());
    }

    void toolsKeepTheOldFileOnAFullDisk_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("args"); // %O stands for the output's path
        QTest::newRow("bmconv") << "bmconv" << QStringList{"%O", "/c12menui.bmp", "/2menum.bmp"};
        QTest::newRow("bmconv header")
            << "bmconv" << QStringList{"/h%O", "icon.mbm", "/c12menui.bmp"};
        QTest::newRow("bmconv -u") << "bmconv" << QStringList{"-u", "icon.mbm", "%O"};
        QTest::newRow("genaif") << "genaif" << QStringList{"-u", "0x1", "icon.aifb", "%O"};
    }
    void toolsKeepTheOldFileOnAFullDisk() {
        QFETCH(QString, tool);
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        writeWizardInputs(dir.path());
        // The MBM must exist before the disk is filled, since two of the tools read it and the
        // header row would replace it.
        QVERIFY2(runTool("bmconv", kWizardBmconvArgs, dir.path()).exitCode == 0, "icon.mbm");
        test::FullDisk disk;
        // Where no full disk can be set up the row is skipped with the reason and does not count
        // as a failure.
        if (!disk.ready())
            QSKIP(qPrintable(disk.whyNot()));
        const QString output = disk.filePath("out.bin");
        const QByteArray old(3000, 'o');
        // The old file is put there before the disk is filled. It has to survive byte for byte, so
        // a tool may not empty or remove it before the new one is complete.
        QVERIFY(disk.prepareOldFile(output, old));
        for (QString& arg : args)
            arg.replace("%O", output);
        disk.fill();
        const QByteArray mbmBefore = readFile(dir.filePath("icon.mbm"));
        const QStringList before = listing(dir.path());
        const Result r = runTool(tool, args, dir.path());
        // Comes before the checks, because a failing one leaves the function at once and the
        // reading below should not happen under the limit.
        disk.release();
        QCOMPARE(r.exitCode, 1);
        // Without a tmpfs the file size limit stops every write, the MBM beside the header's too.
        const QString named = disk.isTmpfs() ? output : QString();
        QVERIFY2(r.error.contains(named + ": cannot write: ") && r.error.count('\n') == 1,
                 qPrintable(r.error));
        if (disk.isTmpfs())
            QVERIFY2(r.error.contains("the disk is full"), qPrintable(r.error));
        QCOMPARE(readFile(output), old);
        // The header row also writes icon.mbm, on a disk that is not full. It must stay as it was
        // too: when one output fails, the other may not be replaced.
        QCOMPARE(readFile(dir.filePath("icon.mbm")), mbmBefore);
        QCOMPARE(listing(dir.path()), before);
        // No half-written temporary file may remain beside the output, nor, by the check before
        // this one, in the working folder.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList{"out.bin"});
    }

    void bmconvAndGenaifPrintTheirVersion_data() {
        QTest::addColumn<QString>("tool");
        QTest::newRow("bmconv") << "bmconv";
        QTest::newRow("genaif") << "genaif";
    }
    void bmconvAndGenaifPrintTheirVersion() {
        QFETCH(QString, tool);
        const Result r = runTool(tool, {"--version"}, QDir::currentPath());
        QCOMPARE(r.exitCode, 0);
        const QByteArray& out = r.output;
        // The program's name and three numbers separated by dots, with no other text before them,
        // followed by a line end.
        QVERIFY2(QRegularExpression("^" + tool + " \\d+\\.\\d+\\.\\d+\n$").match(out).hasMatch(),
                 out.constData());
    }

    void makesisBuildsTheWizardsSis() {
        QTemporaryDir dir;
        writeWizardInputs(dir.path());
        QByteArray aifBytes;
        // Long stretches of one letter make the data compress well, and each seventh byte varies
        // over all byte values, zero included, because the cast keeps the low 8 bits of i.
        for (int i = 0; i < 3000; ++i)
            aifBytes += char(i % 7 == 0 ? i : 'A');
        writeFile(dir.filePath("Abc.aif"), aifBytes);
        const Result r =
            runTool("makesis", {dir.filePath("icon.pkg"), dir.filePath("Abc.sis")}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray sis = readFile(dir.filePath("Abc.sis"));
        QVERIFY(sis.size() > 100);

        // The first word is the UID from the script's header line. The next two are fixed for this
        // kind of SIS file, and the fourth is the checksum over all three.
        QCOMPARE(u32(sis, 0), 0x101F6F88u);
        QCOMPARE(u32(sis, 4), 0x10003A12u);
        QCOMPARE(u32(sis, 8), 0x10000419u);
        QCOMPARE(u32(sis, 12), uidChecksum(0x101F6F88, 0x10003A12, 0x10000419));
        // The CRC at 16 covers the whole file except its own two bytes, so they are cut out before
        // it is computed again. It must therefore be the last thing put into a SIS file.
        QByteArray withoutChecksum = sis;
        withoutChecksum.remove(16, 2);
        QCOMPARE(u16(sis, 16), crc16(withoutChecksum));
        QCOMPARE(u16(sis, 18), 1); // languages
        QCOMPARE(u16(sis, 20), 1); // files
        QCOMPARE(u16(sis, 22), 1); // requisites
        QCOMPARE(u16(sis, 28), 0x21);
        QCOMPARE(u32(sis, 32), 200u);
        QCOMPARE(u16(sis, 36), 1); // UTF-16 strings, compressed
        QCOMPARE(u16(sis, 38), 5); // SISUPGRADE
        QCOMPARE(u32(sis, 80), std::uint32_t(aifBytes.size()));

        // The header points to its lists by offset from the start of the file: languages at 48,
        // files at 52, requisites at 56 and the product's names at 64.
        QCOMPARE(u16(sis, u32(sis, 48)), 3); // GE

        // In a file's record 0 is the word for one source shared by all languages, +4 the kind of
        // file, +12 and +16 the length and offset of the source name, +20 and +24 those of the
        // destination. Then come stored length, data offset and original size.
        const std::uint32_t file = u32(sis, 52);
        QCOMPARE(u32(sis, file), 0u);
        QCOMPARE(u32(sis, file + 4), 0u); // FF
        // The source as the script names it, not the builder's folder.
        QCOMPARE(utf16At(sis, u32(sis, file + 16), u32(sis, file + 12)), QStringLiteral("Abc.aif"));
        QCOMPARE(utf16At(sis, u32(sis, file + 24), u32(sis, file + 20)),
                 QStringLiteral("!:\\system\\apps\\Abc\\Abc.aif"));
        const std::uint32_t stored = u32(sis, file + 28), dataAt = u32(sis, file + 32);
        QCOMPARE(u32(sis, file + 36), std::uint32_t(aifBytes.size()));
        QCOMPARE(u32(sis, file + 40), 0u); // no MIME type
        // The file's data is the last thing in the SIS, so its end must be the end of the file.
        QCOMPARE(qint64(dataAt) + stored, sis.size());
        // Sixteen bytes more than expected, so that data inflating to slightly too much shows up
        // in the comparison and not as a zlib error. uncompress takes the room available in
        // inflatedLength and leaves the real length there, hence the truncate.
        QByteArray inflated(aifBytes.size() + 16, '\0');
        uLongf inflatedLength = uLongf(inflated.size());
        QCOMPARE(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedLength,
                            reinterpret_cast<const Bytef*>(sis.constData() + dataAt), stored),
                 Z_OK);
        inflated.truncate(qsizetype(inflatedLength));
        QVERIFY2(inflated == aifBytes, "the file data inflates to the AIF byte for byte");

        // A requisite is a UID, three version numbers in two words, and then the length and the
        // offset of its name, once for each language.
        const std::uint32_t requisite = u32(sis, 56);
        QCOMPARE(u32(sis, requisite), 0x101F6F88u);
        QCOMPARE(u32(sis, requisite + 4), 0u);
        QCOMPARE(u32(sis, requisite + 8), 0u);
        QCOMPARE(utf16At(sis, u32(sis, requisite + 16), u32(sis, requisite + 12)),
                 QStringLiteral("Series60ProductID"));
        const std::uint32_t name = u32(sis, 64);
        QCOMPARE(utf16At(sis, u32(sis, name + 4), u32(sis, name)), QStringLiteral("Abc Icon"));
    }

    void makesisReadsEveryScriptEncoding_data() {
        QTest::addColumn<QByteArray>("script");
        // The name starts with a letter outside ASCII, the one thing that tells these encodings
        // apart: it takes one byte in Latin-1 and two in UTF-8. A script decoded wrongly gives
        // another name in the SIS.
        const QString text = wizardPkgLines("Abc", "\u00C4bc").join("\r\n") + "\r\n";
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8 with byte order mark") << "\xEF\xBB\xBF" + text.toUtf8();
        // The byte C4 followed by a plain b is not valid UTF-8, and that is how this script can be
        // told from the first one without a byte order mark.
        QTest::newRow("Latin-1, as the wizard writes it") << text.toLatin1();
        QByteArray le("\xFF\xFE"), be("\xFE\xFF");
        for (const QChar c : text) {
            // Both forms are built in one pass: low byte first for little-endian, high byte first
            // for big-endian, each after its own byte order mark.
            le += char(c.unicode() & 0xFF);
            le += char(c.unicode() >> 8);
            be += char(c.unicode() >> 8);
            be += char(c.unicode() & 0xFF);
        }
        QTest::newRow("UTF-16LE") << le;
        QTest::newRow("UTF-16BE") << be;
    }
    void makesisReadsEveryScriptEncoding() {
        QFETCH(QByteArray, script);
        QTemporaryDir dir;
        writeFile(dir.filePath("icon.pkg"), script);
        writeFile(dir.filePath("Abc.aif"), "aif");
        // With no output named, the SIS takes the script's name with the extension .sis.
        const Result r = runTool("makesis", {"icon.pkg"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray sis = readFile(dir.filePath("icon.sis"));
        const std::uint32_t name = u32(sis, 64);
        QCOMPARE(utf16At(sis, u32(sis, name + 4), u32(sis, name)), QStringLiteral("\u00C4bc Icon"));
    }

    void makesisWritesOptionsLanguagesAndFileKinds() {
        QTemporaryDir dir;
        writeFile(dir.filePath("readme.txt"), "Read me");
        writeFile(dir.filePath("run_en.exe"), "English program");
        writeFile(dir.filePath("run_ge.exe"), "German program, longer");
        // Two languages, a requisite that serves as patch target, a text to show, a program with
        // one source for each language and a file without any source. The numbers 2, 3 and 45 are
        // all different, so mixed-up version fields would be noticed.
        writeFile(dir.filePath("p.pkg"),
                  crlf({"&EN,GE", "#{\"Name\",\"Name GE\"},(0x1234),2,3,45,NC,SH,TYPE=SP",
                        "(0x1234),2,0,0,{\"Patched\",\"Gepatcht\"}", "\"readme.txt\"-\"\",FT,TA",
                        "{\"run_en.exe\" \"run_ge.exe\"}-\"!:\\run.exe\",FR,RB,RW",
                        "\"\"-\"c:\\later.dat\",FN"}));
        const Result r = runTool("makesis", {"p.pkg"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        const QByteArray sis = readFile(dir.filePath("p.sis"));
        QCOMPARE(u16(sis, 18), 2);
        QCOMPARE(u16(sis, 20), 3);
        // The wizard's SIS has just the lowest bit set here. The two others come from the options
        // NC and SH.
        QCOMPARE(u16(sis, 36), 0x0001 | 0x0008 | 0x0010);
        QCOMPARE(u16(sis, 38), 4); // SISPATCH
        QCOMPARE(u16(sis, 40), 2);
        QCOMPARE(u16(sis, 42), 3);
        QCOMPARE(u32(sis, 44), 45u);
        // The sizes of both language variants are added up, although a phone installs one of them.
        // The file without a source adds nothing.
        QCOMPARE(u32(sis, 80), 15u + 22); // the text is shown, not installed
        // Languages, and every list per language, in the reverse of the script's order.
        QCOMPARE(u16(sis, u32(sis, 48)), 3);
        QCOMPARE(u16(sis, u32(sis, 48) + 2), 1);

        // Records in the reverse of the script's order: FN, then FR with two sources, then FT.
        qint64 at = u32(sis, 52);
        // Kind 4 is FN, a file that the package does not contain, so its stored length and
        // original size are both 0 and only the destination is filled in.
        QCOMPARE(u32(sis, at + 4), 4u);
        QCOMPARE(u32(sis, at + 28), 0u);
        QCOMPARE(u32(sis, at + 36), 0u);
        QCOMPARE(utf16At(sis, u32(sis, at + 24), u32(sis, at + 20)),
                 QStringLiteral("c:\\later.dat"));
        // A record has 36 bytes that do not depend on the sources and 12 for each source: stored
        // length, data offset and original size. This one has a single source and takes 48 bytes,
        // the next has two and takes 60.
        at += 36 + 12;
        // With a source for each language the three fields become three lists: stored lengths at
        // +28, data offsets at +36 and original sizes at +44, each with German first.
        QCOMPARE(u32(sis, at), 1u); // one source per language
        QCOMPARE(u32(sis, at + 4), 3u);
        QCOMPARE(u32(sis, at + 8), 0x202u); // RB + RW
        QCOMPARE(u32(sis, at + 28), 22u);   // stored uncompressed
        QCOMPARE(u32(sis, at + 32), 15u);
        QCOMPARE(sis.mid(u32(sis, at + 36), 22), QByteArray("German program, longer"));
        QCOMPARE(sis.mid(u32(sis, at + 40), 15), QByteArray("English program"));
        // The original sizes equal the stored lengths because NC turned compression off.
        QCOMPARE(u32(sis, at + 44), 22u);
        QCOMPARE(u32(sis, at + 48), 15u);
        at += 36 + 24;
        QCOMPARE(u32(sis, at + 4), 1u);
        QCOMPARE(u32(sis, at + 8), 2u);  // TA
        QCOMPARE(u32(sis, at + 20), 0u); // shown, not installed
        // The text to be shown is stored as UTF-16, although the file holds plain bytes, so its
        // stored length is twice the number of characters.
        QCOMPARE(utf16At(sis, u32(sis, at + 32), u32(sis, at + 28)), QStringLiteral("Read me"));

        // For two languages there are two lengths and then two offsets. English is second in the
        // reversed order, so its length is at +4 and its offset at +12.
        const std::uint32_t names = u32(sis, 64);
        QCOMPARE(utf16At(sis, u32(sis, names + 12), u32(sis, names + 4)), QStringLiteral("Name"));
    }

    // Each row names files that replace or join the wizard's inputs, a piece of the message that
    // must appear, and a file that must not be created. In the rows about an output replacing an
    // input, that file exists beforehand.
    void toolsRefuseBadInput_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<FileMap>("files");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("output");

        const QStringList genaifArgs = {"-u", "0x101F7BF1", "icon.aifb", "Abc.aif"};
        const QStringList makesisArgs = {"icon.pkg", "Abc.sis"};
        QImage image(4, 4, QImage::Format_RGB888);
        image.fill(Qt::white);
        const QByteArray goodBmp = bmpOf(image);
        const QByteArray record = makeRecord({image, 60, 60, Depth{2, false}}, true);
        // The number counts from 1, like the one in the tool's messages, so aifbWith(5, ...)
        // belongs with "icon.aifb:5:". It must lie within the eight lines of the wizard's file.
        auto aifbWith = [](int line, const QString& text) {
            QStringList lines = wizardAifbLines("Abc");
            lines[line - 1] = text;
            return crlf(lines);
        };
        auto pkgWith = [](int line, const QString& text) {
            QStringList lines = wizardPkgLines("Abc", "Abc");
            lines[line - 1] = text;
            return crlf(lines);
        };

        // The mask after the missing file is a good one. The row shows that one bad input is
        // enough for no MBM to be left.
        QTest::newRow("bmconv: missing BMP")
            << "bmconv" << QStringList{"icon.mbm", "/c12nothere.bmp", "/2menum.bmp"} << FileMap{}
            << "nothere.bmp: cannot open"
            << "icon.mbm";
        // Sixty bytes hold the 54 bytes of headers but just 6 of the 48 bytes of pixels. It is the
        // last of the four inputs, so the failure comes after three bitmaps have been read.
        QTest::newRow("bmconv: truncated BMP")
            << "bmconv" << kWizardBmconvArgs << FileMap{{"progm.bmp", goodBmp.first(60)}}
            << "progm.bmp: damaged BMP"
            << "icon.mbm";
        // A run-length coded bitmap whose stream ends at once is whole, however large.
        auto runLengthOf = [](std::uint32_t width, std::uint32_t height) {
            // The headers and two palette entries take 62 bytes and the stream 2, giving the 64 at
            // the start. Width and height are free claims that the file's size does not
            // contradict, so a tool has to refuse them for what they are.
            QByteArray bmp;
            LeWriter w(bmp);
            w.bytes("BM");
            for (const std::uint32_t v : {64u, 0u, 62u, 40u, width, height})
                w.u32(v);
            w.u16(1);
            w.u16(8);
            // Compression 1 is the 8-bit run-length form and 2 the length of its data. No
            // resolution follows, then two colours, black and white.
            for (const std::uint32_t v : {1u, 2u, 0u, 0u, 2u, 0u, 0u, 0xFFFFFFu})
                w.u32(v);
            // Zero and one end the bitmap. The length is given because the text starts with a zero
            // byte, where a plain C string would end.
            w.bytes(QByteArrayView("\0\1", 2));
            return bmp;
        };
        // Such a width overflows 32 bits as soon as it is multiplied by the bits per pixel, so the
        // limit must be applied before any size is computed from it.
        QTest::newRow("bmconv: BMP with an impossible size")
            << "bmconv" << kWizardBmconvArgs << FileMap{{"menui.bmp", runLengthOf(0x7FFFFFFF, 4)}}
            << "menui.bmp: BMP too large: 2147483647 x 4 pixels"
            << "icon.mbm";
        QTest::newRow("bmconv: BMP beyond 8192 x 8192 pixels")
            << "bmconv" << kWizardBmconvArgs << FileMap{{"menui.bmp", runLengthOf(10000, 10000)}}
            << "menui.bmp: BMP too large"
            << "icon.mbm";
        // The end marker is replaced by a run of four pixels, one full row of the four. The stream
        // then stops without saying that the bitmap is complete.
        QTest::newRow("bmconv: run-length coded BMP cut short")
            << "bmconv" << kWizardBmconvArgs
            << FileMap{{"menui.bmp", runLengthOf(4, 4).chopped(2) + "\x04\x01"}}
            << "menui.bmp: damaged BMP file: its pixel data is cut short"
            << "icon.mbm";
        QTest::newRow("bmconv: not a BMP")
            << "bmconv" << kWizardBmconvArgs << FileMap{{"menui.bmp", "GIF89a"}}
            << "menui.bmp: not a BMP file"
            << "icon.mbm";
        // Thirty bytes keep the header, so the file is known as an MBM, but cut the first record
        // after 10 bytes.
        QTest::newRow("bmconv -u: damaged MBM")
            << "bmconv" << QStringList{"-u", "icon.mbm", "a.bmp"}
            << FileMap{{"icon.mbm", makeMbm({record}).first(30)}} << "icon.mbm: damaged MBM"
            << "a.bmp";
        QByteArray tallerThanItsData = makeMbm({record});
        // The height is patched in the record and not in the picture, so the file as a whole still
        // parses and the error must name the bitmap.
        LeWriter(tallerThanItsData).patch32(20 + 12, 61); // one row more than the runs give
        QTest::newRow("bmconv -u: a bitmap that does not unpack")
            << "bmconv" << QStringList{"-u", "icon.mbm", "a.bmp"}
            << FileMap{{"icon.mbm", tallerThanItsData}}
            << "icon.mbm: bitmap 0: damaged bitmap: its compressed data does not unpack"
            << "a.bmp";
        // Checked before the first BMP is written: a.bmp would have a bitmap to take, and still it
        // must not appear.
        QTest::newRow("bmconv -u: more names than bitmaps")
            << "bmconv" << QStringList{"-u", "icon.mbm", "a.bmp", "b.bmp"}
            << FileMap{{"icon.mbm", makeMbm({record})}}
            << "icon.mbm: holds 1 bitmap, 2 file names given"
            << "a.bmp";
        QTest::newRow("bmconv: no BMP given")
            << "bmconv" << QStringList{"icon.mbm"} << FileMap{} << "bmconv -h"
            << "icon.mbm";
        QTest::newRow("bmconv: unknown option")
            << "bmconv" << QStringList{"/z", "icon.mbm", "menui.bmp"} << FileMap{}
            << "unknown option \"/z\""
            << "icon.mbm";
        // The depth stands where the MBM's name is expected. The file looked for afterwards is
        // what a tool would write if it took the argument for a name after its dash.
        QTest::newRow("bmconv: a depth where the MBM belongs")
            << "bmconv" << QStringList{"-c12menui.bmp", "menum.bmp"} << FileMap{}
            << "unknown option \"-c12menui.bmp\""
            << "c12menui.bmp";
        QTest::newRow("bmconv: /h without a name")
            << "bmconv" << QStringList{"-q", "/h", "icon.mbm", "menui.bmp"} << FileMap{}
            << "/h needs the header file's name right after it"
            << "icon.mbm";
        // With /h first, taking the next argument as the header's name would use up the MBM's
        // name. That is why the name must be joined to the option.
        QTest::newRow("bmconv: /h first, without a name")
            << "bmconv" << QStringList{"/h", "icons.mbm", "/c12menui.bmp"} << FileMap{}
            << "/h needs the header file's name right after it"
            << "icons.mbm";
        QTest::newRow("bmconv: a mistyped depth")
            << "bmconv" << QStringList{"icon.mbm", "/c12menui.bmp", "/c13menui.bmp"} << FileMap{}
            << "/c13menui.bmp: unknown depth \"/c13\" (the depths are /1 /2 /4 /8 /c4 /c8 /c12 "
               "/c16 /c24)"
            << "icon.mbm";
        QTest::newRow("bmconv -u: a mistyped depth")
            << "bmconv" << QStringList{"-u", "icon.mbm", "-3a.bmp"} << FileMap{}
            << "-3a.bmp: unknown depth \"-3\""
            << "a.bmp";
        QTest::newRow("bmconv: a depth without a name")
            << "bmconv" << QStringList{"icon.mbm", "/c12menui.bmp", "/C24"} << FileMap{}
            << "/C24 needs the BMP file's name right after it (/C24menu.bmp)"
            << "icon.mbm";
        QTest::newRow("bmconv: an option after the MBM file")
            << "bmconv" << QStringList{"icon.mbm", "/c12menui.bmp", "-n"} << FileMap{}
            << "\"-n\" is an option, and options come before the MBM file"
            << "icon.mbm";
        // The file that must not appear is the header, in case the option were accepted after the
        // MBM file.
        QTest::newRow("bmconv: a header option after the MBM file")
            << "bmconv" << QStringList{"icon.mbm", "/hicon.mbg", "/c12menui.bmp"} << FileMap{}
            << "\"/hicon.mbg\" is an option"
            << "icon.mbg";
        QTest::newRow("bmconv: ROM form /r")
            << "bmconv" << QStringList{"/r", "icon.mbm", "menui.bmp"} << FileMap{}
            << "ROM image bitmaps (/r) are not supported"
            << "icon.mbm";
        QTest::newRow("bmconv: ROM form -s")
            << "bmconv" << QStringList{"-s", "icon.mbm", "menui.bmp"} << FileMap{}
            << "ROM image bitmaps (-s) are not supported"
            << "icon.mbm";
        QTest::newRow("bmconv: palette file")
            << "bmconv" << QStringList{"/ppal.txt", "icon.mbm", "menui.bmp"}
            << FileMap{{"pal.txt", "0 0 0"}} << "palette files (/ppal.txt) are not supported"
            << "icon.mbm";
        QTest::newRow("bmconv: header with -u")
            << "bmconv" << QStringList{"-u", "/hx.h", "icon.mbm", "a.bmp"} << FileMap{}
            << "cannot be used with /u"
            << "a.bmp";
        QTest::newRow("bmconv: MBM over a BMP")
            << "bmconv" << QStringList{"menui.bmp", "/c12menui.bmp"} << FileMap{}
            << "menui.bmp: the output would replace the input menui.bmp"
            << "menui.bmp";
        // The backslash and the other case lead to the same menui.bmp, so inputs and outputs have
        // to be compared after the names are resolved, not as text.
        QTest::newRow("bmconv: MBM over a BMP through a backslash path")
            << "bmconv" << QStringList{".\\MENUI.bmp", "/c12menui.bmp"} << FileMap{}
            << "the output would replace the input"
            << "menui.bmp";
        QTest::newRow("bmconv: header over a BMP")
            << "bmconv" << QStringList{"/hmenum.bmp", "x.mbm", "/c12menui.bmp", "menum.bmp"}
            << FileMap{} << "menum.bmp: the output would replace the input menum.bmp"
            << "x.mbm";
        QTest::newRow("bmconv: header over the MBM")
            << "bmconv" << QStringList{"/hx.mbm", "x.mbm", "/c12menui.bmp"} << FileMap{}
            << "x.mbm: the header file would replace the MBM file"
            << "x.mbm";
        QTest::newRow("bmconv -u: BMP over the MBM")
            << "bmconv" << QStringList{"-u", "icon.mbm", "a.bmp", "icon.mbm"} << FileMap{}
            << "icon.mbm: the output would replace the input icon.mbm"
            << "a.bmp";
        // The second name carries a depth prefix, which has to be taken off before the names are
        // compared.
        QTest::newRow("bmconv -u: one BMP named twice")
            << "bmconv" << QStringList{"-u", "icon.mbm", "a.bmp", "/2a.bmp"} << FileMap{}
            << "a.bmp: named twice as an output"
            << "a.bmp";
        // 10 << 20 is 10 MB in one argument. What matters is that the tool ends with one short
        // line, which the test checks for each row, and does not print the name in full.
        QTest::newRow("bmconv: command file with a name of 10 MB")
            << "bmconv" << QStringList{"cmd.txt"}
            << FileMap{{"cmd.txt", "x.mbm /c12" + QByteArray(10 << 20, 'n') + ".bmp"}} << "bmconv: "
            << "x.mbm";
        // Each folder of a path is looked up in any case only until one is missing.
        QTest::newRow("bmconv: command file with a path of 10 MB through missing folders")
            << "bmconv" << QStringList{"cmd.txt"}
            << FileMap{{"cmd.txt", "x.mbm /c12" + QByteArray("n/").repeated(5 << 20) + "x.bmp"}}
            << "bmconv: n/n/n/"
            << "x.mbm";
        QTest::newRow("bmconv: command file with an option of 10 MB")
            << "bmconv" << QStringList{"cmd.txt"}
            << FileMap{{"cmd.txt", "-" + QByteArray(10 << 20, 'q') + " x.mbm menui.bmp"}}
            << "unknown option \"-qqqq"
            << "x.mbm";
        // A command file counts as an input too and may not be overwritten by the MBM that it
        // names.
        QTest::newRow("bmconv: MBM over its command file")
            << "bmconv" << QStringList{"cmd.txt"} << FileMap{{"cmd.txt", "cmd.txt menui.bmp"}}
            << "cmd.txt: the output would replace the input cmd.txt"
            << "cmd.txt";
        QTest::newRow("bmconv: empty command file")
            << "bmconv" << QStringList{"cmd.txt"} << FileMap{{"cmd.txt", " \r\n"}}
            << "cmd.txt: the command file holds no arguments"
            << "x.mbm";

        // In turn: hexadecimal digits without 0x, a prefix with no digits, nine digits where eight
        // fill 32 bits, a letter that is no digit, a sign, and one more than the largest 32-bit
        // number.
        for (const char* uid : {"101F7BF1", "0x", "0x101F7BF1A", "0x1G", "-0x1", "4294967296"})
            QTest::addRow("genaif: bad UID %s", uid)
                << "genaif" << QStringList{"-u", uid, "icon.aifb", "Abc.aif"} << FileMap{}
                << QStringLiteral("bad UID \"%1\"").arg(uid) << "Abc.aif";
        // Icons and masks come in pairs, so three bitmaps leave one without a partner.
        QTest::newRow("genaif: odd bitmap count")
            << "genaif" << genaifArgs << FileMap{{"icon.mbm", makeMbm({record, record, record})}}
            << "icon.mbm: 3 bitmaps"
            << "Abc.aif";
        QTest::newRow("genaif: caption of 64 characters")
            << "genaif" << genaifArgs
            << FileMap{{"icon.aifb", aifbWith(5, "ELangGerman=" + QString(64, 'x'))}}
            << "icon.aifb:5: caption of 64 characters"
            << "Abc.aif";
        // The lines go through Latin-1, which has no euro sign, so its three UTF-8 bytes are put
        // in after the conversion. The text to be replaced is as unique as it needs to be: the
        // other caption does not contain it.
        QTest::newRow("genaif: a caption beyond Latin-1")
            << "genaif" << genaifArgs
            << FileMap{{"icon.aifb",
                        aifbWith(4, "ELangEnglish=Abc X").replace("Abc X", "Abc \xE2\x82\xAC")}}
            << "icon.aifb:4: the caption holds the character U+20AC"
            << "Abc.aif";
        QTest::newRow("genaif: empty caption")
            << "genaif" << genaifArgs << FileMap{{"icon.aifb", aifbWith(4, "ELangEnglish=")}}
            << "icon.aifb:4: caption of 0 characters"
            << "Abc.aif";
        QTest::newRow("genaif: unknown keyword")
            << "genaif" << genaifArgs << FileMap{{"icon.aifb", aifbWith(7, "ELangKlingon=Abc")}}
            << "icon.aifb:7: unknown keyword \"ELangKlingon\""
            << "Abc.aif";
        QTest::newRow("genaif: line without =")
            << "genaif" << genaifArgs << FileMap{{"icon.aifb", aifbWith(6, "hidden")}}
            << "icon.aifb:6: expected keyword=value"
            << "Abc.aif";
        QTest::newRow("genaif: number that is not one")
            << "genaif" << genaifArgs << FileMap{{"icon.aifb", aifbWith(8, "newfile=yes")}}
            << "icon.aifb:8: newfile needs a number"
            << "Abc.aif";
        QTest::newRow("genaif: missing MBM")
            << "genaif" << genaifArgs << FileMap{{"icon.aifb", aifbWith(3, "mbmfile=none.mbm")}}
            << "none.mbm: cannot open"
            << "Abc.aif";
        QTest::newRow("genaif: missing .aifb file")
            << "genaif" << QStringList{"-u", "0x1", "none.aifb", "Abc.aif"} << FileMap{}
            << "none.aifb: cannot open"
            << "Abc.aif";
        QTest::newRow("genaif: damaged MBM")
            << "genaif" << genaifArgs << FileMap{{"icon.mbm", QByteArray(64, 'x')}}
            << "icon.mbm: not an MBM file"
            << "Abc.aif";
        // The control characters at both ends of 01 to 08 and of 0E to 1F, and the two at 0B and
        // 0C. Tab, line feed and carriage return lie in the gaps and are not in this table.
        const struct {
            char c;
            const char* hex;
        } kCommands[] = {{'\x01', "01"}, {'\x08', "08"}, {'\x0B', "0B"},
                         {'\x0C', "0C"}, {'\x0E', "0E"}, {'\x1F', "1F"}};
        for (const auto& command : kCommands)
            QTest::addRow("genaif: caption with the compressed Unicode command %s", command.hex)
                << "genaif" << genaifArgs
                << FileMap{{"icon.aifb",
                            aifbWith(4, "ELangEnglish=A" + QString(QChar(command.c)) + "b")}}
                << QStringLiteral("icon.aifb:4: the caption holds the character 0x%1, which the "
                                  "phone reads as a command of its compressed Unicode")
                       .arg(command.hex)
                << "Abc.aif";
        // The space before the equals sign belongs to the key, and the message quotes it so that
        // it can be seen.
        QTest::newRow("genaif: keys are not trimmed")
            << "genaif" << genaifArgs << FileMap{{"icon.aifb", aifbWith(4, "ELangEnglish =Abc")}}
            << "icon.aifb:4: unknown keyword \"ELangEnglish \""
            << "Abc.aif";
        QTest::newRow("genaif: a reserved language code is no keyword")
            << "genaif" << genaifArgs << FileMap{{"icon.aifb", aifbWith(4, "ELangReserved1=Abc")}}
            << "icon.aifb:4: unknown keyword"
            << "Abc.aif";
        QTest::newRow("genaif: a line of 10 MB")
            << "genaif" << genaifArgs << FileMap{{"icon.aifb", aifbWith(6, QString(10 << 20, 'h'))}}
            << "icon.aifb:6: expected keyword=value"
            << "Abc.aif";
        QTest::newRow("genaif: an mbmfile of 10 MB through missing folders")
            << "genaif" << genaifArgs
            << FileMap{{"icon.aifb",
                        aifbWith(3, "mbmfile=" + QString("m\\").repeated(5 << 20) + "icon.mbm")}}
            << "genaif: m/m/m/"
            << "Abc.aif";
        QTest::newRow("genaif: a keyword of 10 MB")
            << "genaif" << genaifArgs
            << FileMap{{"icon.aifb", aifbWith(6, QString(10 << 20, 'h') + "=1")}}
            << "icon.aifb:6: unknown keyword"
            << "Abc.aif";
        QTest::newRow("genaif: AIF over the .aifb file")
            << "genaif" << QStringList{"-u", "0x1", "icon.aifb", "icon.aifb"} << FileMap{}
            << "icon.aifb: the output would replace the input icon.aifb"
            << "icon.aifb";
        // The MBM is not on the command line but named in the .aifb file, so genaif must read that
        // file before it can compare names. The other case must not hide that both are one file.
        QTest::newRow("genaif: AIF over the MBM")
            << "genaif" << QStringList{"-u", "0x1", "icon.aifb", "ICON.MBM"} << FileMap{}
            << "the output would replace the input icon.mbm"
            << "icon.mbm";

        // Abc.aif does not exist in this row either, yet the open IF is what gets reported, at the
        // line where it starts. The script is therefore parsed to its end before the sources are
        // needed.
        QTest::newRow("makesis: IF without ENDIF")
            << "makesis" << makesisArgs
            << FileMap{{"icon.pkg", pkgWith(14, "IF exists(\"c:\\x\")")}}
            << "icon.pkg:14: IF without ENDIF"
            << "Abc.sis";
        QTest::newRow("makesis: missing embedded SIS")
            << "makesis" << makesisArgs << FileMap{{"icon.pkg", pkgWith(14, "@\"x.sis\",(0x1)")}}
            << "icon.pkg:14: "
            << "Abc.sis";
        QTest::newRow("makesis: missing source")
            << "makesis" << makesisArgs << FileMap{} << "icon.pkg:13:"
            << "Abc.sis";
        QTest::newRow("makesis: missing script")
            << "makesis" << QStringList{"none.pkg"} << FileMap{} << "none.pkg: cannot open"
            << "none.sis";
        QTest::newRow("makesis: no header")
            << "makesis" << makesisArgs << FileMap{{"icon.pkg", pkgWith(5, "; none")}}
            << "icon.pkg:13: the header #{\"name\"},(0xUID),... must come before the files"
            << "Abc.sis";
        QTest::newRow("makesis: bad UID")
            << "makesis" << makesisArgs
            << FileMap{{"icon.pkg", pkgWith(8, "(0x101F6F88Z), 0, 0, 0, {\"S\"}")}}
            << "icon.pkg:8: \"0x101F6F88Z\" is not a number"
            << "Abc.sis";
        // A reader that strips 0x and hands the rest to a function which accepts 0x itself would
        // let this through.
        QTest::newRow("makesis: UID with a second 0x")
            << "makesis" << makesisArgs
            << FileMap{{"icon.pkg",
                        pkgWith(5, "#{\"Abc Icon\"},(0x0x6F88),0,0,0, TYPE=SISUPGRADE")}}
            << "icon.pkg:5: \"0x0x6F88\" is not a number"
            << "Abc.sis";
        QTest::newRow("makesis: unknown language")
            << "makesis" << makesisArgs << FileMap{{"icon.pkg", pkgWith(2, "&XX")}}
            << "icon.pkg:2: unknown language \"XX\""
            << "Abc.sis";
        QTest::newRow("makesis: names do not match the languages")
            << "makesis" << makesisArgs << FileMap{{"icon.pkg", pkgWith(2, "&EN,GE")}}
            << "icon.pkg:5: 1 name for 2 languages"
            << "Abc.sis";
        // Abc.aif is supplied here so that the option is the one thing wrong with the line.
        QTest::newRow("makesis: unknown file option")
            << "makesis" << makesisArgs
            << FileMap{{"icon.pkg", pkgWith(13, "\"Abc.aif\"-\"!:\\a.aif\",FX")},
                       {"Abc.aif", "aif"}}
            << "icon.pkg:13: unknown file option \"FX\""
            << "Abc.sis";
    }
    void toolsRefuseBadInput() {
        QFETCH(QString, tool);
        QFETCH(QStringList, args);
        QFETCH(FileMap, files);
        QFETCH(QString, message);
        QFETCH(QString, output);
        QTemporaryDir dir;
        writeWizardInputs(dir.path());
        QImage image(4, 4, QImage::Format_RGB888);
        image.fill(Qt::white);
        const QByteArray record = makeRecord({image, 60, 60, Depth{2, false}}, true);
        // A good MBM lets the genaif rows run without bmconv. It has to be written before the
        // row's own files, which may replace it or one of the wizard's inputs.
        writeFile(dir.filePath("icon.mbm"), makeMbm({record, record}));
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            writeFile(dir.filePath(it.key()), it.value());
        // Taken after all inputs are in place; any difference afterwards is the tool's doing.
        const QStringList before = listing(dir.path());

        const Result r = runTool(tool, args, dir.path());
        QCOMPARE(r.exitCode, 1);
        // The message is cut to 500 characters for the log, as a tool that echoed a 10 MB argument
        // would otherwise fill it.
        QVERIFY2(r.error.contains(message), qPrintable(r.error.left(500)));
        // One line with a line end and fewer than 500 bytes, even where the input holds a line or
        // a name of 10 MB. Tools have to shorten what they quote.
        QVERIFY2(r.error.endsWith('\n') && r.error.count('\n') == 1 && r.error.size() < 500,
                 qPrintable("not one short line: " + r.error.left(500)));
        // In some rows the output is also one of the inputs, so a file that was there before is
        // allowed to exist.
        QVERIFY2(!QFile::exists(dir.filePath(output)) || before.contains(output),
                 "no output file appears");
        // Catches temporary files and inputs that were removed or renamed, neither of which the
        // check on the output's name would see.
        QCOMPARE(listing(dir.path()), before);
    }

    void toolsPrintTheirUsage_data() {
        QTest::addColumn<QString>("tool");
        QTest::newRow("bmconv") << "bmconv";
        QTest::newRow("genaif") << "genaif";
        QTest::newRow("makesis") << "makesis";
    }
    void toolsPrintTheirUsage() {
        QFETCH(QString, tool);
        QTemporaryDir dir;
        const Result r = runTool(tool, {"-h"}, dir.path());
        QCOMPARE(r.exitCode, 0);
        // Help that was asked for is a success: it goes to standard output with exit code 0,
        // unlike the errors above.
        QVERIFY(r.output.startsWith("Usage: " + tool.toLatin1()));
    }

    void makesisNamesItsOutputAfterTheScript() {
        QTemporaryDir dir;
        writeWizardInputs(dir.path());
        writeFile(dir.filePath("Abc.aif"), "aif");
        // The space in the folder's name checks that a path is passed on and taken apart whole.
        QDir(dir.path()).mkdir("sub dir");
        QFile::rename(dir.filePath("icon.pkg"), dir.filePath("sub dir/icon.pkg"));
        QFile::rename(dir.filePath("Abc.aif"), dir.filePath("sub dir/Abc.aif"));
        // The script and its source are moved together while the tool still runs one folder above.
        // It works only if the source's name is looked up beside the script, and the SIS must
        // appear there as well.
        const Result r = runTool("makesis", {"sub dir/icon.pkg"}, dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        QVERIFY(QFile::exists(dir.filePath("sub dir/icon.sis")));
    }
};

// No window is needed here either: the tools run as separate programs, and QImage works without a
// GUI application.
QTEST_GUILESS_MAIN(TestSdkTools)
#include "tst_sdk_tools.moc"
