// The build pipeline and its two scripts.
#include "build_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include <stdexcept>

namespace {

const QByteArray kAifSpecAbc = "# Sample aifspecfile:\r\n"
                               "# Mbmfile contains a number of icon/mask pairs\r\n"
                               "mbmfile=icon.mbm\r\n"
                               "ELangEnglish=Abc\r\n"
                               "ELangGerman=Abc\r\n"
                               "hidden=0\r\n"
                               "embeddability=0\r\n"
                               "newfile=1\r\n";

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

struct Step {
    int progress;
    QString status;
    bool operator==(const Step&) const = default;
};

} // namespace

namespace QTest {
template <> char* toString(const Step& s) {
    return qstrdup(QStringLiteral("%1 \"%2\"").arg(s.progress).arg(s.status).toUtf8().constData());
}
} // namespace QTest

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
    void failedScriptShowsErrorAndTimesOut();
    void leavingThePageStopsTheBuild();
};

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
    QVERIFY(package ? b.w->WritePkgScript() : b.w->WriteAifSpec());
    QCOMPARE(readBytes(b.file(package ? "icon.pkg" : "icon.aifb")), expected);
}

void TestBuild::writingAScriptAgainReplacesIt_data() {
    scriptsAreTheTemplatesByteForByte_data();
}

void TestBuild::writingAScriptAgainReplacesIt() {
    QFETCH(bool, package);
    QFETCH(QByteArray, expected);
    BuildWizard b;
    b.w->ProgCaption = b.w->ProgDir = QStringLiteral("AbcdefghijklmnopqrstuvwxyzAbcdefghijklmnop");
    package ? b.w->WritePkgScript() : b.w->WriteAifSpec();
    b.w->ProgCaption = b.w->ProgDir = QStringLiteral("Abc");
    package ? b.w->WritePkgScript() : b.w->WriteAifSpec();
    QCOMPARE(readBytes(b.file(package ? "icon.pkg" : "icon.aifb")), expected);
    QCOMPARE(QDir(b.w->WorkDir).entryList({QStringLiteral("icon.*")}, QDir::Files).size(), 1);
}

void TestBuild::scriptErrorsReachTheCaller() {
    BuildWizard b;
    const QString workDir = b.w->WorkDir;
    b.w->WorkDir = workDir + QStringLiteral("/gone");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, b.w->WriteAifSpec());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, b.w->WritePkgScript());
    b.w->WorkDir = workDir;

    // A caption the 8-bit scripts cannot hold is refused, not written as '?'.
    b.w->ProgCaption = QStringLiteral("Ab\u4E2D");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, b.w->WriteAifSpec());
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
    steps << Step{b.progress(), b.status()};
    for (const char* output : {"icon.mbm", "icon.aifb", "Abc.aif", "icon.pkg", "Abc.sis"}) {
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
    QCOMPARE(b.seam.starts.size(), 3);
    QCOMPARE(b.seam.starts[2].program, b.file("makesis.exe"));
    QCOMPARE(b.seam.starts[2].workingFolder, work);

    if (installDir.isEmpty()) {
        QCOMPARE(b.seam.saveProposals, QStringList{QStringLiteral("Abc_Icon.sis")});
        QVERIFY(b.page()->BtBluetooth->isHidden());
    } else {
        QVERIFY(b.seam.saveProposals.isEmpty());
        QVERIFY(b.page()->BtBluetooth->isVisible());
        QCOMPARE(b.page()->BtBluetooth->text(), QStringLiteral("Icon senden"));
    }
    QVERIFY(b.seam.messages.isEmpty());
}

// No stage may cost an extra tick: with every file there as soon as it is awaited, the fifth
// tick after the click is the finish.
void TestBuild::shortestBuildTakesFiveTicks() {
    BuildWizard b(QStringLiteral("/opt/widcomm"));
    b.w->BtBuildClick();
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
    b.seam.onMessage = [&](const QString&) { timerOffDuringMessage = !b.w->TiCreated->isActive(); };

    b.w->BtBuildClick();
    QVERIFY(writeBytes(b.file("icon.mbm"), "mbm"));
    b.tick(2);
    QCOMPARE(b.progress(), 30);
    QCOMPARE(b.status(), QStringLiteral("Icon wird compiliert"));
    QCOMPARE(b.seam.starts.size(), 1); // only bmconv: genaif is not there to start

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
    QVERIFY(!QFileInfo::exists(b.file("icon.mbm")));
    QVERIFY(!QFileInfo::exists(b.file("icon.aifb")));
    b.tick();
    QCOMPARE(b.w->BuildStage, QStringLiteral("mbm"));
    QCOMPARE(b.seam.messages.size(), 1);
}

void TestBuild::stageTimeLimitIsThirtyTicks_data() {
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("appearsAt");
    QTest::addColumn<QString>("after");
    QTest::newRow("mbm at tick 30") << "mbm" << 30 << "aifb";
    QTest::newRow("mbm at tick 31") << "mbm" << 31 << "err";
    QTest::newRow("aif at tick 30") << "aif" << 30 << "pkg";
    QTest::newRow("aif at tick 31") << "aif" << 31 << "err";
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
        b.tick(25);
        QVERIFY(writeBytes(b.file(output), "x"));
        b.tick(2); // the tool's stage, then the script's
    }
    QCOMPARE(b.w->BuildStage, after);
    QCOMPARE(b.seam.messages.size(), after == "err" ? 1 : 0);
    if (after == "sis")
        QCOMPARE(b.status(), QStringLiteral("Finish"));
}

void TestBuild::failedScriptShowsErrorAndTimesOut() {
    BuildWizard b;
    b.w->ProgCaption = QStringLiteral("Ab\u4E2D");
    b.w->BtBuildClick();
    QVERIFY(writeBytes(b.file("icon.mbm"), "mbm"));
    // As the timer's connection does: the error ends in the error box.
    auto tick = [&] { pictor::guarded(b.w.get(), [&] { b.w->TiCreatedTimer(); }); };
    tick();
    QCOMPARE(b.seam.errors.size(), 1);
    QCOMPARE(b.w->BuildStage, QStringLiteral("aifb"));
    QCOMPARE(b.progress(), 20);
    for (int i = 0; i < 31; ++i)
        tick();
    QCOMPARE(b.seam.messages, QStringList{QStringLiteral("Fehler: Zeit überschritten")});
    QCOMPARE(b.seam.errors.size(), 1);
    QVERIFY(b.w->BtBuild->isEnabled());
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

QTEST_MAIN(TestBuild)
#include "tst_build.moc"
