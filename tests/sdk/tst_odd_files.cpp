// The table of odd files through the format core and through every reader outside the wizard
// and the editor: bmconv (its bitmaps, -u on MBM files and its command files), genaif (its MBM
// file and its .aifb file), makesis (its script and its sources), the thumbnailer and mbmview.

#include "OddFiles.h"
#include "RunTool.h"
#include "Untranslated.h"
#include "aif.h"
#include "bmp.h"
#include "failuretext.h"
#include "mappedfile.h"
#include "mbm.h"
#include "mbmcontents.h"
#include "mbmwindow.h"
#include "readfile.h"
#include "translations.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace oddfiles;

namespace {

struct Run {
    int exitCode = -1; // -1: crashed, or did not end within the time
    QString error;
    QString tooSlow;
};

// A tool run on one row: it must end, and for what is no file at once.
Run runTool(const QString& tool, const QStringList& args, const QString& folder, const Row& row) {
    const test::ToolRun r = test::runTool(tool, args, folder);
    QString tooSlow;
    if (!r.ended)
        tooSlow = QStringLiteral("did not end");
    else if (!row.isFile() && r.ms >= kAtOnceMs)
        tooSlow = QStringLiteral("%1 ms for what is no file").arg(r.ms);
    return {r.exitCode, r.error, tooSlow};
}

QString tool(const char* name) {
    return QStringLiteral(SDK_TOOLS_DIR "/") + QLatin1String(name);
}

// The tools' words for what is no file, or too large a file, after the file's name.
QString saidOf(const Row& row) {
    switch (row.problem) {
    case common::Problem::NotRegular:
        return QStringLiteral(": is not a regular file");
    case common::Problem::Folder:
        return QStringLiteral(": is a folder, not a file");
    case common::Problem::TooLarge:
        return QStringLiteral(": is too large (");
    case common::Problem::BmpFileTooLarge:
        return QStringLiteral(": is too large for a BMP");
    default:
        return {};
    }
}

// What a tool's refusal must be: exit code 1 and one line on standard error that names the
// file it refuses, and says what stands there when that is no file.
QString notAToolsRefusal(const Run& r, const QString& file, const Row& row) {
    if (r.exitCode != 1)
        return QStringLiteral("exit code %1: %2").arg(r.exitCode).arg(r.error);
    QStringList lines = r.error.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    if (const QString why = notOneClearMessage(lines); !why.isEmpty())
        return why;
    const QString said = file + (row.thing == Thing::Bytes ? QString() : saidOf(row));
    if (!lines.first().contains(said))
        return QStringLiteral("does not say \"%1\": %2").arg(said, lines.first());
    return {};
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A row in place in a folder of its own, removed again with the folder.
struct Placed {
    QTemporaryDir dir;
    Current at = current();
    QString path = dir.filePath(fileName(at.kind));
    bool ready = dir.isValid() && make(at.row, path);
    ~Placed() { unmake(path); }
    QString file(const QString& name) const { return dir.filePath(name); }
};

// The core's verdict on a row: the file read as the readers of its kind read it, and for a file
// it takes the bitmaps in it.
common::Failure coreVerdict(Kind kind, const QString& path, int* bitmaps) {
    if (kind == Kind::Bmp) {
        const common::Result<sdk::BitmapInput> bmp = sdk::readBmpFile(path);
        return bmp ? common::Failure() : bmp.failure();
    }
    common::MappedFile file;
    if (common::Failure refused = sdk::openMbmFile(file, path))
        return refused;
    const QByteArrayView bytes = file.bytes();
    if (kind == Kind::Aif) {
        const common::Result<sdk::AifFile> aif = sdk::readAif(bytes);
        if (!aif)
            return aif.failure();
        *bitmaps = aif->bitmaps;
        return {};
    }
    const common::Result<sdk::MbmFile> mbm = sdk::parseMbm(bytes);
    if (!mbm)
        return mbm.failure();
    if (common::Failure damaged = sdk::checkBitmaps(*mbm))
        return damaged;
    *bitmaps = int(mbm->bitmaps.size());
    return {};
}

// The texts of the message boxes a window opens while `act` runs; each is closed at once.
template <typename Act> QStringList boxesWhile(Act act) {
    QStringList texts;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->close();
        }
    });
    closer.start(5);
    act();
    return texts;
}

} // namespace

class TestOddFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { translations::install(QStringLiteral("mbmview"), QLocale::c()); }

    // The core's own verdict, the one every reader below must give: the BMP reader on the file
    // (and on its bytes), the file reader and the MBM or AIF reader, whose bitmaps must unpack.
    void coreVerdicts_data() { addRows({Kind::Bmp, Kind::Mbm, Kind::Aif}); }
    void coreVerdicts() {
        const Placed placed;
        QVERIFY(placed.ready);
        const auto& [kind, row, language] = placed.at;
        int bitmaps = 0;
        const common::Failure verdict = coreVerdict(kind, placed.path, &bitmaps);
        QCOMPARE(verdict.problem, row.problem);
        QCOMPARE(verdict.index, row.index);
        QCOMPARE(bitmaps, row.bitmaps);
        if (kind == Kind::Bmp && row.thing == Thing::Bytes) {
            const auto fromBytes = sdk::readBmp(row.bytes);
            QCOMPARE(fromBytes ? common::Problem::None : fromBytes.failure().problem, row.problem);
        }
    }

    void bmconvTakesTheCoresBitmaps_data() { addRows({Kind::Bmp}); }
    void bmconvTakesTheCoresBitmaps() {
        const Placed placed;
        QVERIFY(placed.ready);
        const Row& row = placed.at.row;
        const Run r = runTool(tool("bmconv"), {"out.mbm", "/c24odd.bmp"}, placed.dir.path(), row);
        QVERIFY2(r.tooSlow.isEmpty(), qPrintable(r.tooSlow));
        if (row.accepted()) {
            QVERIFY2(r.exitCode == 0, qPrintable(r.error));
            QVERIFY(QFile::exists(placed.file("out.mbm")));
        } else {
            const QString why = notAToolsRefusal(r, QStringLiteral("odd.bmp"), row);
            QVERIFY2(why.isEmpty(), qPrintable(why));
            QVERIFY2(!QFile::exists(placed.file("out.mbm")), "a refused bitmap gave an MBM file");
        }
    }

    // bmconv -u writes out every bitmap of a file it takes; genaif builds an AIF file with them.
    void bmconvAndGenaifTakeTheCoresMbmFiles_data() { addRows({Kind::Mbm}); }
    void bmconvAndGenaifTakeTheCoresMbmFiles() {
        const Placed placed;
        QVERIFY(placed.ready);
        const Row& row = placed.at.row;
        for (const bool genaif : {false, true}) {
            Run r;
            QString output;
            if (genaif) {
                QVERIFY(writeFile(placed.file("icon.aifb"), "mbmfile=odd.mbm\nELangEnglish=Abc\n"));
                output = placed.file("out.aif");
                r = runTool(tool("genaif"), {"-u", "0x101F7BF1", "icon.aifb", "out.aif"},
                            placed.dir.path(), row);
            } else {
                QStringList args = {"-u", "odd.mbm"};
                for (int i = 0; i < (row.accepted() ? row.bitmaps : 2); ++i)
                    args << QStringLiteral("b%1.bmp").arg(i);
                output = placed.file("b0.bmp");
                r = runTool(tool("bmconv"), args, placed.dir.path(), row);
            }
            QVERIFY2(r.tooSlow.isEmpty(), qPrintable(r.tooSlow));
            if (row.accepted()) {
                QVERIFY2(r.exitCode == 0, qPrintable(r.error));
                QVERIFY(QFile::exists(output));
                if (genaif) {
                    const auto aif = sdk::readAif(*common::readFile(output));
                    QVERIFY(aif);
                    QCOMPARE(aif->bitmaps, row.bitmaps);
                }
            } else {
                const QString why = notAToolsRefusal(r, QStringLiteral("odd.mbm"), row);
                QVERIFY2(why.isEmpty(), qPrintable(why));
                QVERIFY2(!QFile::exists(output), "a refused MBM file gave an output");
            }
        }
    }

    // The scripts and command files of the tools, when what stands there is no file or far too
    // large: bmconv's command file, genaif's .aifb file, makesis's script and a source it packs.
    void toolsRefuseScriptsThatAreNoFiles_data() { addRows({Kind::Script}); }
    void toolsRefuseScriptsThatAreNoFiles() {
        const Placed placed;
        QVERIFY(placed.ready);
        QVERIFY(writeFile(placed.file("packs.pkg"),
                          "#{\"A\"},(0x1),1,0,0\n\"odd.txt\"-\"c:\\odd.txt\"\n"));
        const struct {
            const char* tool;
            QStringList args;
        } kRuns[] = {
            {"bmconv", {"odd.txt"}},
            {"genaif", {"-u", "0x1", "odd.txt", "out.aif"}},
            {"makesis", {"odd.txt", "out.sis"}},
            {"makesis", {"packs.pkg", "out.sis"}},
        };
        for (const auto& run : kRuns) {
            const Run r = runTool(tool(run.tool), run.args, placed.dir.path(), placed.at.row);
            QVERIFY2(r.tooSlow.isEmpty(), qPrintable(r.tooSlow));
            const QString why = notAToolsRefusal(r, QStringLiteral("odd.txt"), placed.at.row);
            QVERIFY2(why.isEmpty(),
                     qPrintable(QStringLiteral("%1 %2: %3")
                                    .arg(QLatin1String(run.tool), run.args.join(u' '), why)));
        }
        for (const char* output : {"out.aif", "out.sis"})
            QVERIFY(!QFile::exists(placed.file(QLatin1String(output))));
    }

    // A file manager hands over whatever carries the name or the UIDs; a file the core refuses
    // gives no picture, exit code 1 and nothing on standard error, which no one reads.
    void thumbnailerTakesTheCoresFiles_data() { addRows({Kind::Mbm, Kind::Aif}); }
    void thumbnailerTakesTheCoresFiles() {
        const Placed placed;
        QVERIFY(placed.ready);
        const Row& row = placed.at.row;
        const QString png = placed.file("out.png");
        const Run r =
            runTool(QStringLiteral(THUMBNAILER), {placed.path, png}, placed.dir.path(), row);
        QVERIFY2(r.tooSlow.isEmpty(), qPrintable(r.tooSlow));
        QCOMPARE(r.exitCode, row.accepted() ? 0 : 1);
        QCOMPARE(QImage(png, "PNG").isNull(), !row.accepted());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    }

    // mbmview opens what the core takes and shows each bitmap; what it refuses it says in one
    // message box, and a bitmap whose data does not unpack in one line where the bitmap would
    // be. In German no English is left in either.
    void mbmviewTakesTheCoresFiles_data() {
        addRows({Kind::Mbm, Kind::Aif}, {QStringLiteral("C"), QStringLiteral("de")});
    }
    void mbmviewTakesTheCoresFiles() {
        const Placed placed;
        QVERIFY(placed.ready);
        const auto& [kind, row, language] = placed.at;
        translations::install(QStringLiteral("mbmview"), language == QLatin1String("de")
                                                             ? QLocale(QLocale::German)
                                                             : QLocale::c());
        MbmWindow window;
        window.show();
        const Clock clock;
        bool opened = false;
        QStringList messages = boxesWhile([&] { opened = window.openFile(placed.path); });
        QVERIFY2(clock.tooSlowFor(row).isEmpty(), qPrintable(clock.tooSlowFor(row)));
        if (opened) {
            common::MappedFile file;
            QVERIFY(!sdk::openMbmFile(file, placed.path));
            const auto views = mbmview::readContents(file.bytes());
            QVERIFY(views);
            if (row.accepted())
                QCOMPARE(views->bitmaps.size(), row.bitmaps);
            // What the window says where a bitmap would be.
            for (const QLabel* damaged :
                 window.findChildren<QLabel*>(QStringLiteral("damagedBitmap")))
                messages << damaged->text();
        }
        if (row.accepted()) {
            QVERIFY2(opened && messages.isEmpty(), qPrintable(messages.join(u'\n')));
        } else {
            const QString why = notOneClearMessage(messages);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        if (language == QLatin1String("de")) {
            QStringList english = untranslated::inWindow(window, {placed.path});
            for (const QString& message : messages)
                if (!untranslated::inText(message, {placed.path}).isEmpty())
                    english << message;
            QVERIFY2(english.isEmpty(), qPrintable(english.join(u'\n')));
        }
    }
};

QTEST_MAIN(TestOddFiles)
#include "tst_odd_files.moc"
