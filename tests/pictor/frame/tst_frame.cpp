// The wizard's frame: start-up and shut-down with the working folder, page switching, the
// button row, the help menu with the about box, and errors escaping handlers.

#include "ScriptedSeam.h"

#include "frame/About.h"
#include "frame/Application.h"
#include "frame/Wizard.h"
#include "frame/WizardPage.h"
#include "masks/Page_3_Icon.h"
#include "masks/Page_4_Mask.h"
#include "pages/Page_1_Welcome.h"
#include "pages/Page_2_New.h"
#include "safefile.h"

#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The two lists pair up by position: shippedNames[i] is copied to toolNames[i], so mbm.dll becomes
// bmconv.exe and sis.dll becomes makesis.exe. The tests index both with the same i, so a change of
// order in one list needs the same change in the other.
const QStringList shippedNames = {"mbm.dll", "aif.dll", "sis.dll"};
const QStringList toolNames = {"bmconv.exe", "genaif.exe", "makesis.exe"};

// A file that is missing or cannot be opened gives an empty array, just like an empty file.
// Comparisons therefore mean something only against contents known not to be empty, or after the
// file's existence has been checked.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the missing parent folders first, so tests can write into folders that do not exist yet.
// A failed QVERIFY2 returns from this helper alone: the failure is recorded, but the calling test
// runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// The tests compare this message in full, so any change of wording or spelling in the program has
// to be made here as well.
QString missingToolText(const QString& shipped) {
    return "Die Datei " + shipped +
           " konnte nicht gefunden werden. Bitte kopieren Sie die Datei in das selbe "
           "Vezeichnis, in dem auch dieses Programm liegt. Das Programm wird geschlossen.";
}

const QString alreadyRunningText =
    "Series 60 Pictor läuft bereits. Bitte benutzen Sie das schon geöffnete Fenster. "
    "Das Programm wird geschlossen.";

// A program folder and a working folder inside one temporary folder.
struct Places {
    // Must stay the first member: members are initialised in the order of their declaration, and
    // the two paths below are built from tmp.path(). Neither path exists at first; ship() makes
    // the program folder, and the working folder is left for the wizard to create.
    QTemporaryDir tmp;
    QString program = tmp.path() + "/program";
    QString work = tmp.path() + "/cache/Pictor_Temp";

    // Each shipped file gets its own contents, so that a swapped copy shows.
    void ship(const QStringList& names = shippedNames) {
        // The explicit length 3 keeps the zero byte, which would otherwise end the literal. A copy
        // that stops at a zero byte or changes line ends therefore differs from its source.
        for (const QString& name : names)
            writeFile(program + "/" + name, "tool " + name.toLatin1() + QByteArray("\0\x7f\n", 3));
    }
    // Builds the wizard without starting it, so that a test can prepare the folders first and then
    // choose between FormCreate and StartWizard. The caller owns the result. WizardMain is a bare
    // pointer to the wizard made last, so a test with two wizards has to set it back itself.
    std::unique_ptr<TWizardMain> wizard() const {
        auto w = std::make_unique<TWizardMain>(TWizardMain::Places{program, work});
        WizardMain = w.get();
        return w;
    }
    // With the tools shipped: the wizard started, shown and moved on to a page; null when the
    // start-up refused.
    std::unique_ptr<TWizardMain> started(int page) {
        ship();
        auto w = wizard();
        // The start-up must have succeeded before the wait, because a refused start shows no
        // window to wait for. Callers check the result with QVERIFY before using it.
        if (!pictor::StartWizard(*w) || !QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        // Start-up already stands on page 1, so the loop begins at 2 and passes through the pages
        // in order: started(3) calls ShowPage(2) and ShowPage(3), and started(1) calls nothing.
        // ShowPage is used because Next is disabled on pages that have not been filled in.
        for (int n = 2; n <= page; ++n)
            w->ShowPage(n);
        return w;
    }
};

// Compares for equality instead of testing single bits, so one extra right for the group or for
// others is enough to fail. Qt reports the rights of the owner and of the current user separately,
// which is why both sets are listed; together they stand for mode 0700 of a folder owned by the
// running user.
bool isPrivate(const QString& folder) {
    return QFile::permissions(folder) == (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// The button the user sees in the right-hand or left-hand shared place.
QWidget* inFront(TWizardMain& w, int x) {
    // childAt skips hidden children and returns the topmost one at the point, which settles which
    // of several buttons in the same place is in front. Disabled buttons are found too. For x =
    // 527 the point asked for is (574, 28).
    return w.PanButtons->childAt(x + 47, 13 + 15);
}

// Counts the pixels in columns fromX up to, but not including, toX, so two halves of a picture can
// be counted without overlap.
int greenPixels(const QImage& image, int fromX, int toX) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < toX; ++x) {
            // Green has to lead both other colours by more than 50: (0, 128, 0) counts, while
            // white, black and every grey have equal parts and do not. The comparison yields 0 or
            // 1, which is added directly.
            const QColor c = image.pixelColor(x, y);
            n += c.green() > c.red() + 50 && c.green() > c.blue() + 50;
        }
    return n;
}

// A widget whose event handler fails in a way nobody expected.
struct Thrower : QWidget {
    // 0 throws a standard exception, whose text can be shown; any other value throws a plain int,
    // which carries no text.
    int kind = 0;
    bool event(QEvent* e) override {
        // Events of other types take the normal way, so the widget can be created and destroyed
        // without throwing; the failure comes only when a test sends QEvent::User.
        if (e->type() != QEvent::User)
            return QWidget::event(e);
        if (kind == 0)
            throw std::runtime_error("Zugriff verweigert");
        throw 42;
    }
};

} // namespace

// Qt Test runs the private slots one after another, and a slot ending in _data supplies the rows
// for the slot of the same name. The tests declare the ScriptedSeam and the Places before the
// wizard, so the wizard is destroyed first, while its folder and the scripted answers still exist.
// Tests that need no window call FormCreate; those that check the refusal of a start or need a
// visible page go through StartWizard.
class TestFrame : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test and turns the standard folders of Qt to test locations, away
    // from the real ones of the user running the tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after each test and each data row, when the test's local wizard is already gone.
    // Without it an about box could reach the next test, and missingToolEndsWithoutShowingWindow
    // requires that there is none. WizardMain is cleared, not deleted, because the tests own their
    // wizards.
    void cleanup() {
        delete FrmAbout;
        WizardMain = nullptr;
    }

    void startUpCreatesPrivateFolderWithExactToolCopies() {
        ScriptedSeam seam;
        Places p;
        p.ship();
        auto w = p.wizard();
        QVERIFY(w->FormCreate());
        QVERIFY(seam.messages.isEmpty());
        QDir work(p.work);
        // Hidden entries are listed as well, so a temporary file left over from copying would fail
        // the test. The lock file does not appear because it lies beside the folder, as
        // Pictor_Temp.lock, and not in it.
        QCOMPARE(work.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({"bmconv.exe", "genaif.exe", "makesis.exe"}));
        for (int i = 0; i < 3; ++i)
            QVERIFY2(readAll(p.work + "/" + toolNames[i]) ==
                         readAll(p.program + "/" + shippedNames[i]),
                     qPrintable(toolNames[i] + " is not a copy of " + shippedNames[i]));
        QVERIFY2(isPrivate(p.work), "the working folder is open to other users");
        QCOMPARE(w->WorkFile("icon.mbm"), p.work + "/icon.mbm");
        // Page 1 is current straight after FormCreate, and 0 as the previous page means that no
        // page has been left yet.
        QCOMPARE(w->CurrentPage, 1);
        QCOMPARE(w->PreviousPage, 0);
    }

    void missingToolEndsWithoutShowingWindow_data() {
        QTest::addColumn<QString>("missing");
        // The tools are handled in the order mbm, aif, sis, so the tools before the missing one
        // are already copied when the message appears: with aif.dll missing, bmconv.exe is there
        // and nothing else.
        QTest::addColumn<QStringList>("copiedBefore");
        QTest::newRow("mbm.dll") << "mbm.dll" << QStringList();
        QTest::newRow("aif.dll") << "aif.dll" << QStringList{"bmconv.exe"};
        QTest::newRow("sis.dll") << "sis.dll" << QStringList{"bmconv.exe", "genaif.exe"};
    }
    void missingToolEndsWithoutShowingWindow() {
        QFETCH(QString, missing);
        QFETCH(QStringList, copiedBefore);
        ScriptedSeam seam;
        Places p;
        QStringList present = shippedNames;
        present.removeAll(missing);
        p.ship(present);
        QStringList inFolderAtMessage;
        // The folder has to be listed while the message is up, because it is gone once the wizard
        // has been destroyed and the copies could no longer be seen.
        seam.onMessage = [&](const QString&) {
            inFolderAtMessage = QDir(p.work).entryList(QDir::Files, QDir::Name);
        };
        {
            // The inner block destroys the wizard at its end, so the checks after it see what
            // remains on disk once the program would have ended.
            auto w = p.wizard();
            QVERIFY(!pictor::StartWizard(*w));
            QCOMPARE(seam.messages, QStringList{missingToolText(missing)});
            // The tools after the missing one are not examined.
            QCOMPARE(inFolderAtMessage, copiedBefore);
            // WA_WState_Created is set as soon as the native window is made. It therefore also
            // catches a window that was shown briefly and hidden again, which isVisible() alone
            // would miss.
            QVERIFY2(!w->testAttribute(Qt::WA_WState_Created) && !w->isVisible(),
                     "the main window was shown");
            QVERIFY2(!FrmAbout, "the about box was created although the program ends");
        }
        QVERIFY2(!QFileInfo::exists(p.work), "the working folder outlived the program");
        QVERIFY2(!QFileInfo::exists(p.work + ".lock"), "the instance lock outlived the program");
    }

    void leftBehindFolderKeepsItsFiles() {
        ScriptedSeam seam;
        Places p;
        p.ship();
        // A regular file already standing in a tool's place is kept, even with different contents,
        // and only the two missing tools are copied. Compare linkInAToolsPlaceIsReplaced, where a
        // link in that place is not kept.
        writeFile(p.work + "/bmconv.exe", "bmconv of an earlier run");
        writeFile(p.work + "/menui.bmp", "icon of an earlier run");
        // Opens the folder to others on purpose, so that the check at the end passes only if
        // FormCreate narrows the rights of an existing folder and not just those of one it
        // creates.
        QFile::setPermissions(p.work,
                              QFile::permissions(p.work) | QFile::ReadOther | QFile::ExeOther);
        auto w = p.wizard();
        QVERIFY(w->FormCreate());
        QCOMPARE(readAll(p.work + "/bmconv.exe"), QByteArray("bmconv of an earlier run"));
        QCOMPARE(readAll(p.work + "/menui.bmp"), QByteArray("icon of an earlier run"));
        QCOMPARE(readAll(p.work + "/genaif.exe"), readAll(p.program + "/aif.dll"));
        QCOMPARE(readAll(p.work + "/makesis.exe"), readAll(p.program + "/sis.dll"));
        QVERIFY2(isPrivate(p.work), "a folder left behind stays open to other users");
    }

    void toolCopyOnAFullDiskIsReported() {
        ScriptedSeam seam;
        Places p;
        p.ship();
        auto w = p.wizard();
        // From here on writes fail as on a full disk. The message expected below names bmconv.exe,
        // the first tool to be copied.
        safefile::testing::failWritesAfter(0, ENOSPC);
        const bool started = pictor::StartWizard(*w);
        // Switched off before the first check, because a failing QVERIFY leaves the test at once
        // and the simulated full disk would then spoil the tests that follow.
        safefile::testing::failWritesAfter(-1, 0);
        QVERIFY(!started);
        QCOMPARE(seam.messages,
                 QStringList{"Die Datei " + QDir::toNativeSeparators(p.work + "/bmconv.exe") +
                             " konnte nicht geschrieben werden: Der Datenträger ist voll. Das "
                             "Programm wird geschlossen."});
        QVERIFY(!w->isVisible());
    }

    void linkInAToolsPlaceIsReplaced() {
        ScriptedSeam seam;
        Places p;
        p.ship();
        const QString planted = p.tmp.path() + "/planted";
        writeFile(planted, "someone else's program");
        QVERIFY(QDir().mkpath(p.work));
        QVERIFY(QFile::link(planted, p.work + "/genaif.exe"));
        auto w = p.wizard();
        QVERIFY(w->FormCreate());
        QVERIFY(!QFileInfo(p.work + "/genaif.exe").isSymLink());
        QCOMPARE(readAll(p.work + "/genaif.exe"), readAll(p.program + "/aif.dll"));
        // Copying through the link would have overwritten the file it points to, so the target is
        // checked as well as the link's place.
        QCOMPARE(readAll(planted), QByteArray("someone else's program"));
        // The source was written by writeFile without execute rights, so the right to run the tool
        // has to be added when the copy is made.
        QVERIFY(QFileInfo(p.work + "/genaif.exe").isExecutable());
    }

    void unsavedInstallationFileAsksBeforeLeaving_data() {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("Exit") << true;
        QTest::newRow("close box") << false;
    }
    void unsavedInstallationFileAsksBeforeLeaving() {
        QFETCH(bool, byExit);
        ScriptedSeam seam;
        Places p;
        auto w = p.started(5);
        QVERIFY(w);
        w->SisUnsaved = true; // as the finish of a build leaves it
        // Both ways out run through the same steps, so the Exit button and the close box are held
        // to the same question and the same clean-up.
        auto leave = [&] {
            if (byExit)
                w->BtCloseClick();
            else
                w->close();
        };
        // The answers are queued before the wizard asks; false stands for No. Staying means that
        // the page, the window and the working folder are all still there.
        seam.askAnswers << false;
        leave();
        QCOMPARE(seam.questions.size(), 1);
        QVERIFY(seam.questions[0].contains("weder gespeichert noch gesendet"));
        QVERIFY2(w->isVisible() && w->CurrentPage == 5, "the wizard ended although No was chosen");
        QVERIFY(w->Pages[5] && w->Pages[5]->isVisible());
        QVERIFY(QFileInfo::exists(p.work));

        // The question comes a second time, which shows that No left the unsaved state in place.
        // The total of 2 also shows that one attempt to leave asks no more than once.
        seam.askAnswers << true;
        leave();
        QCOMPARE(seam.questions.size(), 2);
        QVERIFY(!w->isVisible());
        QVERIFY(!QFileInfo::exists(p.work));
    }

    void normalEndRemovesFolder_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("byExit");
        // Exit is tried on page 1 alone because the button is enabled only there, as
        // buttonStatesFollowTable shows. The close box works on each page, which makes six rows.
        QTest::newRow("Exit on page 1") << 1 << true;
        for (int page = 1; page <= 5; ++page)
            QTest::addRow("close box on page %d", page) << page << false;
    }
    void normalEndRemovesFolder() {
        QFETCH(int, page);
        QFETCH(bool, byExit);
        ScriptedSeam seam;
        Places p;
        auto w = p.started(page);
        QVERIFY(w);
        QCOMPARE(w->CurrentPage, page);
        w->ProgDir = "Clock";
        // Besides working files the folder gets files the wizard does not know, one of them two
        // folders deep. They must go too: ending the program removes the whole folder, unlike
        // DeleteWorkFiles, which spares unknown files.
        for (const char* name : {"menui.bmp", "prog.bmp", "Clock.sis", "Clock_Icon.sis", "Calc.aif",
                                 "notes.txt", "sub/deeper/file.bin"})
            writeFile(p.work + "/" + name, "x");
        if (byExit)
            w->BtCloseClick();
        else
            QVERIFY(w->close());
        QVERIFY(!w->isVisible());
        QVERIFY2(!QFileInfo::exists(p.work), "the working folder is still there");
        QVERIFY2(!QFileInfo::exists(p.work + ".lock"), "the instance lock is still there");

        // A wizard started after this one ended keeps its folder when the old window goes.
        auto next = p.wizard();
        // The first wizard is closed but its object still lives, so a successful start here shows
        // that closing released the lock, not the destructor. Destroying the old object afterwards
        // must not repeat the clean-up, since the same path now belongs to the next wizard.
        QVERIFY(next->FormCreate());
        w.reset();
        QVERIFY2(QFileInfo::exists(p.work + "/bmconv.exe"),
                 "the ended wizard removed the next one's folder");
    }

    void deleteWorkFilesTakesOnlyKnownFilesOfTheFolder() {
        ScriptedSeam seam;
        Places p;
        p.ship();
        auto w = p.wizard();
        QVERIFY(w->FormCreate());
        // Two of the names depend on ProgDir: with "Clock" they are Clock.aif and Clock.sis.
        // Clock_Icon.sis starts with the same word but is not on the list and has to stay, as do
        // the tools.
        const QStringList known = {"menui.bmp", "menum.bmp", "menu.bmp", "progi.bmp",
                                   "progm.bmp", "prog.bmp",  "icon.mbm", "icon.aifb",
                                   "Clock.aif", "icon.pkg",  "Clock.sis"};
        for (const QString& name : known + QStringList{"Clock_Icon.sis", "notes.txt"})
            writeFile(p.work + "/" + name, "x");
        w->ProgDir = "Clock";
        QVERIFY(w->DeleteWorkFiles());
        QCOMPARE(QDir(p.work).entryList(QDir::Files, QDir::Name),
                 QStringList(
                     {"Clock_Icon.sis", "bmconv.exe", "genaif.exe", "makesis.exe", "notes.txt"}));

        // A folder name that climbs out of the working folder reaches no file outside it.
        writeFile(p.tmp.path() + "/cache/Clock.sis", "outside");
        // Simply joined to the working folder, this name would give
        // cache/Pictor_Temp/../Clock.sis, which is cache/Clock.sis, the very file written above.
        // The call still returns true, so such a name does not count as a failure.
        w->ProgDir = "../Clock";
        QVERIFY(w->DeleteWorkFiles());
        QCOMPARE(readAll(p.tmp.path() + "/cache/Clock.sis"), QByteArray("outside"));
    }

    void installDirLosesOnlyTrailingSeparator_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sendToolDir");
        QTest::newRow("ends in backslash") << "C:\\Programme\\Widcomm\\"
                                           << "C:\\Programme\\Widcomm";
        QTest::newRow("ends in slash") << "/opt/widcomm/"
                                       << "/opt/widcomm";
        QTest::newRow("no separator at the end") << "/opt/widcomm"
                                                 << "/opt/widcomm";
        // Taking the separator off a text of one character leaves an empty one, the same result as
        // for a missing folder.
        QTest::newRow("one separator") << "\\"
                                       << "";
        // Guards against cutting the last character without looking at it, and against treating a
        // text of length one as a special case.
        QTest::newRow("one other character") << "W"
                                             << "W";
        QTest::newRow("missing") << ""
                                 << "";
    }
    void installDirLosesOnlyTrailingSeparator() {
        QFETCH(QString, stored);
        QFETCH(QString, sendToolDir);
        ScriptedSeam seam;
        seam.installDir = stored;
        Places p;
        p.ship();
        auto w = p.wizard();
        QVERIFY(w->FormCreate());
        QCOMPARE(w->SendToolDir, sendToolDir);
    }

    // Without the Widcomm stack's folder, the desktop's send tool stands for the stack: the
    // running desktop's own first, then bluetooth-sendto, bluedevil-sendfile, blueman-sendto.
    void bluetoothStackIsTheDesktopsSendTool_data() {
        QTest::addColumn<QString>("installDir");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        const QStringList all = {"bluetooth-sendto", "bluedevil-sendfile", "blueman-sendto"};
        const QStringList gnome = {"/usr/bin/bluetooth-sendto", "/f.sis"};
        const QStringList kde = {"/usr/bin/bluedevil-sendfile", "-f", "/f.sis"};
        const QStringList blueman = {"/usr/bin/blueman-sendto", "/f.sis"};
        // A chosen command is written as one list and split here: the KDE one becomes the program
        // /usr/bin/bluedevil-sendfile with the arguments "-f" and "/f.sis". An empty list gives an
        // empty program and no arguments, because value(0) and mid(1) accept a list that is too
        // short.
        const auto row = [](const char* name, const QString& dir, const char* desktop,
                            const QStringList& installed, const QStringList& chosen) {
            QTest::newRow(name) << dir << desktop << installed << chosen.value(0) << chosen.mid(1);
        };
        row("GNOME", "", "GNOME", all, gnome);
        // The desktop variable may hold several names separated by colons, and a name that is not
        // the first one must be recognised too.
        row("Ubuntu's GNOME", "", "ubuntu:GNOME", all, gnome);
        row("Unity", "", "Unity", all, gnome);
        row("Budgie", "", "Budgie:GNOME", all, gnome);
        row("Cinnamon", "", "X-Cinnamon", all, gnome);
        row("KDE Plasma", "", "KDE", all, kde);
        row("desktop name in another case", "", "kde", all, kde);
        row("Xfce", "", "XFCE", all, blueman);
        row("LXQt", "", "LXQt", all, blueman);
        row("MATE", "", "MATE", all, blueman);
        row("a desktop not named", "", "sway", all, blueman);
        // With the desktop's own tool absent, the general order decides. Only blueman-sendto is
        // installed here, so it is taken although it is last in that order.
        row("KDE without its own tool", "", "KDE", {"blueman-sendto"}, blueman);
        row("Xfce without its own tool", "", "XFCE", {"bluedevil-sendfile", "bluetooth-sendto"},
            gnome);
        // The installed tools are listed in reverse on purpose: the choice follows the fixed
        // order, where bluedevil-sendfile comes before blueman-sendto, and not the order in which
        // they were entered.
        row("Budgie without its own tool", "", "Budgie:GNOME",
            {"blueman-sendto", "bluedevil-sendfile"}, kde);
        row("no desktop known", "", "", {"blueman-sendto", "bluedevil-sendfile"}, kde);
        row("no send tool", "", "GNOME", {}, {});
        // The closing slash of the folder must not appear twice in the program's path, and the
        // three tools that are also installed must not be chosen.
        row("the Widcomm stack wins", "/opt/widcomm/", "GNOME", all,
            {"/opt/widcomm/btsendto_explorer.exe", "/f.sis"});
    }
    void bluetoothStackIsTheDesktopsSendTool() {
        QFETCH(QString, installDir);
        QFETCH(QString, desktop);
        QFETCH(QStringList, installed);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        ScriptedSeam seam;
        seam.installDir = installDir;
        seam.desktop = desktop;
        for (const QString& name : installed)
            seam.installed.insert(name, "/usr/bin/" + name);
        Places p;
        p.ship();
        auto w = p.wizard();
        QVERIFY(w->FormCreate());
        // An empty program name means that no tool was found, so found() has to agree with it in
        // each row. The arguments are compared only when there is a tool to ask for them.
        QCOMPARE(w->SendTool.program, program);
        QCOMPARE(w->SendTool.found(), !program.isEmpty());
        if (w->SendTool.found())
            QCOMPARE(w->SendTool.arguments("/f.sis"), arguments);
        // SendToolDir says whether a stack was found, as it always has.
        QCOMPARE(w->SendToolDir, program.isEmpty() ? QString() : QFileInfo(program).absolutePath());
    }

    // As the program finds it: the INI file's folder when there is one, else the send tool of
    // the running desktop on PATH.
    void iniFileWinsOverTheToolOnPath_data() {
        QTest::addColumn<bool>("ini");
        QTest::newRow("INI file") << true;
        QTest::newRow("no INI file") << false;
    }
    void iniFileWinsOverTheToolOnPath() {
        QFETCH(bool, ini);
        QTemporaryDir system;
        if (ini)
            writeFile(system.path() + "/Widcomm/Install.ini",
                      "[General]\nINSTALLDIR=/opt/widcomm/\n");
        // The setting holds for the whole process and sends the search for system-wide INI files
        // to the temporary folder. It is made in the row without a file too, so that a file on the
        // testing machine cannot be picked up.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system.path());
        QTemporaryDir bin;
        writeFile(bin.path() + "/bluedevil-sendfile", "#!/bin/sh\n");
        // A search on PATH accepts only files that may be executed, and writeFile does not grant
        // that right.
        QVERIFY(QFile::setPermissions(bin.path() + "/bluedevil-sendfile",
                                      QFile::ReadOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        ScriptedSeam seam;
        seam.realLookups = true;
        Places p;
        p.ship();
        auto w = p.wizard();
        // The result is kept and checked only after both variables are restored; a failing QVERIFY
        // here would leave the changed environment to the later tests.
        const bool started = w->FormCreate();
        qputenv("PATH", path);
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        QVERIFY(started);
        if (ini) {
            QCOMPARE(w->SendToolDir, QString("/opt/widcomm"));
            QCOMPARE(w->SendTool.program, QString("/opt/widcomm/btsendto_explorer.exe"));
        } else {
            // The folder is taken from the tool found on PATH, so SendToolDir is filled even
            // though no INI file named one.
            QCOMPARE(w->SendToolDir, bin.path());
            QCOMPARE(w->SendTool.arguments("/f.sis"), QStringList({"-f", "/f.sis"}));
            QCOMPARE(w->SendTool.program, bin.path() + "/bluedevil-sendfile");
        }
    }

    void iniFileStandsInForRegistry_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("installDir");
        QTest::newRow("folder") << QByteArray("[General]\nINSTALLDIR=/opt/widcomm/\n")
                                << "/opt/widcomm/";
        // The backslashes are halved twice, first by the compiler and then by QSettings: four in
        // the source are two in the file and one in the value. The last backslash is still
        // expected here, because FormCreate takes it off later.
        QTest::newRow("quoted Windows folder")
            << QByteArray("[General]\nINSTALLDIR=\"C:\\\\Programme\\\\Widcomm\\\\\"\n")
            << "C:\\Programme\\Widcomm\\";
        QTest::newRow("no value") << QByteArray("[General]\nOTHER=1\n") << "";
        QTest::newRow("no file") << QByteArray() << "";
        // QSettings reads an unquoted comma as a list separator, so the value arrives as a list of
        // two texts. Such a list does not convert to a single text, and the folder counts as
        // missing.
        QTest::newRow("not a text") << QByteArray("[General]\nINSTALLDIR=a, b\n") << "";
    }
    void iniFileStandsInForRegistry() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, installDir);
        QTemporaryDir system;
        // The empty array stands for the row without a file; the folder searched below is then
        // empty.
        if (!ini.isEmpty())
            writeFile(system.path() + "/Widcomm/Install.ini", ini);
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system.path());
        // No scripted seam is installed in this test, so seam() answers with the program's own
        // lookup, which is the one under test.
        pictor::installSeam(nullptr);
        QCOMPARE(pictor::seam().bluetoothInstallDir(), installDir);
    }

    void secondInstanceLeavesFolderAlone() {
        ScriptedSeam seam;
        Places p;
        p.ship();
        auto first = p.wizard();
        QVERIFY(first->FormCreate());
        writeFile(p.work + "/menui.bmp", "the first wizard's icon");
        {
            // The block also destroys the second wizard before the folder is checked. Neither its
            // refused start nor its destructor may touch what belongs to the first.
            auto second = p.wizard();
            QVERIFY(!pictor::StartWizard(*second));
            QCOMPARE(seam.messages, QStringList{alreadyRunningText});
            QVERIFY(!second->isVisible());
        }
        QCOMPARE(readAll(p.work + "/menui.bmp"), QByteArray("the first wizard's icon"));
        QVERIFY(QFileInfo::exists(p.work + "/bmconv.exe"));
        // wizard() had set the pointer to the second wizard, which no longer exists, so it must
        // point to the first again before that one closes.
        WizardMain = first.get();
        first->close();
        QVERIFY(!QFileInfo::exists(p.work));
    }

    void lockOfOtherProcessHoldsUntilItDies() {
#ifndef Q_OS_UNIX
        QSKIP("needs a process that can be killed without cleaning up");
#endif
        ScriptedSeam seam;
        Places p;
        p.ship();
        // QLockFile creates no folders, so the parent of the lock file has to exist before the
        // helper process starts.
        QDir().mkpath(p.tmp.path() + "/cache");
        QProcess holder;
        // Starts this same test program again; main() sees --hold-lock and runs holdLock instead
        // of the tests.
        holder.start(QCoreApplication::applicationFilePath(), {"--hold-lock", p.work + ".lock"});
        // The helper writes its word only after it has the lock, so waiting for the output rules
        // out that the wizard below gets there first.
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readAll().trimmed(), QByteArray("locked"));
        {
            auto w = p.wizard();
            QVERIFY(!w->FormCreate());
            QCOMPARE(seam.messages, QStringList{alreadyRunningText});
            QVERIFY2(!QFileInfo::exists(p.work),
                     "the folder was created while another wizard runs");
        }
        holder.kill(); // no clean-up: the lock file stays behind
        // The wait also collects the dead child. Until then its process number still exists, and
        // QLockFile could take the owner recorded in the lock file for a running process.
        QVERIFY(holder.waitForFinished(20000));
        QVERIFY(QFileInfo::exists(p.work + ".lock"));
        seam.messages.clear();
        auto w = p.wizard();
        QVERIFY2(w->FormCreate(), "a crashed wizard's lock keeps every later start out");
        QVERIFY(seam.messages.isEmpty());
        QVERIFY(QFileInfo::exists(p.work + "/bmconv.exe"));
    }

    void foreignWorkDirIsNotUsed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString notOwn = " gehört nicht Ihnen oder ist eine Verknüpfung und wird darum nicht "
                               "benutzt. Bitte entfernen Sie ihn. Das Programm wird geschlossen.";
        const QString cannot = " konnte nicht angelegt werden. Das Programm wird geschlossen.";
        QTest::newRow("link to a folder") << "link" << notOwn;
        QTest::newRow("link to nothing") << "dangling" << notOwn;
        QTest::newRow("folder of another user") << "foreign" << notOwn;
        // A plain file in the folder's place gets the other message: it is no link and belongs to
        // the user, but no folder can be created there.
        QTest::newRow("a file") << "file" << cannot;
    }
    void foreignWorkDirIsNotUsed() {
#ifndef Q_OS_UNIX
        QSKIP("links and owners are those of Unix");
#else
        QFETCH(QString, kind);
        QFETCH(QString, message);
        ScriptedSeam seam;
        Places p;
        p.ship();
        // The target is left uncreated in the dangling case, so its absence at the end shows that
        // nothing was made through the link.
        const QString target = p.tmp.path() + "/elsewhere";
        QDir().mkpath(p.tmp.path() + "/cache");
        if (kind == "link") {
            writeFile(target + "/keep.txt", "keep");
            QVERIFY(QFile::link(target, p.work));
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(target, p.work));
        } else if (kind == "foreign") {
            // Only root may give files away, so this row is skipped for other users.
            if (::geteuid() != 0)
                QSKIP("only root can hand a folder to another user");
            writeFile(p.work + "/keep.txt", "keep");
            QVERIFY(::chown(qPrintable(p.work), 65534, 65534) == 0);
        } else {
            writeFile(p.work, "keep");
        }
        {
            auto w = p.wizard();
            QVERIFY(!pictor::StartWizard(*w));
            QCOMPARE(seam.messages, QStringList{"Der Arbeitsordner " +
                                                QDir::toNativeSeparators(p.work) + message});
            // A refused folder must not count as owned, because the wizard removes its folder at
            // the end and would delete what belongs to someone else. The contents are checked
            // after the block, once the destructor has run as well.
            QVERIFY(!w->OwnsWorkDir());
        }
        if (kind == "link") {
            QCOMPARE(readAll(target + "/keep.txt"), QByteArray("keep"));
            QCOMPARE(QDir(target).entryList(QDir::Files), QStringList{"keep.txt"});
        } else if (kind == "dangling") {
            QVERIFY2(!QFileInfo::exists(target), "the wizard created the link's target");
        } else if (kind == "foreign") {
            QCOMPARE(readAll(p.work + "/keep.txt"), QByteArray("keep"));
        } else {
            QCOMPARE(readAll(p.work), QByteArray("keep"));
        }
        // Both checks are needed: exists() follows links and is false for a link to nothing, while
        // a folder or plain file is not a link.
        QVERIFY(QFileInfo(p.work).isSymLink() || QFileInfo::exists(p.work));
#endif
    }

    void buttonStatesFollowTable_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("front");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<bool>("build");
        // Next is disabled on page 1 and stands behind Exit, which has the right-hand place here.
        QTest::newRow("page 1") << 1 << "BtClose" << false << false << true << false;
        QTest::newRow("page 2") << 2 << "BtVor" << true << false << false << false;
        QTest::newRow("page 3") << 3 << "BtVor" << true << false << false << false;
        // No icons were chosen on the way, so there are no masks to build with.
        QTest::newRow("page 4") << 4 << "BtVor" << true << false << false << false;
        QTest::newRow("page 5") << 5 << "BtBuild" << true << false << false << true;
    }
    void buttonStatesFollowTable() {
        QFETCH(int, page);
        QFETCH(QString, front);
        QFETCH(bool, back);
        QFETCH(bool, next);
        QFETCH(bool, exit);
        QFETCH(bool, build);
        ScriptedSeam seam;
        Places p;
        auto w = p.started(page);
        QVERIFY(w);
        QCOMPARE(w->CurrentPage, page);
        // 527 is the left edge used for the right-hand place, where Exit, Next and Build take
        // turns; 425 is the one for the left-hand place, where Back stays visible on each page,
        // even on page 1, where it is disabled.
        QCOMPARE(inFront(*w, 527)->objectName(), front);
        QCOMPARE(inFront(*w, 425)->objectName(), QString("BtZur"));
        QVERIFY(w->BtZur->isVisible());
        QCOMPARE(w->BtZur->isEnabled(), back);
        QCOMPARE(w->BtVor->isEnabled(), next);
        QCOMPARE(w->BtClose->isEnabled(), exit);
        QCOMPARE(w->BtBuild->isEnabled(), build);
        QVERIFY(!w->BtSend->isEnabled());
    }

    void backOnPage2ShowsFreshWelcomePage() {
        ScriptedSeam seam;
        Places p;
        auto w = p.started(1);
        QVERIFY(w);
        // A QPointer turns null when its page is destroyed, so the test can later tell a page that
        // is merely hidden from one that is gone.
        QPointer<TWizardPage> firstWelcome = w->Pages[1];
        w->ShowPage(2);
        QPointer<TWizardPage> details = w->Pages[2];
        QVERIFY(firstWelcome && !firstWelcome->isVisible());
        w->BtZurClick();
        QCOMPARE(w->CurrentPage, 1);
        QCOMPARE(w->PreviousPage, 2);
        // After Back, Pages[1] names a new form. The first one is still alive, so the two
        // addresses cannot be equal by chance.
        QVERIFY(w->Pages[1] && w->Pages[1] != firstWelcome);
        QVERIFY(w->Pages[1]->isVisible());
        QVERIFY2(!details, "page 2 outlived the welcome page's entry");
        QVERIFY2(firstWelcome, "the welcome page left first was destroyed");
        QCOMPARE(inFront(*w, 527)->objectName(), QString("BtClose"));
    }

    void freePreviousPageSparesOnlyWelcome_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("entered");
        QTest::addColumn<bool>("survives");
        QTest::newRow("welcome, Next") << 1 << 2 << true;
        QTest::newRow("page 2, Next") << 2 << 3 << false;
        QTest::newRow("page 2, Back") << 2 << 1 << false;
        QTest::newRow("page 3, Back") << 3 << 2 << false;
        QTest::newRow("page 4, Next") << 4 << 5 << false;
        QTest::newRow("page 5, Back") << 5 << 4 << false;
    }
    void freePreviousPageSparesOnlyWelcome() {
        QFETCH(int, left);
        QFETCH(int, entered);
        QFETCH(bool, survives);
        ScriptedSeam seam;
        Places p;
        auto w = p.started(left);
        QVERIFY(w);
        QPointer<TWizardPage> old = w->Pages[left];
        // The handlers are called directly because Next is disabled on pages that have not been
        // filled in, and a click on the button would do nothing.
        entered > left ? w->BtVorClick() : w->BtZurClick();
        QCOMPARE(w->CurrentPage, entered);
        QCOMPARE(!old.isNull(), survives);
        QVERIFY(w->Pages[entered] && w->Pages[entered]->isVisible());
        // Of all pages reached, only the first welcome page lingers beside the one shown.
        int pages = 0;
        // Going from page 1 to 2 leaves the welcome page and page 2; going back from 2 to 1 leaves
        // the old and the new welcome page. The count is 2 either way, so a page that is no longer
        // listed in Pages but was never freed would show here.
        for (QObject* child : w->PanContainer->children())
            pages += qobject_cast<TWizardPage*>(child) != nullptr;
        QCOMPARE(pages, 2);
    }

    // Entering the page that is shown already frees the old form, never the new one.
    void reenteringAPageFreesTheOldForm() {
        ScriptedSeam seam;
        Places p;
        auto w = p.started(3);
        QVERIFY(w);
        QPointer<TWizardPage> old = w->Pages[3];
        // The page left and the page entered have the same number here, so a clean-up that finds
        // the old form by its number could hit the new one in the same slot.
        w->ShowPage(3);
        QVERIFY(old.isNull());
        QVERIFY(w->Pages[3] && w->Pages[3]->isVisible());
        QCOMPARE(w->CurrentPage, 3);
    }

    void helpMenuOpensUnderHelpButton_data() {
        QTest::addColumn<QPoint>("windowAt");
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("middle") << QPoint(83, 61);
        QTest::newRow("far right") << QPoint(150, 120);
        QTest::newRow("over the right and bottom edges") << QPoint(300, 200);
    }
    void helpMenuOpensUnderHelpButton() {
        QFETCH(QPoint, windowAt);
        ScriptedSeam seam;
        Places p;
        auto w = p.started(1);
        QVERIFY(w);
        w->move(windowAt);
        // The window system may carry out the move later, so the position is polled until it fits;
        // the frame measured below would otherwise be that of the old place.
        QTRY_COMPARE(w->pos(), windowAt);
        w->BtHelpClick();
        QCOMPARE(seam.menuPositions.size(), 1);
        const QRect outer = w->frameGeometry();
        const QRect inner = w->geometry();
        // The frame is as wide on the left as on the right, so one side is half the difference in
        // width. With a frame 8 wider and 35 higher than the inside, the border is 4 and the title
        // bar 35 - 4 = 31, and the inside begins 31 below the frame's top.
        const int border = (outer.width() - inner.width()) / 2;
        const QPoint formula(outer.left() + border + w->BtHelp->x(),
                             outer.top() + outer.height() - inner.height() - border +
                                 w->PanButtons->y() + w->BtHelp->y() + w->BtHelp->height());
        QCOMPARE(seam.menuPositions.first(), formula);
        // Qt's own conversion has to give the same point as the sum above. The last row has the
        // window hanging over the edges, and the position handed to the menu is still the plain
        // one, not moved back onto the screen.
        QCOMPARE(seam.menuPositions.first(),
                 w->BtHelp->mapToGlobal(QPoint(0, w->BtHelp->height())));
    }

    void helpMenuOffersOnlyAboutBox() {
        ScriptedSeam seam;
        Places p;
        auto w = p.started(1);
        QVERIFY(w);
        QVERIFY(FrmAbout);
        // Set only at the end of the modal step. A check that fails inside a lambda returns from
        // that lambda alone, so the flag staying false is what stops the test itself.
        bool shownAndClosed = false;
        // Runs in place of the real menu, which would wait for the user. Triggering the third item
        // leads straight into the modal step below, before BtHelpClick returns.
        seam.onMenu = [](QMenu* menu) {
            const QList<QAction*> items = menu->actions();
            QCOMPARE(items.size(), 3);
            QCOMPARE(items[0]->text(), QString("Wizard Hilfe"));
            QVERIFY(!items[0]->isEnabled());
            QCOMPARE(items[1]->text(), QString("Pictor im Internet"));
            QVERIFY(!items[1]->isEnabled());
            QCOMPARE(items[2]->text(), QString("über Series 60 Pictor"));
            QVERIFY(items[2]->isEnabled());
            items[2]->trigger();
        };
        seam.onModal = [&](QDialog* dialog) {
            QCOMPARE(dialog, FrmAbout);
            // open() returns at once, while exec() would wait in its own event loop and never
            // reach the click on OK.
            dialog->open();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCOMPARE(dialog->windowTitle(), QString("über Series 60 Pictor"));
            const QPixmap icon = FrmAbout->ImIcon->pixmap();
            QCOMPARE(icon.size(), QSize(32, 32));
            QVERIFY2(icon.toImage().pixelColor(16, 16).alpha() > 0 && !icon.toImage().allGray(),
                     "the about box shows no icon");
            QTest::mouseClick(FrmAbout->Button1, Qt::LeftButton);
            // The result separates closing by OK, which accepts the dialog, from closing it in
            // another way.
            shownAndClosed = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
        };
        w->BtHelpClick();
        QCOMPARE(seam.modalCount, 1);
        QVERIFY2(shownAndClosed, "OK did not close the about box");
        // Shown again each time the item is chosen.
        w->BtHelpClick();
        QCOMPARE(seam.modalCount, 2);
    }

    // Each page gives the focus to what takes the user on, so that Return never falls on the
    // help button: Next from page 4 used to leave it there, Next being gone on page 5.
    void eachPageFocusesTheWayOn() {
        ScriptedSeam seam;
        Places p;
        auto w = p.started(1);
        QVERIFY(w);
        // Names the widget expected to have the focus on each page. The cases cover pages 1 to 4,
        // and page 5 falls through to Build.
        const auto focused = [&](int page) -> QWidget* {
            switch (page) {
            case 1:
                return qobject_cast<TPageWelcome*>(w->Pages[1].data())->BtNeu;
            case 2:
                return qobject_cast<TPageNew*>(w->Pages[2].data())->EdUIN;
            case 3:
                return qobject_cast<TPageIcon*>(w->Pages[3].data())->BtDurchsuchenMenu;
            case 4:
                return qobject_cast<TPageMask*>(w->Pages[4].data())->BtDurchsuchenMenu;
            }
            return w->BtBuild;
        };
        for (int page = 1; page <= 5; ++page) {
            QCOMPARE(w->CurrentPage, page);
            QVERIFY2(w->focusWidget() == focused(page),
                     qPrintable(QStringLiteral("page %1: the focus is on %2")
                                    .arg(page)
                                    .arg(w->focusWidget() ? w->focusWidget()->objectName()
                                                          : QStringLiteral("nothing"))));
            // On to the next page as the keyboard does it, from the Next button.
            w->BtVor->setEnabled(true);
            // The button is enabled first because a disabled widget cannot take the focus. With
            // the focus on Next before each change, the new page has to move it by itself for the
            // next check to pass.
            w->BtVor->setFocus();
            w->BtVorClick();
        }
    }

    void aboutBoxNamesVersionAndShippedTools() {
        TFrmAbout about;
        QCOMPARE(about.size(), QSize(383, 258));
        QCOMPARE(about.LbVersion->text(), QString("(Version 1.2.1.12 - beta)"));
        QVERIFY(about.LbVersion->alignment() & Qt::AlignRight);
        // QRect::right() is the last column inside the label, one less than left plus width, so 1
        // is added to get the edge at 303.
        QCOMPARE(about.LbVersion->geometry().right() + 1, 303);
        QCOMPARE(about.LbParts->text(), QString("Programmteile:"));
        QVERIFY(about.MemCredits->isReadOnly());
        const QString credits = about.MemCredits->toPlainText();
#ifdef PICTOR_SDK_TOOLS_DIR
        // Each tool as its own --version names it, with the name it is shipped under.
        for (const auto& [tool, shipped] : {std::pair{"bmconv", "mbm.dll"},
                                            {"genaif", "aif.dll"},
                                            { "makesis",
                                              "sis.dll" }}) {
            // The line expected in the credits is made from the tool's real output and its shipped
            // name in brackets, for example the version line of bmconv followed by " (mbm.dll)". A
            // tool with a new version therefore fails the test until the about box is changed too.
            // Without the folder of built tools only the names are looked for.
            QProcess run;
            run.start(QStringLiteral(PICTOR_SDK_TOOLS_DIR "/") + QLatin1String(tool),
                      {QStringLiteral("--version")});
            QVERIFY(run.waitForFinished(10000));
            const QString named = QString::fromUtf8(run.readAllStandardOutput()).trimmed() +
                                  QStringLiteral(" (%1)").arg(QLatin1String(shipped));
            QVERIFY2(credits.contains(named), qPrintable(named + " is not in: " + credits));
        }
#else
        for (const char* part : {"bmconv", "mbm.dll", "genaif", "aif.dll", "makesis", "sis.dll"})
            QVERIFY2(credits.contains(QLatin1String(part)), part);
#endif
        QCOMPARE(about.Button1->text(), QString("OK"));
        QCOMPARE(about.grab().toImage().pixelColor(30, 200), QColor(170, 0, 0));
    }

    void frameLooksAsDesigned() {
        ScriptedSeam seam;
        Places p;
        auto w = p.started(1);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Series 60 Pictor"));
        QCOMPARE(w->size(), QSize(633, 471));
        // Equal smallest and largest sizes mean that the window cannot be resized, so the fixed
        // positions used in these tests hold.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        // The trailing blanks belong to the expected caption and must be kept.
        QCOMPARE(w->BtZur->text(), QString("Back   "));
        QCOMPARE(w->BtClose->text(), QString("Exit   "));
        QCOMPARE(w->BtVor->text(), QString("Next"));
        QCOMPARE(w->BtBuild->text(), QString("Build"));
        QCOMPARE(w->BtSend->text(), QString("Senden"));
        QVERIFY(w->BtHelp->text().isEmpty());
        QCOMPARE(w->ImBg.size(), QSize(315, 331));

        const QImage row = w->PanButtons->grab().toImage();
        // The row begins with a red rule four pixels high: rows 0 to 3 are red and row 4 is
        // already white.
        for (int y = 0; y < 4; ++y)
            QCOMPARE(row.pixelColor(300, y), QColor(191, 0, 0));
        QCOMPARE(row.pixelColor(300, 4), QColor(Qt::white));
        const QImage header = w->PanHeader->grab().toImage();
        QCOMPARE(header.pixelColor(400, 76), QColor(191, 0, 0));
        QCOMPARE(header.pixelColor(250, 5), QColor(Qt::white));

        for (QPushButton* b : {w->BtHelp, w->BtZur, w->BtSend, w->BtVor, w->BtClose, w->BtBuild}) {
            const QImage picture = b->icon().pixmap(QSize(24, 24)).toImage();
            // QIcon may return a smaller picture than asked for but does not enlarge one, so this
            // size shows that a picture of at least 24 by 24 was loaded. An icon that failed to
            // load would give an empty size.
            QCOMPARE(picture.size(), QSize(24, 24));
            QVERIFY2(picture.pixelColor(0, 23).alpha() == 0,
                     qPrintable(b->objectName() + ": the red corner pixel is not transparent"));
            QVERIFY2(picture.pixelColor(12, 12).alpha() > 0,
                     qPrintable(b->objectName() + " has no picture"));
        }
        // Next's arrow stands right of its caption, Back's left of it.
        w->ShowPage(2);
        // Qt draws the icon of a disabled button greyed, and greenPixels would then find nothing
        // to count.
        w->BtVor->setEnabled(true);
        const QImage next = w->BtVor->grab().toImage();
        // The button is cut in the middle: the half with the caption must have no green at all,
        // the other more than 40 pixels, so an arrow on the wrong side fails both checks.
        QVERIFY(greenPixels(next, 0, next.width() / 2) == 0);
        QVERIFY(greenPixels(next, next.width() / 2, next.width()) > 40);
        const QImage back = w->BtZur->grab().toImage();
        QVERIFY(greenPixels(back, 0, back.width() / 2) > 40);
        QVERIFY(greenPixels(back, back.width() / 2, back.width()) == 0);
    }

    void errorsEscapingHandlersEndInErrorBox_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("standard exception") << 0 << "Zugriff verweigert";
        QTest::newRow("anything else") << 1 << "Unbekannter Fehler.";
    }
    void errorsEscapingHandlersEndInErrorBox() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        ScriptedSeam seam;
        Thrower widget;
        widget.kind = kind;
        QEvent event(QEvent::User);
        // sendEvent passes through the application object, whose class is the program's own, so an
        // exception leaving event() is caught there and shown. Without that it would end the test
        // program.
        QCoreApplication::sendEvent(&widget, &event);
        QCOMPARE(seam.errors, QStringList{shown});
        // The program goes on.
        QCoreApplication::sendEvent(&widget, &event);
        QCOMPARE(seam.errors.size(), 2);
    }

    void wizardHandlersShowTheirErrors() {
        ScriptedSeam seam;
        Places p;
        auto w = p.started(1);
        QVERIFY(w);
        // The exception starts deep inside the click on the help button. Exactly one message is
        // expected, so it must not be shown again on its way out.
        seam.onMenu = [](QMenu*) { throw std::runtime_error("Menü kaputt"); };
        QTest::mouseClick(w->BtHelp, Qt::LeftButton);
        QCOMPARE(seam.errors, QStringList{"Menü kaputt"});
        QVERIFY(w->isVisible());
    }
};

// Stands in for a wizard that holds the instance lock until it is killed.
static int holdLock(const QString& path) {
    QLockFile lock(path);
    // 0 turns off expiry by age, so however long the test takes, the lock counts as left behind
    // only when this process is dead.
    lock.setStaleLockTime(0);
    // If the lock is already taken, the process ends without writing its word, and the waiting
    // test fails instead of going on without a holder.
    if (!lock.tryLock(0))
        return 2;
    std::fputs("locked\n", stdout);
    // Output to a pipe is buffered, and this process never ends normally to empty the buffer, so
    // without the flush the test would wait in vain.
    std::fflush(stdout);
    // Never returns, so the lock's destructor does not run; the lock file remains when the process
    // is killed, as after a crash.
    for (;;)
        QThread::sleep(60);
}

int main(int argc, char** argv) {
    // Has to be checked before the normal start, since Qt Test would not know the option. The
    // helper needs only a QCoreApplication and opens no window.
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0) {
        QCoreApplication app(argc, argv);
        return holdLock(QString::fromLocal8Bit(argv[2]));
    }
    // The program's own application class is created here instead of by a Qt Test macro, because
    // the tests of escaping errors depend on the way it delivers events.
    TPictorApplication app(argc, argv);
    TestFrame test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frame.moc"
