// The build pipeline and its two scripts.
#include "build_fixture.h"

#include "frame/FailureText.h"
#include "safefile.h"

#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include <cerrno>

namespace {

// Expected text of icon.aifb for the caption "Abc" that BuildWizard sets, compared byte for byte,
// so the CRLF line ends and the last one count too. The caption fills both language lines. The UID
// is not in the script: genaif gets it as an argument after -u.
const QByteArray kAifSpecAbc = "# Sample aifspecfile:\r\n"
                               "# Mbmfile contains a number of icon/mask pairs\r\n"
                               "mbmfile=icon.mbm\r\n"
                               "ELangEnglish=Abc\r\n"
                               "ELangGerman=Abc\r\n"
                               "hidden=0\r\n"
                               "embeddability=0\r\n"
                               "newfile=1\r\n";

// Expected text of icon.pkg. The caption gives the name "Abc Icon", and the name Abc.aif stands
// both as source and at the end of the target path. The fixture's caption and folder name are both
// "Abc", so a change to either there means a change here.
const QByteArray kPkgAbc = "; Sprache: Deutsch\r\n"
                           "&GE\r\n"
                           "\r\n"
                           "; Installation header\r\n"
                           "#{\"Abc Icon\"},(0x101F6F88),0,0,0, TYPE=SISUPGRADE\r\n"
                           "\r\n"
                           "; OS: Symbian 6.1 Series 60\r\n"
                           "(0x101F6F88), 0, 0, 0, {\"Series60ProductID\"}\r\n"
                           "\r\n"
                           "; Display Readme\r\n"
                           ";\"update.txt\"-\"\",FT,TA\r\n"
                           "\r\n"
                           "\"Abc.aif\"-\"!:\\system\\apps\\Abc\\Abc.aif\"\r\n"
                           "\r\n"
                           "; Required files\r\n"
                           "; None\r\n";

// What the user sees at one moment of the build: the progress bar's value and the status line.
// Both are compared as a pair, so a right number beside a wrong text still fails.
struct Step {
    int progress;
    QString status;
    bool operator==(const Step&) const = default;
};

} // namespace

namespace QTest {
// Qt Test looks for this specialization in its own namespace when it prints values that differ.
// The result must be a heap copy, hence qstrdup, because Qt Test frees it with delete[] and the
// temporary byte array dies at the end of the statement.
template <> char* toString(const Step& s) {
    return qstrdup(QStringLiteral("%1 \"%2\"").arg(s.progress).arg(s.status).toUtf8().constData());
}
} // namespace QTest

// Runs the build by hand. Click Build, let the awaited file appear, then call the timer's handler.
// The stages go mbm, aifb, aif, pkg, sis. The tick that finds a tool's output also writes the next
// script, and the tick after it finds that script and starts the next tool. Tools are either
// scripted runs that the test ends itself or, with reallyStart, real processes. Each test makes
// its own BuildWizard with fresh folders, and just one may live at a time, since it sets the
// global WizardMain.
class TestBuild : public QObject {
    Q_OBJECT
private slots:
    void scriptsAreTheTemplatesByteForByte_data();
    void scriptsAreTheTemplatesByteForByte();
    void writingAScriptAgainReplacesIt_data();
    void writingAScriptAgainReplacesIt();
    void scriptErrorsReachTheCaller();

    void buildWithWorkingToolsReachesFinish_data();
    void buildWithWorkingToolsReachesFinish();
    void shortestBuildTakesFiveTicks();
    void missingGenaifTimesOutAndBuildStartsAgain();
    void stageTimeLimitIsThirtyTicks_data();
    void stageTimeLimitIsThirtyTicks();
    void failedScriptStopsTheBuildAtOnce_data();
    void failedScriptStopsTheBuildAtOnce();
    void leavingThePageStopsTheBuild();

    void failedToolStopsTheBuildAtTheNextTick_data();
    void failedToolStopsTheBuildAtTheNextTick();
    void failingToolProcessSaysWhy_data();
    void failingToolProcessSaysWhy();
    void stoppedBuildEndsItsTool();
    void fullDiskScriptIsReportedAndTheOldOneStays_data();
    void fullDiskScriptIsReportedAndTheOldOneStays();
    void linkInAScriptsPlaceIsReplaced_data();
    void linkInAScriptsPlaceIsReplaced();
};

// The flag "package" picks the writer: true for WritePkgScript and icon.pkg, false for
// WriteAifSpec and icon.aifb. Three other tests call this function for their own rows, so a new
// row or column reaches them as well.
void TestBuild::scriptsAreTheTemplatesByteForByte_data() {
    QTest::addColumn<bool>("package");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("icon.aifb") << false << kAifSpecAbc;
    QTest::newRow("icon.pkg") << true << kPkgAbc;
}

void TestBuild::scriptsAreTheTemplatesByteForByte() {
    QFETCH(bool, package);
    QFETCH(QByteArray, expected);
    BuildWizard b;
    // A Failure converts to true when something went wrong, so the negation means that the script
    // was written.
    QVERIFY(!(package ? b.w->WritePkgScript() : b.w->WriteAifSpec()));
    QCOMPARE(readBytes(b.file(package ? "icon.pkg" : "icon.aifb")), expected);
}

void TestBuild::writingAScriptAgainReplacesIt_data() {
    scriptsAreTheTemplatesByteForByte_data();
}

void TestBuild::writingAScriptAgainReplacesIt() {
    QFETCH(bool, package);
    QFETCH(QByteArray, expected);
    BuildWizard b;
    // The 42 letters make the first script longer than the second. If the second write only
    // overwrote the start of the file, the tail of the first would remain and the comparison below
    // would fail.
    b.w->ProgCaption = b.w->ProgDir = QStringLiteral("AbcdefghijklmnopqrstuvwxyzAbcdefghijklmnop");
    package ? b.w->WritePkgScript() : b.w->WriteAifSpec();
    b.w->ProgCaption = b.w->ProgDir = QStringLiteral("Abc");
    package ? b.w->WritePkgScript() : b.w->WriteAifSpec();
    QCOMPARE(readBytes(b.file(package ? "icon.pkg" : "icon.aifb")), expected);
    // Just one of the two scripts was written here, so a second icon.* file could only be a
    // leftover of the writing itself.
    QCOMPARE(QDir(b.w->WorkDir).entryList({QStringLiteral("icon.*")}, QDir::Files).size(), 1);
}

void TestBuild::scriptErrorsReachTheCaller() {
    BuildWizard b;
    const QString workDir = b.w->WorkDir;
    // The folder "gone" does not exist, so neither script can be created. The real folder is put
    // back before the next check, which has to fail because of the caption and not because of the
    // folder.
    b.w->WorkDir = workDir + QStringLiteral("/gone");
    QVERIFY(b.w->WriteAifSpec());
    QVERIFY(b.w->WritePkgScript());
    b.w->WorkDir = workDir;

    // A caption the 8-bit scripts cannot hold is refused, not written as '?'.
    b.w->ProgCaption = QStringLiteral("Ab\u4E2D");
    const common::Failure refused = b.w->WriteAifSpec();
    QCOMPARE(refused.problem, common::Problem::TextBeyond8Bit);
    // The failure carries the code of the character that does not fit, not its position: "Ab"
    // passes and the third character, U+4E2D, is reported.
    QCOMPARE(refused.value, 0x4E2D);
    // The refusal must not leave an empty or half-written script either, because the build takes
    // the presence of icon.aifb as the sign to go on.
    QVERIFY(!QFileInfo::exists(b.file("icon.aifb")));
}

void TestBuild::buildWithWorkingToolsReachesFinish_data() {
    QTest::addColumn<QString>("installDir");
    QTest::newRow("no Bluetooth stack: save dialog") << QString();
    QTest::newRow("Bluetooth stack: send button") << QStringLiteral("/opt/widcomm/");
}

void TestBuild::buildWithWorkingToolsReachesFinish() {
    QFETCH(QString, installDir);
    BuildWizard b(installDir);
    QVERIFY(writeStandIn(b.file("bmconv.exe"), 1));
    QVERIFY(writeStandIn(b.file("genaif.exe"), 4));
    QVERIFY(writeStandIn(b.file("makesis.exe"), 2));
    b.seam.reallyStart = true;

    QList<Step> steps;
    b.w->BtBuildClick();
    QVERIFY(!b.w->BtBuild->isEnabled());
    QVERIFY(b.w->BtZur->isEnabled());
    // The click alone gives the first step, 10, before any tick. With one more step from each of
    // the five ticks, the list ends with six entries.
    steps << Step{b.progress(), b.status()};
    for (const char* output : {"icon.mbm", "icon.aifb", "Abc.aif", "icon.pkg", "Abc.sis"}) {
        // A tool runs in its own process, so its file appears at an unknown moment. A tick before
        // that would record the same step twice and spoil the list. For icon.aifb and icon.pkg the
        // wait ends at once, since the tick before has written them.
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(b.file(output)); }, 10000), output);
        b.tick();
        steps << Step{b.progress(), b.status()};
    }
    const QList<Step> expected = {
        {10, QStringLiteral("Bilder werden zusammengeführt")},
        {20, QStringLiteral("Script wird geschrieben")},
        {30, QStringLiteral("Icon wird compiliert")},
        {40, QStringLiteral("Installations-Script wird geschrieben")},
        {50, QStringLiteral("Installationsdatei wird erstellt")},
        {60, QStringLiteral("Finish")},
    };
    QCOMPARE(steps, expected);

    QVERIFY(!b.w->TiCreated->isActive());
    QCOMPARE(b.rightHandButton(), b.w->BtClose);
    QVERIFY(b.w->BtClose->isEnabled());
    QVERIFY(!b.w->BtBuild->isEnabled());
    QVERIFY(!b.w->BtZur->isEnabled());
    QVERIFY(b.page()->BtSaveIcon->isEnabled());
    // Finishing has no stage of its own: the name stays "sis". What tells a finished build from
    // one still waiting for Abc.sis is the stopped timer and the status "Finish".
    QCOMPARE(b.w->BuildStage, QStringLiteral("sis"));

    // Each tool ran in the working folder with its arguments one by one.
    const QString work = b.w->WorkDir;
    QCOMPARE(
        readBytes(b.file("bmconv.exe.args")),
        (work + "\nicon.mbm\n/c12menui.bmp\n/2menum.bmp\n/c12progi.bmp\n/2progm.bmp\n").toUtf8());
    QCOMPARE(readBytes(b.file("genaif.exe.args")),
             (work + "\n-u\n0x101F7BF1\n" + work + "/icon.aifb\n" + work + "/Abc.aif\n").toUtf8());
    QCOMPARE(readBytes(b.file("makesis.exe.args")),
             (work + "\n" + work + "/icon.pkg\n" + work + "/Abc.sis\n").toUtf8());
    // Three starts for five stages: the two scripts are written by the wizard itself, without a
    // process.
    QCOMPARE(b.seam.starts.size(), 3);
    QCOMPARE(b.seam.starts[2].program, b.file("makesis.exe"));
    QCOMPARE(b.seam.starts[2].workingFolder, work);

    // The focus goes to the way on, which Build and Back no longer are: Return saves or sends.
    if (installDir.isEmpty()) {
        // The test presses no save button, so the build's end itself asks where to save, and once
        // only. The proposed name, Abc_Icon.sis, differs from the Abc.sis that makesis leaves in
        // the working folder.
        QCOMPARE(b.seam.saveProposals, QStringList{QStringLiteral("Abc_Icon.sis")});
        QVERIFY(b.page()->BtBluetooth->isHidden());
        QCOMPARE(b.w->focusWidget(), b.page()->BtSaveIcon);
    } else {
        QVERIFY(b.seam.saveProposals.isEmpty());
        QVERIFY(b.page()->BtBluetooth->isVisible());
        QCOMPARE(b.page()->BtBluetooth->text(), QStringLiteral("Icon senden"));
        QCOMPARE(b.w->focusWidget(), b.page()->BtBluetooth);
    }
    QVERIFY(b.seam.messages.isEmpty());
}

// No stage may cost an extra tick: with every file there as soon as it is awaited, the fifth
// tick after the click is the finish.
void TestBuild::shortestBuildTakesFiveTicks() {
    // Naming a stack folder makes the finish offer sending, so no save dialog comes up in a test
    // that is about ticks.
    BuildWizard b(QStringLiteral("/opt/widcomm"));
    b.w->BtBuildClick();
    // A null entry is a tick whose awaited file, icon.aifb or icon.pkg, the build itself wrote one
    // tick earlier. For the tools a file holding "x" is enough, even though the test never reports
    // the end of their runs.
    const char* toolOutputs[] = {"icon.mbm", nullptr, "Abc.aif", nullptr, "Abc.sis"};
    int ticks = 0;
    for (const char* output : toolOutputs) {
        if (output)
            QVERIFY(writeBytes(b.file(output), "x"));
        b.tick();
        ++ticks;
    }
    QCOMPARE(ticks, 5);
    QCOMPARE(b.status(), QStringLiteral("Finish"));
}

void TestBuild::missingGenaifTimesOutAndBuildStartsAgain() {
    BuildWizard b;
    QVERIFY(QFile::remove(b.file("genaif.exe")));
    bool timerOffDuringMessage = false;
    // This runs while the message is being shown. A message box has an event loop of its own, so a
    // timer still running would tick on behind it and could report the same failure again. The
    // flag starts as false, so the check below also fails if no message comes at all.
    b.seam.onMessage = [&](const QString&) { timerOffDuringMessage = !b.w->TiCreated->isActive(); };

    b.w->BtBuildClick();
    QVERIFY(writeBytes(b.file("icon.mbm"), "mbm"));
    // The first tick finds icon.mbm and writes icon.aifb. The second finds that script and turns
    // to genaif, which brings the progress to 30. A tool that is not there raises no message here;
    // the stage simply waits.
    b.tick(2);
    QCOMPARE(b.progress(), 30);
    QCOMPARE(b.status(), QStringLiteral("Icon wird compiliert"));
    QCOMPARE(b.seam.starts.size(), 1); // only bmconv: genaif is not there to start

    // The tick that entered the stage does not count towards its limit. Thirty more may pass in
    // silence, and the next one gives up.
    b.tick(30);
    QVERIFY(b.seam.messages.isEmpty());
    QCOMPARE(b.progress(), 30);
    b.tick();
    QCOMPARE(b.seam.messages, QStringList{QStringLiteral("Fehler: Zeit überschritten")});
    QVERIFY(timerOffDuringMessage);
    QCOMPARE(b.status(), QStringLiteral("Fehler: Zeit überschritten. Nocheinmal versuchen."));
    QCOMPARE(b.progress(), 0);
    QVERIFY(b.w->BtBuild->isEnabled());
    QCOMPARE(b.rightHandButton(), b.w->BtBuild);
    QVERIFY(b.w->BtZur->isEnabled());
    QCOMPARE(b.w->BuildStage, QStringLiteral("err"));
    QVERIFY(!b.w->TiCreated->isActive());

    // Build again: a fresh start from "mbm", and the icon.mbm of the failed attempt is gone.
    b.w->BtBuildClick();
    QCOMPARE(b.w->BuildStage, QStringLiteral("mbm"));
    QCOMPARE(b.progress(), 10);
    QCOMPARE(b.status(), QStringLiteral("Bilder werden zusammengeführt"));
    QCOMPARE(b.seam.starts.last().program, b.file("bmconv.exe"));
    // The click deletes the old outputs before the tools start. If icon.mbm were left over, the
    // next tick would take it for the new one and go on to "aifb" with old pictures; instead the
    // stage is still "mbm" after that tick.
    QVERIFY(!QFileInfo::exists(b.file("icon.mbm")));
    QVERIFY(!QFileInfo::exists(b.file("icon.aifb")));
    b.tick();
    QCOMPARE(b.w->BuildStage, QStringLiteral("mbm"));
    QCOMPARE(b.seam.messages.size(), 1);
}

// "appearsAt" counts ticks within the named stage, and the file is created just before that tick.
// At 30 it is accepted. At 31 it is there when the tick comes, yet the result is "err", so the
// limit goes before the look for the file.
void TestBuild::stageTimeLimitIsThirtyTicks_data() {
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("appearsAt");
    QTest::addColumn<QString>("after");
    QTest::newRow("mbm at tick 30") << "mbm" << 30 << "aifb";
    QTest::newRow("mbm at tick 31") << "mbm" << 31 << "err";
    QTest::newRow("aif at tick 30") << "aif" << 30 << "pkg";
    QTest::newRow("aif at tick 31") << "aif" << 31 << "err";
    // Here "sis" as the result means finished, since the stage keeps its name at the end; the test
    // tells it from waiting by the status line.
    QTest::newRow("sis at tick 30") << "sis" << 30 << "sis";
    QTest::newRow("sis at tick 31") << "sis" << 31 << "err";
}

void TestBuild::stageTimeLimitIsThirtyTicks() {
    QFETCH(QString, stage);
    QFETCH(int, appearsAt);
    QFETCH(QString, after);
    BuildWizard b(QStringLiteral("/opt/widcomm"));
    const QList<std::pair<QString, const char*>> tools = {
        {"mbm", "icon.mbm"}, {"aif", "Abc.aif"}, {"sis", "Abc.sis"}};

    b.w->BtBuildClick();
    // Every earlier stage takes its time too: the limit holds for each stage on its own.
    for (const auto& [toolStage, output] : tools) {
        QCOMPARE(b.w->BuildStage, toolStage);
        if (toolStage == stage) {
            b.tick(appearsAt - 1);
            QVERIFY(writeBytes(b.file(output), "x"));
            b.tick();
            break;
        }
        // An earlier stage uses up 25 ticks and then two more, 27 in all. If the count ran on into
        // the next stage instead of starting again, the limit would strike there at its fourth
        // tick, 27 + 4 = 31.
        b.tick(25);
        QVERIFY(writeBytes(b.file(output), "x"));
        b.tick(2); // the tool's stage, then the script's
    }
    QCOMPARE(b.w->BuildStage, after);
    QCOMPARE(b.seam.messages.size(), after == "err" ? 1 : 0);
    if (after == "sis")
        QCOMPARE(b.status(), QStringLiteral("Finish"));
}

// The %1 in the messages stands for the script's path. The test fills it in, because the temporary
// folder is known only once the wizard exists.
void TestBuild::failedScriptStopsTheBuildAtOnce_data() {
    QTest::addColumn<bool>("package");
    QTest::addColumn<QString>("message");
    QTest::newRow("a caption the .aifb file cannot hold")
        << false
        << QStringLiteral("Fehler: %1: das Zeichen \"\u4E2D\" kann nicht geschrieben werden.");
    QTest::newRow("the package script on a full disk")
        << true
        << QStringLiteral(
               "Fehler: Die Datei %1 konnte nicht geschrieben werden: Der Datenträger ist voll.");
}

// A script that cannot be written will not appear: the build says why at once, as it does for a
// tool that fails, instead of waiting 15 seconds for the time-out.
void TestBuild::failedScriptStopsTheBuildAtOnce() {
    QFETCH(bool, package);
    QFETCH(QString, message);
    BuildWizard b;
    const QString script = b.file(package ? "icon.pkg" : "icon.aifb");
    message = message.arg(QDir::toNativeSeparators(script));
    if (!package)
        b.w->ProgCaption = QStringLiteral("Ab\u4E2D");
    b.w->BtBuildClick();
    QVERIFY(writeBytes(b.file("icon.mbm"), "mbm"));
    if (package) {
        b.tick(2); // the .aifb file is written, genaif starts
        QVERIFY(writeBytes(b.file("Abc.aif"), "aif"));
        // Set only now, after icon.aifb has been written. The single tick below finds Abc.aif and
        // writes icon.pkg in the same call, so that is the write that fails.
        safefile::testing::failWritesAfter(40, ENOSPC);
    }
    // As the timer's connection runs it, so that an error escaping it would end in the error box.
    pictor::guarded(b.w.get(), [&] { b.w->TiCreatedTimer(); });
    // Switched off before the first check, because a failing QCOMPARE returns from the test at
    // once and would leave writes failing for the tests after it.
    safefile::testing::failWritesAfter(-1, 0);
    QCOMPARE(b.seam.messages, QStringList{message});
    QVERIFY(b.seam.errors.isEmpty());
    // The status line is cut where it runs long, and says it whole as its tool tip.
    QCOMPARE(b.page()->LbBuildStatus->toolTip(), message);
    QCOMPARE(b.progress(), 0);
    QCOMPARE(b.w->BuildStage, QStringLiteral("err"));
    QVERIFY(!b.w->TiCreated->isActive());
    QVERIFY(b.w->BtBuild->isEnabled());
    QCOMPARE(b.w->focusWidget(), b.w->BtBuild);
}

void TestBuild::leavingThePageStopsTheBuild() {
    BuildWizard b;
    b.w->BtBuildClick();
    QVERIFY(writeBytes(b.file("icon.mbm"), "mbm"));
    b.tick();
    QCOMPARE(b.w->BuildStage, QStringLiteral("aifb"));

    b.w->BtZurClick();
    QCOMPARE(b.w->CurrentPage, 4);
    QVERIFY(!b.w->TiCreated->isActive());
    // An empty stage means that no build is under way, which differs from "err", where a build was
    // tried and stopped. Both leave the timer off.
    QVERIFY(b.w->BuildStage.isEmpty());
    const qsizetype shown = b.seam.messages.size(); // whatever page 4 had to say
    b.tick(40);                                     // a late tick finds no build and no page
    QCOMPARE(b.seam.messages.size(), shown);

    // Files of the stopped attempt, and an old installation file.
    for (const char* name : {"icon.mbm", "icon.aifb", "Abc.aif", "icon.pkg", "Abc.sis"})
        QVERIFY(writeBytes(b.file(name), "old"));

    b.w->BtVorClick();
    QCOMPARE(b.w->CurrentPage, 5);
    QVERIFY(b.page());
    QCOMPARE(b.rightHandButton(), b.w->BtBuild);
    QVERIFY(b.w->BtBuild->isEnabled());
    QVERIFY(b.w->BtZur->isEnabled());
    QVERIFY(!b.page()->BtSaveIcon->isEnabled());
    QVERIFY(b.page()->BtBluetooth->isHidden());
    QCOMPARE(b.status(), QStringLiteral("Stand by"));
    QCOMPARE(b.progress(), 0);

    b.w->BtBuildClick();
    for (const char* name : {"icon.mbm", "icon.aifb", "Abc.aif", "icon.pkg", "Abc.sis"})
        QVERIFY2(!QFileInfo::exists(b.file(name)), name);
    // All five files of the old attempt were there before the click. Three ticks without progress
    // show that none of them is taken for a new output.
    b.tick(3);
    QCOMPARE(b.w->BuildStage, QStringLiteral("mbm"));

    for (const char* output : {"icon.mbm", "", "Abc.aif", "", "Abc.sis"}) {
        if (*output)
            QVERIFY(writeBytes(b.file(output), "new"));
        b.tick();
    }
    QCOMPARE(b.status(), QStringLiteral("Finish"));
    QCOMPARE(readBytes(b.file("icon.aifb")), kAifSpecAbc);
}

// The message takes the best reason at hand: the tool's own error text if there is one, otherwise
// its exit code, the crash, or the file it did not make.
void TestBuild::failedToolStopsTheBuildAtTheNextTick_data() {
    QTest::addColumn<int>("tool"); // 0 bmconv, 1 genaif, 2 makesis
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errorOutput");
    QTest::addColumn<QString>("message");
    // The empty first line is skipped, the spaces around the text are cut and the usage line is
    // dropped, which leaves "bmconv: menui.bmp: not a Windows bitmap" after "Fehler: ".
    QTest::newRow("bmconv's own message, first line only")
        << 0 << 1 << "\n  bmconv: menui.bmp: not a Windows bitmap  \nUsage: bmconv ...\n"
        << "Fehler: bmconv: menui.bmp: not a Windows bitmap";
    QTest::newRow("genaif's own message")
        << 1 << 1 << "genaif: UID 0x1234567890 has more than 8 digits\n"
        << "Fehler: genaif: UID 0x1234567890 has more than 8 digits";
    QTest::newRow("makesis silent with an exit code")
        << 2 << 3 << ""
        << "Fehler: makesis.exe endete mit dem Fehlercode 3.";
    // The scripted run reports a crash as -1. It must lead to the text about an unexpected end,
    // not to an exit code of -1.
    QTest::newRow("bmconv crashed") << 0 << -1 << ""
                                    << "Fehler: bmconv.exe wurde unerwartet beendet.";
    // Exit code 0 alone is no success: the awaited file has to be there as well, and the message
    // names it.
    QTest::newRow("genaif ended well without its file")
        << 1 << 0 << ""
        << "Fehler: genaif.exe hat die Datei Abc.aif nicht erstellt.";
}

void TestBuild::failedToolStopsTheBuildAtTheNextTick() {
    QFETCH(int, tool);
    QFETCH(int, exitCode);
    QFETCH(QString, errorOutput);
    QFETCH(QString, message);
    BuildWizard b;
    b.w->BtBuildClick();
    const char* outputs[] = {"icon.mbm", "Abc.aif"};
    // Brings the build to the tool under test by letting the earlier ones succeed. For makesis,
    // number 2, the loop runs twice and three runs have been started, so the last run is the one
    // to end.
    for (int i = 0; i < tool; ++i) {
        QVERIFY(writeBytes(b.file(outputs[i]), "x"));
        b.tick(2); // the tool's stage, then the script's
    }
    QCOMPARE(b.seam.runs.size(), tool + 1);
    // A missing file is no failure while the tool is still running, so these ticks must stay
    // silent.
    b.tick(3); // the tool works for a while
    QVERIFY(b.seam.messages.isEmpty());

    // Ending the run shows nothing by itself. The next tick notices it and reports, without
    // waiting for the time limit.
    b.seam.runs.last()->end(exitCode, errorOutput);
    b.tick();
    QCOMPARE(b.seam.messages, QStringList{message});
    QCOMPARE(b.status(), message);
    QCOMPARE(b.progress(), 0);
    QCOMPARE(b.w->BuildStage, QStringLiteral("err"));
    QVERIFY(!b.w->TiCreated->isActive());
    QVERIFY(b.w->BtBuild->isEnabled());
    QCOMPARE(b.rightHandButton(), b.w->BtBuild);
    QVERIFY(b.w->BtZur->isEnabled());
}

void TestBuild::failingToolProcessSaysWhy_data() {
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("message");
    QTest::newRow("says why and exits 1")
        << true << "Fehler: bmconv: menui.bmp: not a Windows bitmap";
    // This text is only the start of the message: the system's own reason follows the colon and
    // differs between platforms. The test therefore compares the beginning, and the whole text
    // only for the tool that does start.
    QTest::newRow("cannot be started")
        << false << "Fehler: Das Programm bmconv.exe konnte nicht gestartet werden: ";
}

// The wizard's own start of a tool: a stand-in that says why on its error output and exits 1,
// or one that cannot run at all.
void TestBuild::failingToolProcessSaysWhy() {
    QFETCH(bool, executable);
    QFETCH(QString, message);
    BuildWizard b;
    const QString tool = b.file("bmconv.exe");
    QFile::remove(tool);
    // The line "ignored" goes to the ordinary output. It must not turn up in the message, which is
    // taken from the error output alone.
    QVERIFY(writeBytes(tool, "#!/bin/sh\necho \"bmconv: menui.bmp: not a Windows bitmap\" >&2\n"
                             "echo \"ignored\"\nexit 1\n"));
    QVERIFY(QFile::setPermissions(tool, executable
                                            ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                            : QFile::ReadOwner | QFile::WriteOwner));
    b.seam.reallyStart = true;
    b.w->BtBuildClick();
    // The condition is called again and again with events handled in between, so each call is one
    // tick and the end of the real process can reach the wizard between two of them.
    QVERIFY(QTest::qWaitFor(
        [&] {
            b.tick();
            return b.w->BuildStage == QLatin1String("err");
        },
        10000));
    // A time-out comes only after thirty ticks have passed in a stage, so a count below twenty
    // proves that the failure itself was seen.
    QVERIFY2(b.w->BuildTicks < 20, "the failure was only seen at the time-out");
    QCOMPARE(b.seam.messages.size(), 1);
    QVERIFY2(b.seam.messages[0].startsWith(message), qPrintable(b.seam.messages[0]));
    if (executable)
        QCOMPARE(b.seam.messages[0], message);
    QVERIFY(b.w->BtBuild->isEnabled());
}

void TestBuild::stoppedBuildEndsItsTool() {
    BuildWizard b;
    b.w->BtBuildClick();
    QCOMPARE(b.seam.runs.size(), 1);
    b.w->BtZurClick();
    QVERIFY(b.seam.runs[0]->killed);

    // A tool that hangs is ended at the time-out, before Build is offered again.
    b.w->BtVorClick();
    // This click starts a run of its own, so the last run checked below is the hanging one, not
    // the first, which was already killed on leaving the page.
    b.w->BtBuildClick();
    b.tick(31);
    QCOMPARE(b.seam.messages.last(), QStringLiteral("Fehler: Zeit überschritten"));
    QVERIFY(b.seam.runs.last()->killed);
}

void TestBuild::fullDiskScriptIsReportedAndTheOldOneStays_data() {
    scriptsAreTheTemplatesByteForByte_data();
}

// The failing write must leave the old script whole, so the new text may not go straight into the
// old file.
void TestBuild::fullDiskScriptIsReportedAndTheOldOneStays() {
    QFETCH(bool, package);
    BuildWizard b;
    const QString script = b.file(package ? "icon.pkg" : "icon.aifb");
    QVERIFY(writeBytes(script, "old script"));
    safefile::testing::failWritesAfter(40, ENOSPC);
    const common::Failure failure = package ? b.w->WritePkgScript() : b.w->WriteAifSpec();
    safefile::testing::failWritesAfter(-1, 0);
    // FailureText gives the bare reason. The "Fehler: " that the build's messages begin with is
    // put in front elsewhere.
    QCOMPARE(pictor::FailureText(failure),
             QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: Der Datenträger "
                            "ist voll.")
                 .arg(QDir::toNativeSeparators(script)));
    QCOMPARE(readBytes(script), QByteArray("old script"));
}

void TestBuild::linkInAScriptsPlaceIsReplaced_data() {
    scriptsAreTheTemplatesByteForByte_data();
}

void TestBuild::linkInAScriptsPlaceIsReplaced() {
    QFETCH(bool, package);
    QFETCH(QByteArray, expected);
    BuildWizard b;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("outside.txt"));
    QVERIFY(writeBytes(outside, "not the wizard's"));
    const QString script = b.file(package ? "icon.pkg" : "icon.aifb");
    // Creates a link in the script's place that points to the file outside. Writing through it
    // would change a file that is not the wizard's.
    QVERIFY(QFile::link(outside, script));
    QVERIFY(!(package ? b.w->WritePkgScript() : b.w->WriteAifSpec()));
    // Reading the script follows a link, so the right content alone would not show that the link
    // is gone. This check, together with the unchanged file outside, does.
    QVERIFY(!QFileInfo(script).isSymLink());
    QCOMPARE(readBytes(script), expected);
    QCOMPARE(readBytes(outside), QByteArray("not the wizard's"));
}

// Nothing has to be set before the application object exists, unlike the scale factor in
// tst_scaled.cpp, so the ready-made main is enough. The .moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBuild)
#include "tst_build.moc"
