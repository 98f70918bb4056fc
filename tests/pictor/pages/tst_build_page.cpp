// The result page: program values, the phone preview, saving and sending.
#include "build_fixture.h"

#include "../../common/FullDisk.h"
#include "safefile.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QtTest>

#include <cerrno>
#include <csignal>

// Drives the result page through a wizard whose dialogs, program starts and messages go through a
// scripted seam. A test usually writes Abc.sis into the working folder itself instead of building
// it, queues the answers to coming dialogs, clicks, and then reads what the seam recorded and what
// lies on disk. SisUnsaved links saving, sending and leaving: a save or a started send clears it,
// a send that soon fails sets it again, and leaving asks while it is set. Some tests run real
// scripts as send tools or a full disk in place of the scripted ones.
class TestBuildPage : public QObject {
    Q_OBJECT
private slots:
    void showsTheProgramValues();
    void tooLongValueIsShortenedAndShownAsToolTip();
    void longStatusStaysClearOfPreviewAndBar();
    void statusLongerThanTwoLinesIsCutWithToolTip();
    void iconsAreDrawnWithoutTheirBottomLeftColour_data();
    void iconsAreDrawnWithoutTheirBottomLeftColour();

    void saveProposesNameAndCancelLeavesNoFile();
    void savingTwiceReplacesTheFile();
    void failedSaveShowsMessageAndKeepsTheOldFile_data();
    void failedSaveShowsMessageAndKeepsTheOldFile();
    void saveActsOnlyForItsButton();

    void sendReplacesTheCopyAndPassesItsPath_data();
    void sendReplacesTheCopyAndPassesItsPath();
    void failedSendShowsMessage_data();
    void failedSendShowsMessage();
    void sendToolThatGivesUpAtOnceIsReported_data();
    void sendToolThatGivesUpAtOnceIsReported();
    void sendingAgainWaitsForTheRunningTool();
    void leavingWhileSendingAsksAndKeepsTheCopy_data();
    void leavingWhileSendingAsksAndKeepsTheCopy();
    void realSendToolIsFollowedWhileItRuns_data();
    void realSendToolIsFollowedWhileItRuns();
    void realSendToolStillSendingKeepsItsCopy();

    void fullDiskSaveIsReportedAndKeepsTheOldFile_data();
    void fullDiskSaveIsReportedAndKeepsTheOldFile();
    void fullDiskSendCopyIsReportedAndNothingIsSent();
    void leavingAsksOnlyForAFileNeitherSavedNorSent_data();
    void leavingAsksOnlyForAFileNeitherSavedNorSent();
};

// The values are changed on the page before and must appear after moving forward again, so the
// page has to fill its labels on entry and not just once when it is made.
void TestBuildPage::showsTheProgramValues() {
    BuildWizard b;
    b.w->BtZurClick();
    b.w->ProgUID = QStringLiteral("101F7BF1");
    b.w->ProgCaption = QStringLiteral("FExplorer");
    b.w->ProgDir = QStringLiteral("FExplorer");
    b.w->BtVorClick();
    TPageBuild* p = b.page();
    QCOMPARE(p->LbName->text(), QStringLiteral("FExplorer"));
    QCOMPARE(p->LbUIN->text(), QStringLiteral("0x101F7BF1"));
    QCOMPARE(p->LbDir->text(), QStringLiteral("!:\\system\\apps\\FExplorer"));
    QCOMPARE(p->LbProgTitle->text(), QStringLiteral("FExplorer"));
    QCOMPARE(p->LbMenuCaption->text(), QStringLiteral("FExplorer"));
    QCOMPARE(p->LbBuildStatus->text(), QStringLiteral("Stand by"));
    QCOMPARE(p->ProgressBar1->value(), 0);
    // Before a build there is nothing to save or send, so one button is disabled and the other
    // hidden.
    QVERIFY(!p->BtSaveIcon->isEnabled());
    QVERIFY(p->BtBluetooth->isHidden());
    // Every value shows whole, left of the phone preview.
    for (QLabel* l : {p->LbName, p->LbUIN, p->LbDir}) {
        QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName()));
        QVERIFY2(l->geometry().right() < p->Panel1->x(), qPrintable(l->objectName()));
    }
    QVERIFY(p->LbBuildStatus->x() > p->Label3->geometry().right());

    QCOMPARE(b.rightHandButton(), b.w->BtBuild);
    QVERIFY(b.w->BtBuild->isEnabled());
    QVERIFY(b.w->BtZur->isVisible() && b.w->BtZur->isEnabled());
    QVERIFY(!b.w->BtClose->isEnabled());
    QVERIFY(!b.w->BtVor->isEnabled());
    QVERIFY(!b.w->BtSend->isEnabled());
}

// Counterpart to the short values above: a folder name too wide for its place must give way to the
// preview, and the tool tip is then where the full path can be read.
void TestBuildPage::tooLongValueIsShortenedAndShownAsToolTip() {
    BuildWizard b;
    b.w->BtZurClick();
    b.w->ProgDir = QStringLiteral("AVeryLongApplicationFolderNameIndeed");
    b.w->BtVorClick();
    QLabel* dir = b.page()->LbDir;
    const QString full = QStringLiteral("!:\\system\\apps\\AVeryLongApplicationFolderNameIndeed");
    QVERIFY(dir->geometry().right() < b.page()->Panel1->x());
    // How the text is shortened is left open; it just must differ from the full path.
    QVERIFY(dir->text() != full);
    QCOMPARE(dir->toolTip(), full);
}

// The text goes straight into the label, past SetStatus and its cutting, so this checks the layout
// alone: a wrapped status must fit between the preview and the progress bar.
void TestBuildPage::longStatusStaysClearOfPreviewAndBar() {
    BuildWizard b;
    TPageBuild* p = b.page();
    p->LbBuildStatus->setText(QStringLiteral("Fehler: Zeit überschritten. Nocheinmal versuchen."));
    // Pending events are handled first and the layout is then activated by hand, so the geometry
    // read below belongs to the new text and not to the old one.
    QTest::qWait(0);
    p->LbBuildStatus->parentWidget()->layout()->activate();
    // The label sits in a layout of its own, so its position is mapped into the group box before
    // it is compared with the preview and the bar.
    const QRect status(p->LbBuildStatus->mapTo(p->GroupBox1, QPoint(0, 0)),
                       p->LbBuildStatus->size());
    QVERIFY(status.right() < p->Panel1->x());
    QVERIFY(status.bottom() < p->ProgressBar1->y());
    // The height needed for the wrapped text at this width must be there, or the last line would
    // be clipped.
    QVERIFY(status.height() >= p->LbBuildStatus->heightForWidth(status.width()));
    QCOMPARE(p->Label3->y(), p->LbBuildStatus->y());
}

// SetStatus has to shorten a message that would need more than two lines, end it with an ellipsis
// (0x2026) and keep the whole of it in the tool tip.
void TestBuildPage::statusLongerThanTwoLinesIsCutWithToolTip() {
    BuildWizard b;
    TPageBuild* p = b.page();
    const QString message =
        QStringLiteral("Fehler: bmconv: /home/someone/.cache/Pictor_Temp/menui.bmp: the bitmap "
                       "data ends before its last row, 1234 bytes are missing");
    p->SetStatus(message);
    QTest::qWait(0);
    p->LbBuildStatus->parentWidget()->layout()->activate();
    QCOMPARE(p->LbBuildStatus->toolTip(), message);
    QVERIFY(p->LbBuildStatus->text().endsWith(QChar(0x2026)));
    const QRect status(p->LbBuildStatus->mapTo(p->GroupBox1, QPoint(0, 0)),
                       p->LbBuildStatus->size());
    QVERIFY(status.height() >= p->LbBuildStatus->heightForWidth(status.width()));
    QVERIFY(status.bottom() < p->ProgressBar1->y());
    QCOMPARE(p->Label3->y(), p->LbBuildStatus->y());

    // A short status afterwards must clear the tool tip too, or the old error would still pop up
    // over "Finish".
    p->SetStatus(QStringLiteral("Finish"));
    QCOMPARE(p->LbBuildStatus->text(), QStringLiteral("Finish"));
    QVERIFY(p->LbBuildStatus->toolTip().isEmpty());
}

// The two rows use different key colours, so code that removes one fixed colour passes at most one
// of them.
void TestBuildPage::iconsAreDrawnWithoutTheirBottomLeftColour_data() {
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QColor>("key");
    QTest::addColumn<QColor>("colour");
    // The fixture's previews: a square of `colour` on `key`.
    QTest::newRow("menu icon") << "ImMenu" << QColor(Qt::magenta) << QColor(Qt::red);
    QTest::newRow("program icon") << "ImProg" << QColor(Qt::green) << QColor(Qt::blue);
}

void TestBuildPage::iconsAreDrawnWithoutTheirBottomLeftColour() {
    QFETCH(QString, icon);
    QFETCH(QColor, key);
    QFETCH(QColor, colour);
    BuildWizard b;
    QLabel* label = b.page()->findChild<QLabel*>(icon);
    QVERIFY(label);
    // The whole panel is grabbed, not the label, because the pixels behind the icon come from the
    // phone picture below it.
    const QImage shown = b.page()->Panel1->grab().toImage();
    const QPoint origin = label->geometry().topLeft();
    // The point (15, 12) lies inside the fixture's coloured square, so the icon itself must still
    // be drawn there.
    QCOMPARE(shown.pixelColor(origin + QPoint(15, 12)), colour);
    // The background of the icon shows the phone picture, not the icon's key colour.
    for (const QPoint corner : {QPoint(1, 1), QPoint(label->width() - 2, label->height() - 2)}) {
        QVERIFY2(shown.pixelColor(origin + corner) != key,
                 qPrintable(
                     QStringLiteral("key colour shown at %1,%2").arg(corner.x()).arg(corner.y())));
    }
}

// No answer is queued, which the seam treats as Cancel. The name must be proposed all the same,
// and neither a file nor a message may come of it.
void TestBuildPage::saveProposesNameAndCancelLeavesNoFile() {
    BuildWizard b;
    QTemporaryDir target;
    QVERIFY(writeBytes(b.file("Abc.sis"), "sis"));
    b.page()->BtSaveIconClick(b.page()->BtSaveIcon);
    QCOMPARE(b.seam.saveProposals, QStringList{QStringLiteral("Abc_Icon.sis")});
    QVERIFY(b.seam.saveFilters.constFirst().startsWith(
        QStringLiteral("(*.sis) Symbian Installations Datei")));
    QVERIFY(QDir(target.path()).isEmpty());
    // The proposed name is also the name of the copy made for sending, so a cancelled save must
    // not leave that one in the working folder either.
    QVERIFY(!QFileInfo::exists(b.file("Abc_Icon.sis")));
    QVERIFY(b.seam.messages.isEmpty());
}

// The second content is shorter on purpose: if the old file were overwritten in place without
// being cut, the end of the first text would remain.
void TestBuildPage::savingTwiceReplacesTheFile() {
    BuildWizard b;
    QTemporaryDir target;
    const QString saved = target.filePath(QStringLiteral("Mine.sis"));
    QVERIFY(writeBytes(b.file("Abc.sis"), "the first, longer installation file"));
    b.seam.saveAnswers << saved;
    b.page()->BtSaveIconClick(b.page()->BtSaveIcon);
    QCOMPARE(readBytes(saved), QByteArray("the first, longer installation file"));

    QVERIFY(writeBytes(b.file("Abc.sis"), "second"));
    b.seam.saveAnswers << saved;
    b.page()->BtSaveIconClick(b.page()->BtSaveIcon);
    QCOMPARE(readBytes(saved), QByteArray("second"));
    // Hidden files are listed as well, so a temporary file left behind by the save would show up
    // here.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Mine.sis")});
    QVERIFY(b.seam.messages.isEmpty());
    // Each save tells the dialog where the next one starts.
    QCOMPARE(b.seam.savedFiles, QStringList({saved, saved}));
}

// One row fails at the source, the other at the target, so both ends of the copy are covered.
void TestBuildPage::failedSaveShowsMessageAndKeepsTheOldFile_data() {
    QTest::addColumn<bool>("sisThere");
    QTest::addColumn<QString>("targetName");
    QTest::newRow("no installation file") << false << "Mine.sis";
    QTest::newRow("folder gone") << true << "gone/Mine.sis";
}

// When the source is missing, the target holds "kept" beforehand and must still hold it
// afterwards. When the target folder is missing, nothing may be created, so the read gives empty
// bytes and the folder lists no file.
void TestBuildPage::failedSaveShowsMessageAndKeepsTheOldFile() {
    QFETCH(bool, sisThere);
    QFETCH(QString, targetName);
    BuildWizard b;
    QTemporaryDir target;
    const QString saved = target.filePath(targetName);
    if (sisThere)
        QVERIFY(writeBytes(b.file("Abc.sis"), "sis"));
    else
        QVERIFY(writeBytes(saved, "kept"));
    b.seam.saveAnswers << saved;
    b.page()->BtSaveIconClick(b.page()->BtSaveIcon);
    // Exactly one message: a failure must be neither silent nor reported twice.
    QCOMPARE(b.seam.messages.size(), 1);
    QVERIFY(b.seam.messages[0].startsWith(
        QStringLiteral("Die Installationsdatei konnte nicht gespeichert werden.")));
    QCOMPARE(readBytes(saved), sisThere ? QByteArray() : QByteArray("kept"));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), sisThere ? 0 : 1);
    // The next dialog opens where the last save succeeded, not where this one failed.
    QVERIFY(b.seam.savedFiles.isEmpty());
}

// The handler gets the clicked object as its argument. Another button or null must end it before
// the dialog opens, even though an installation file is there to be saved.
void TestBuildPage::saveActsOnlyForItsButton() {
    BuildWizard b;
    QVERIFY(writeBytes(b.file("Abc.sis"), "sis"));
    b.page()->BtSaveIconClick(b.page()->BtBluetooth);
    b.page()->BtSaveIconClick(nullptr);
    QVERIFY(b.seam.saveProposals.isEmpty());
}

// The first row gives an installation folder, the second leaves it empty. The seam offers the
// desktop's tool in both, so the first row also shows that the folder takes precedence.
void TestBuildPage::sendReplacesTheCopyAndPassesItsPath_data() {
    QTest::addColumn<QString>("installDir");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("leading");
    QTest::newRow("Widcomm stack") << "/opt/widcomm/"
                                   << "/opt/widcomm/btsendto_explorer.exe" << QStringList();
    QTest::newRow("KDE's send tool") << ""
                                     << "/usr/bin/bluedevil-sendfile" << QStringList{"-f"};
}

void TestBuildPage::sendReplacesTheCopyAndPassesItsPath() {
    QFETCH(QString, installDir);
    QFETCH(QString, program);
    QFETCH(QStringList, leading);
    BuildWizard b(installDir, {}, [](ScriptedSeam& seam) {
        seam.desktop = QStringLiteral("KDE");
        seam.installed.insert(QStringLiteral("bluedevil-sendfile"),
                              QStringLiteral("/usr/bin/bluedevil-sendfile"));
    });
    QVERIFY(writeBytes(b.file("Abc.sis"), "the first, longer installation file"));
    b.page()->BtBluetoothClick();
    QCOMPARE(readBytes(b.file("Abc_Icon.sis")), QByteArray("the first, longer installation file"));
    // The first tool has to end here, or the second click would be refused and the copy would stay
    // as it was.
    b.seam.programs.last()->end();
    QVERIFY(writeBytes(b.file("Abc.sis"), "second"));
    b.page()->BtBluetoothClick();
    QCOMPARE(readBytes(b.file("Abc_Icon.sis")), QByteArray("second"));

    QCOMPARE(b.seam.starts.size(), 2);
    const ScriptedSeam::Start& start = b.seam.starts.last();
    QCOMPARE(start.program, program);
    // The tool's own options come first and the copy's path last. With "-f" leading, the list has
    // two entries; without it, just the path.
    QCOMPARE(start.arguments,
             leading + QStringList{QDir::toNativeSeparators(b.file("Abc_Icon.sis"))});
    // The start names no working folder, so a relative path would depend on where the wizard
    // itself was started.
    QVERIFY(QFileInfo(start.arguments.last()).isAbsolute());
    QVERIFY(start.workingFolder.isEmpty());
    // The tool's output is kept in the working folder, where it goes with the folder.
    QCOMPARE(QFileInfo(b.seam.outputFiles.last()).absolutePath(), b.w->WorkDir);
    QVERIFY(b.seam.messages.isEmpty());
}

// The last column counts attempted starts. A failed copy must stop before the tool is tried,
// giving 0; a tool that cannot start has been tried once, giving 1.
void TestBuildPage::failedSendShowsMessage_data() {
    QTest::addColumn<bool>("sisThere");
    QTest::addColumn<bool>("toolStarts");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("starts");
    QTest::newRow("no installation file")
        << false << true << "Die Installationsdatei konnte nicht zum Senden kopiert werden." << 0;
    QTest::newRow("send tool does not start")
        << true << false
        << "Das Bluetooth-Sendeprogramm /opt/widcomm/btsendto_explorer.exe konnte nicht "
           "gestartet werden:\nNo such file or directory"
        << 1;
}

void TestBuildPage::failedSendShowsMessage() {
    QFETCH(bool, sisThere);
    QFETCH(bool, toolStarts);
    QFETCH(QString, message);
    QFETCH(int, starts);
    BuildWizard b(QStringLiteral("/opt/widcomm/"));
    if (sisThere)
        QVERIFY(writeBytes(b.file("Abc.sis"), "sis"));
    b.seam.startsSucceed = toolStarts;
    // Set by hand, as no build ran. Both kinds of failure must leave it set, or the user could
    // close the wizard and lose the file without being asked.
    b.w->SisUnsaved = true;
    b.page()->BtBluetoothClick();
    QCOMPARE(b.seam.messages.size(), 1);
    QVERIFY2(b.seam.messages[0].startsWith(message), qPrintable(b.seam.messages[0]));
    QCOMPARE(b.seam.starts.size(), starts);
    QVERIFY2(b.w->SisUnsaved, "a send that never started counts as sent");
}

// A tool that ends within its first seconds having written something has given up; what it
// wrote last says why, whatever its exit status. Later, or silently, it is the tool's own say.
void TestBuildPage::sendToolThatGivesUpAtOnceIsReported_data() {
    // The number of the watch tick before which the tool ends; -1 lets it run on.
    QTest::addColumn<int>("endsAtTick");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("message");
    const QString blueman =
        "Traceback (most recent call last):\n  File \"/usr/bin/blueman-sendto\"\n"
        "blueman.main.DBusProxies.DBusProxyFailed: no applet\n"
        "Blueman applet needs to be running\n\n";
    // The output ends in an empty line, and the message must carry the last line that has text,
    // not the traceback above it.
    QTest::newRow("at once, with output")
        << 2 << blueman
        << "Das Bluetooth-Sendeprogramm blueman-sendto wurde gleich wieder beendet und meldet:\n"
           "Blueman applet needs to be running";
    QTest::newRow("at the last look") << 20 << "No adapter found"
                                      << "Das Bluetooth-Sendeprogramm blueman-sendto wurde gleich "
                                         "wieder beendet und meldet:\nNo adapter found";
    QTest::newRow("at once, silently") << 2 << ""
                                       << "";
    // Ticks 20 and 21 mark the border: an end seen at tick 20 is still reported, one at tick 21
    // comes after the watching has stopped.
    QTest::newRow("after the first seconds") << 21 << blueman << "";
    QTest::newRow("still running") << -1 << ""
                                   << "";
}

void TestBuildPage::sendToolThatGivesUpAtOnceIsReported() {
    QFETCH(int, endsAtTick);
    QFETCH(QString, output);
    QFETCH(QString, message);
    BuildWizard b({}, {}, [](ScriptedSeam& seam) {
        seam.installed.insert(QStringLiteral("blueman-sendto"),
                              QStringLiteral("/usr/bin/blueman-sendto"));
    });
    QVERIFY(writeBytes(b.file("Abc.sis"), "sis"));
    b.w->SisUnsaved = true;
    b.page()->BtBluetoothClick();
    QVERIFY(b.w->TiSend->isActive());
    // The flag is cleared as soon as the tool has started, before anyone knows how the send ends.
    // The ticks below may set it again.
    QVERIFY2(!b.w->SisUnsaved, "a send that started leaves the file unsaved");
    // The ticks are made by hand and the test does not wait in between, so their number is exact.
    // Ending the tool before the call lets that same tick notice it. Thirty calls run well past
    // the last look at 20, so the later ones must do nothing.
    for (int tick = 1; tick <= 30; ++tick) {
        if (tick == endsAtTick)
            b.seam.programs[0]->end(output);
        b.w->SendWatchTick();
    }
    QVERIFY(!b.w->TiSend->isActive());
    QCOMPARE(b.seam.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // A reported failure and an unsaved file go together: the flag comes back exactly when there
    // is a message.
    QVERIFY2(b.w->SisUnsaved == !message.isEmpty(),
             "leaving must ask again after a failed send, and only then");
    // The watch timer stops in each row, but a tool that has not ended must still count as
    // running, since leaving depends on that.
    QCOMPARE(b.w->SendRunning(), endsAtTick < 0);
}

// A second send would replace the copy while the first tool may still be reading it. It is
// therefore refused with a message, and the copy and the number of starts stay as they were.
void TestBuildPage::sendingAgainWaitsForTheRunningTool() {
    BuildWizard b(QStringLiteral("/opt/widcomm"));
    QVERIFY(writeBytes(b.file("Abc.sis"), "first"));
    b.page()->BtBluetoothClick();
    QVERIFY(writeBytes(b.file("Abc.sis"), "second"));
    b.page()->BtBluetoothClick();
    QCOMPARE(b.seam.messages,
             QStringList{"Das Bluetooth-Sendeprogramm btsendto_explorer.exe läuft noch. Bitte "
                         "senden Sie erneut, wenn es beendet ist."});
    QCOMPARE(readBytes(b.file("Abc_Icon.sis")), QByteArray("first"));
    QCOMPARE(b.seam.starts.size(), 1);

    // Once the tool has ended, the same click goes through and takes the newer file.
    b.seam.programs[0]->end();
    b.page()->BtBluetoothClick();
    QCOMPARE(b.seam.starts.size(), 2);
    QCOMPARE(readBytes(b.file("Abc_Icon.sis")), QByteArray("second"));
}

// The working folder goes at the end, but not the copy a send tool still reads: leaving asks
// first, and leaves the copy and the tool's output where the tool finds them.
void TestBuildPage::leavingWhileSendingAsksAndKeepsTheCopy_data() {
    // Both ways out are tried with a running tool, because the button and the window's close box
    // must ask the same question.
    QTest::addColumn<bool>("byExit");
    QTest::addColumn<bool>("toolRuns");
    QTest::newRow("Exit, tool running") << true << true;
    QTest::newRow("close box, tool running") << false << true;
    QTest::newRow("Exit, tool ended") << true << false;
}

void TestBuildPage::leavingWhileSendingAsksAndKeepsTheCopy() {
    QFETCH(bool, byExit);
    QFETCH(bool, toolRuns);
    BuildWizard b(QStringLiteral("/opt/widcomm"));
    QVERIFY(writeBytes(b.file("Abc.sis"), "sis"));
    b.page()->BtBluetoothClick();
    // The scripted tool writes nothing itself, so its output file is made here to see whether
    // leaving keeps it.
    QVERIFY(writeBytes(b.seam.outputFiles[0], "tool output"));
    if (!toolRuns)
        b.seam.programs[0]->end();
    const auto leave = [&] {
        if (byExit)
            b.w->BtCloseClick();
        else
            b.w->close();
    };
    // "No" is queued for the first attempt. In the row where the tool has ended, no question comes
    // and the answer stays unused.
    b.seam.askAnswers << false;
    leave();
    if (toolRuns) {
        QCOMPARE(b.seam.questions.size(), 1);
        QVERIFY2(b.seam.questions[0].startsWith(
                     "Das Bluetooth-Sendeprogramm btsendto_explorer.exe läuft noch."),
                 qPrintable(b.seam.questions[0]));
        QVERIFY2(b.w->isVisible(), "the wizard ended although No was chosen");
        QVERIFY(QFileInfo::exists(b.file("Abc_Icon.sis")));
        // The second attempt answers "Yes", and asking again shows that the first "No" was not
        // remembered as a decision.
        b.seam.askAnswers << true;
        leave();
        QCOMPARE(b.seam.questions.size(), 2);
    }
    QVERIFY(!b.w->isVisible());
    if (toolRuns) {
        // Just the copy and the tool's output may remain. Abc.sis and anything else in the folder
        // must be gone, and hidden entries are counted too.
        QCOMPARE(QDir(b.w->WorkDir)
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 QStringList({"Abc_Icon.sis", QFileInfo(b.seam.outputFiles[0]).fileName()}));
        QCOMPARE(readBytes(b.file("Abc_Icon.sis")), QByteArray("sis"));
    } else {
        // Without a running tool nothing needs the folder any more, so it goes without a question.
        QVERIFY(b.seam.questions.isEmpty());
        QVERIFY(!QFileInfo::exists(b.w->WorkDir));
    }
}

// The same with a real send tool, started detached and followed as the platform runs it.
void TestBuildPage::realSendToolIsFollowedWhileItRuns_data() {
    // The text becomes the body of a script that is found on PATH under the send tool's name.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");
    const QString gaveUp =
        QStringLiteral("Das Bluetooth-Sendeprogramm blueman-sendto wurde gleich wieder beendet "
                       "und meldet:\n");
    // blueman-sendto without its applet: a traceback on the error output, its words on the
    // output, and exit status 0.
    QTest::newRow("gives up on its output")
        << QByteArray("echo 'Traceback (most recent call last):' >&2\n"
                      "echo 'blueman.main.DBusProxies.DBusProxyFailed: no applet' >&2\n"
                      "echo 'Blueman applet needs to be running'\n")
        << gaveUp + "Blueman applet needs to be running";
    // Both output channels must be caught, because this tool explains itself on the error output
    // alone.
    QTest::newRow("gives up on its error output")
        << QByteArray("echo 'cannot open display' >&2\nexit 1\n") << gaveUp + "cannot open display";
    QTest::newRow("ends quietly") << QByteArray("exit 0\n") << QString();
}

// Nothing is ticked by hand here: the wizard's own timer has to notice that the process ended and
// read what it wrote.
void TestBuildPage::realSendToolIsFollowedWhileItRuns() {
    QFETCH(QByteArray, script);
    QFETCH(QString, message);
    SendToolOnPath tool("blueman-sendto", "XFCE", script);
    BuildWizard b({}, {}, [](ScriptedSeam& seam) {
        seam.realLookups = true;
        seam.reallyStart = true;
    });
    // Makes sure the script was found and not a send tool installed on the machine, which would
    // otherwise be started by the click below.
    QCOMPARE(b.w->SendTool.program, tool.file("blueman-sendto"));
    QVERIFY(writeBytes(b.file("Abc.sis"), "sis"));
    b.page()->BtBluetoothClick();
    // The watch stops by itself once the tool has ended, so the stopped timer is the sign that the
    // outcome is known.
    QVERIFY(QTest::qWaitFor([&] { return !b.w->TiSend->isActive(); }, 10000));
    QCOMPARE(b.seam.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(!b.w->SendRunning());
}

void TestBuildPage::realSendToolStillSendingKeepsItsCopy() {
    QTemporaryDir record;
    // The shell writes its own process number and then becomes the sleep through exec, which keeps
    // that number. The signal sent later thus reaches the process that the wizard is following.
    SendToolOnPath tool("bluetooth-sendto", "GNOME",
                        "echo $$ > '" + record.filePath(QStringLiteral("pid")).toLocal8Bit() +
                            "'\nexec sleep 60\n");
    BuildWizard b({}, {}, [](ScriptedSeam& seam) {
        seam.realLookups = true;
        seam.reallyStart = true;
    });
    QVERIFY(writeBytes(b.file("Abc.sis"), "sis"));
    b.page()->BtBluetoothClick();
    const QString pidFile = record.filePath(QStringLiteral("pid"));
    // The line break is written last, so its presence means the number is complete and not half
    // read.
    QVERIFY(QTest::qWaitFor([&] { return readBytes(pidFile).endsWith('\n'); }, 10000));
    const qint64 pid = readBytes(pidFile).trimmed().toLongLong();
    // Text that is no number converts to 0, and kill with 0 would signal the test's own process
    // group.
    QVERIFY(pid > 0);
    QVERIFY(b.w->SendRunning());

    // "Yes" to leaving: the window closes while the tool sleeps on, and its copy must still be
    // there.
    b.seam.askAnswers << true;
    b.w->BtCloseClick();
    QCOMPARE(b.seam.questions.size(), 1);
    QVERIFY(!b.w->isVisible());
    QCOMPARE(readBytes(b.file("Abc_Icon.sis")), QByteArray("sis"));
    // Ended, the tool no longer counts as running.
    QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
    // SendRunning is asked after the window has closed, so it has to follow the process itself and
    // not the state of the page.
    QVERIFY(QTest::qWaitFor([&] { return !b.w->SendRunning(); }, 10000));
}

void TestBuildPage::fullDiskSaveIsReportedAndKeepsTheOldFile_data() {
    test::FullDisk::rows();
}

// Runs once with a disk that is really full and once with a simulated write error. The real row is
// skipped where no such disk can be set up.
void TestBuildPage::fullDiskSaveIsReportedAndKeepsTheOldFile() {
    QFETCH(bool, real);
    BuildWizard b;
    // 20000 bytes are well above the 4096 that the simulated disk accepts, so the write breaks off
    // in the middle and not at its start.
    QVERIFY(writeBytes(b.file("Abc.sis"), QByteArray(20000, 's')));
    test::FullDisk disk;
    if (real && !disk.ready())
        QSKIP(qPrintable(disk.whyNot()));
    QTemporaryDir elsewhere;
    const QString saved = real ? disk.filePath(QStringLiteral("Mine.sis"))
                               : elsewhere.filePath(QStringLiteral("Mine.sis"));
    // The earlier file has to be written before the disk is filled, as there would be no room for
    // it afterwards.
    QVERIFY(writeBytes(saved, "the user's earlier file"));
    b.seam.saveAnswers << saved;
    b.w->SisUnsaved = true;
    if (real)
        disk.fill();
    else
        safefile::testing::failWritesAfter(4096, ENOSPC);
    b.page()->BtSaveIconClick(b.page()->BtSaveIcon);
    // The limit is lifted before the first check, because a failing check returns at once and
    // would leave it in force for the tests that follow.
    safefile::testing::failWritesAfter(-1, 0);
    disk.release();

    QCOMPARE(b.seam.messages.size(), 1);
    const QString message = b.seam.messages[0];
    QVERIFY2(message.startsWith(QStringLiteral("Die Installationsdatei konnte nicht gespeichert "
                                               "werden.\nDie Datei ") +
                                QDir::toNativeSeparators(saved) +
                                QStringLiteral(" konnte nicht geschrieben werden: ")),
             qPrintable(message));
    QVERIFY2(!message.contains(QLatin1String("Unknown error")), qPrintable(message));
    // The exact wording is expected for the simulated error and for tmpfs. On another kind of disk
    // the reason may read differently, so there the checks above have to do.
    if (!real || disk.isTmpfs())
        QVERIFY2(message.endsWith(QStringLiteral("Der Datenträger ist voll.")),
                 qPrintable(message));
    // The old content must be intact although the write had already begun, so a save may not touch
    // the target until the new data is complete.
    QCOMPARE(readBytes(saved), QByteArray("the user's earlier file"));
    QVERIFY2(b.w->SisUnsaved, "a failed save counts as saved");
    QVERIFY(b.seam.savedFiles.isEmpty());
}

// The same failure on the way to the send tool: the copy breaks off after 100 of 20000 bytes. The
// earlier copy must survive, and the tool must not start, or it would send an old file as if it
// were the new one.
void TestBuildPage::fullDiskSendCopyIsReportedAndNothingIsSent() {
    BuildWizard b(QStringLiteral("/opt/widcomm/"));
    QVERIFY(writeBytes(b.file("Abc.sis"), QByteArray(20000, 's')));
    QVERIFY(writeBytes(b.file("Abc_Icon.sis"), "earlier copy"));
    safefile::testing::failWritesAfter(100, ENOSPC);
    b.page()->BtBluetoothClick();
    // Lifted before the checks for the same reason as in the save test.
    safefile::testing::failWritesAfter(-1, 0);
    QCOMPARE(b.seam.messages,
             QStringList{QStringLiteral("Die Installationsdatei konnte nicht zum Senden kopiert "
                                        "werden.\nDie Datei ") +
                         QDir::toNativeSeparators(b.file("Abc_Icon.sis")) +
                         QStringLiteral(" konnte nicht geschrieben werden: Der Datenträger ist "
                                        "voll.")});
    QCOMPARE(readBytes(b.file("Abc_Icon.sis")), QByteArray("earlier copy"));
    QVERIFY(b.seam.starts.isEmpty());
}

void TestBuildPage::leavingAsksOnlyForAFileNeitherSavedNorSent_data() {
    // An empty folder means no Bluetooth stack, so the finish opens the save dialog; with a folder
    // given it does not, and the file has to be saved or sent by a click.
    QTest::addColumn<QString>("installDir");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("questions");
    QTest::newRow("saved") << QString() << "save" << 0;
    QTest::newRow("save cancelled") << QString() << "cancel" << 1;
    QTest::newRow("sent") << "/opt/widcomm"
                          << "send" << 0;
    QTest::newRow("send failed") << "/opt/widcomm"
                                 << "send failed" << 1;
    // The file is already on the user's disk, so a send that fails later must not make it count as
    // unsaved again.
    QTest::newRow("saved, then send failed") << "/opt/widcomm"
                                             << "save, send failed" << 0;
    QTest::newRow("neither") << "/opt/widcomm"
                             << "" << 1;
}

void TestBuildPage::leavingAsksOnlyForAFileNeitherSavedNorSent() {
    QFETCH(QString, installDir);
    QFETCH(QString, action);
    QFETCH(int, questions);
    BuildWizard b(installDir);
    QTemporaryDir target;
    // The dialog the finish opens by itself, when there is no Bluetooth stack.
    if (action == QLatin1String("save"))
        b.seam.saveAnswers << target.filePath(QStringLiteral("Mine.sis"));
    b.w->BtBuildClick();
    // One entry for each tick of the build. A file must exist before the tick that looks for it,
    // and an empty name stands for a tick that needs no new file. After the fifth tick the status
    // is "Finish".
    for (const char* output : {"icon.mbm", "", "Abc.aif", "", "Abc.sis"}) {
        if (*output)
            QVERIFY(writeBytes(b.file(output), "built"));
        b.tick();
    }
    QCOMPARE(b.status(), QStringLiteral("Finish"));
    // The comma tells this row from plain "save", which has already been served by the dialog at
    // the finish. Here no dialog opened, so the button is clicked.
    if (action.startsWith(QLatin1String("save,"))) {
        b.seam.saveAnswers << target.filePath(QStringLiteral("Mine.sis"));
        b.page()->BtSaveIconClick(b.page()->BtSaveIcon);
    }
    if (action.contains(QLatin1String("send"))) {
        b.page()->BtBluetoothClick();
        // Ending with output within the first ticks counts as giving up, ending silently counts as
        // sent. One tick is enough to notice either.
        b.seam.programs[0]->end(action.endsWith(QLatin1String("failed")) ? "No adapter" : "");
        b.w->SendWatchTick();
    }
    // "No" keeps the wizard open, so the window stays visible exactly in the rows where the
    // question was asked.
    b.seam.askAnswers << false;
    b.w->BtCloseClick();
    QCOMPARE(b.seam.questions.size(), questions);
    QCOMPARE(b.w->isVisible(), questions == 1);
}

QTEST_MAIN(TestBuildPage)
#include "tst_build_page.moc"
