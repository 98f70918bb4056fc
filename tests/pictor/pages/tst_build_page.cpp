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

    void sendReplacesTheCopyAndPassesItsPath();
    void failedSendShowsMessage_data();
    void failedSendShowsMessage();

    void fullDiskSaveIsReportedAndKeepsTheOldFile_data();
    void fullDiskSaveIsReportedAndKeepsTheOldFile();
    void fullDiskSendCopyIsReportedAndNothingIsSent();
    void leavingAsksOnlyForAFileNeitherSavedNorSent_data();
    void leavingAsksOnlyForAFileNeitherSavedNorSent();
};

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

void TestBuildPage::tooLongValueIsShortenedAndShownAsToolTip() {
    BuildWizard b;
    b.w->BtZurClick();
    b.w->ProgDir = QStringLiteral("AVeryLongApplicationFolderNameIndeed");
    b.w->BtVorClick();
    QLabel* dir = b.page()->LbDir;
    const QString full = QStringLiteral("!:\\system\\apps\\AVeryLongApplicationFolderNameIndeed");
    QVERIFY(dir->geometry().right() < b.page()->Panel1->x());
    QVERIFY(dir->text() != full);
    QCOMPARE(dir->toolTip(), full);
}

void TestBuildPage::longStatusStaysClearOfPreviewAndBar() {
    BuildWizard b;
    TPageBuild* p = b.page();
    p->LbBuildStatus->setText(QStringLiteral("Fehler: Zeit überschritten. Nocheinmal versuchen."));
    QTest::qWait(0);
    p->LbBuildStatus->parentWidget()->layout()->activate();
    const QRect status(p->LbBuildStatus->mapTo(p->GroupBox1, QPoint(0, 0)),
                       p->LbBuildStatus->size());
    QVERIFY(status.right() < p->Panel1->x());
    QVERIFY(status.bottom() < p->ProgressBar1->y());
    QVERIFY(status.height() >= p->LbBuildStatus->heightForWidth(status.width()));
    QCOMPARE(p->Label3->y(), p->LbBuildStatus->y());
}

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

    p->SetStatus(QStringLiteral("Finish"));
    QCOMPARE(p->LbBuildStatus->text(), QStringLiteral("Finish"));
    QVERIFY(p->LbBuildStatus->toolTip().isEmpty());
}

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
    const QImage shown = b.page()->Panel1->grab().toImage();
    const QPoint origin = label->geometry().topLeft();
    QCOMPARE(shown.pixelColor(origin + QPoint(15, 12)), colour);
    // The background of the icon shows the phone picture, not the icon's key colour.
    for (const QPoint corner : {QPoint(1, 1), QPoint(label->width() - 2, label->height() - 2)}) {
        QVERIFY2(shown.pixelColor(origin + corner) != key,
                 qPrintable(
                     QStringLiteral("key colour shown at %1,%2").arg(corner.x()).arg(corner.y())));
    }
}

void TestBuildPage::saveProposesNameAndCancelLeavesNoFile() {
    BuildWizard b;
    QTemporaryDir target;
    QVERIFY(writeBytes(b.file("Abc.sis"), "sis"));
    b.page()->BtSaveIconClick(b.page()->BtSaveIcon);
    QCOMPARE(b.seam.saveProposals, QStringList{QStringLiteral("Abc_Icon.sis")});
    QVERIFY(b.seam.saveFilters.constFirst().startsWith(
        QStringLiteral("(*.sis) Symbian Installations Datei")));
    QVERIFY(QDir(target.path()).isEmpty());
    QVERIFY(!QFileInfo::exists(b.file("Abc_Icon.sis")));
    QVERIFY(b.seam.messages.isEmpty());
}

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
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Mine.sis")});
    QVERIFY(b.seam.messages.isEmpty());
    // Each save tells the dialog where the next one starts.
    QCOMPARE(b.seam.savedFiles, QStringList({saved, saved}));
}

void TestBuildPage::failedSaveShowsMessageAndKeepsTheOldFile_data() {
    QTest::addColumn<bool>("sisThere");
    QTest::addColumn<QString>("targetName");
    QTest::newRow("no installation file") << false << "Mine.sis";
    QTest::newRow("folder gone") << true << "gone/Mine.sis";
}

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
    QCOMPARE(b.seam.messages.size(), 1);
    QVERIFY(b.seam.messages[0].startsWith(
        QStringLiteral("Die Installationsdatei konnte nicht gespeichert werden.")));
    QCOMPARE(readBytes(saved), sisThere ? QByteArray() : QByteArray("kept"));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), sisThere ? 0 : 1);
    // The next dialog opens where the last save succeeded, not where this one failed.
    QVERIFY(b.seam.savedFiles.isEmpty());
}

void TestBuildPage::saveActsOnlyForItsButton() {
    BuildWizard b;
    QVERIFY(writeBytes(b.file("Abc.sis"), "sis"));
    b.page()->BtSaveIconClick(b.page()->BtBluetooth);
    b.page()->BtSaveIconClick(nullptr);
    QVERIFY(b.seam.saveProposals.isEmpty());
}

void TestBuildPage::sendReplacesTheCopyAndPassesItsPath() {
    BuildWizard b(QStringLiteral("/opt/widcomm/"));
    QVERIFY(writeBytes(b.file("Abc.sis"), "the first, longer installation file"));
    b.page()->BtBluetoothClick();
    QCOMPARE(readBytes(b.file("Abc_Icon.sis")), QByteArray("the first, longer installation file"));
    QVERIFY(writeBytes(b.file("Abc.sis"), "second"));
    b.page()->BtBluetoothClick();
    QCOMPARE(readBytes(b.file("Abc_Icon.sis")), QByteArray("second"));

    QCOMPARE(b.seam.starts.size(), 2);
    const ScriptedSeam::Start& start = b.seam.starts.last();
    QCOMPARE(start.program, QStringLiteral("/opt/widcomm/btsendto_explorer.exe"));
    QCOMPARE(start.arguments, QStringList{QDir::toNativeSeparators(b.file("Abc_Icon.sis"))});
    QVERIFY(QFileInfo(start.arguments[0]).isAbsolute());
    QVERIFY(start.workingFolder.isEmpty());
    QVERIFY(b.seam.messages.isEmpty());
}

void TestBuildPage::failedSendShowsMessage_data() {
    QTest::addColumn<bool>("sisThere");
    QTest::addColumn<bool>("toolStarts");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("starts");
    QTest::newRow("no installation file")
        << false << true << "Die Installationsdatei konnte nicht zum Senden kopiert werden." << 0;
    QTest::newRow("send tool does not start")
        << true << false << "Das Bluetooth-Sendeprogramm konnte nicht gestartet werden." << 1;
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
    b.page()->BtBluetoothClick();
    QCOMPARE(b.seam.messages.size(), 1);
    QVERIFY2(b.seam.messages[0].startsWith(message), qPrintable(b.seam.messages[0]));
    QCOMPARE(b.seam.starts.size(), starts);
}

void TestBuildPage::fullDiskSaveIsReportedAndKeepsTheOldFile_data() {
    QTest::addColumn<bool>("realDisk");
    QTest::newRow("write fails on the way") << false;
    QTest::newRow("real full disk") << true;
}

void TestBuildPage::fullDiskSaveIsReportedAndKeepsTheOldFile() {
    QFETCH(bool, realDisk);
    BuildWizard b;
    QVERIFY(writeBytes(b.file("Abc.sis"), QByteArray(20000, 's')));
    test::FullDisk disk;
    if (realDisk && !disk.ready())
        QSKIP(qPrintable(disk.whyNot()));
    QTemporaryDir elsewhere;
    const QString saved = realDisk ? disk.filePath(QStringLiteral("Mine.sis"))
                                   : elsewhere.filePath(QStringLiteral("Mine.sis"));
    QVERIFY(writeBytes(saved, "the user's earlier file"));
    b.seam.saveAnswers << saved;
    b.w->SisUnsaved = true;
    if (realDisk)
        disk.fill();
    else
        safefile::testing::failWritesAfter(4096, ENOSPC);
    b.page()->BtSaveIconClick(b.page()->BtSaveIcon);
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
    if (!realDisk || disk.isTmpfs())
        QVERIFY2(message.endsWith(QStringLiteral("Der Datenträger ist voll.")),
                 qPrintable(message));
    QCOMPARE(readBytes(saved), QByteArray("the user's earlier file"));
    QVERIFY2(b.w->SisUnsaved, "a failed save counts as saved");
    QVERIFY(b.seam.savedFiles.isEmpty());
}

void TestBuildPage::fullDiskSendCopyIsReportedAndNothingIsSent() {
    BuildWizard b(QStringLiteral("/opt/widcomm/"));
    QVERIFY(writeBytes(b.file("Abc.sis"), QByteArray(20000, 's')));
    QVERIFY(writeBytes(b.file("Abc_Icon.sis"), "earlier copy"));
    safefile::testing::failWritesAfter(100, ENOSPC);
    b.page()->BtBluetoothClick();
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
    QTest::addColumn<QString>("installDir");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("questions");
    QTest::newRow("saved") << QString() << "save" << 0;
    QTest::newRow("save cancelled") << QString() << "cancel" << 1;
    QTest::newRow("sent") << "/opt/widcomm"
                          << "send" << 0;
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
    for (const char* output : {"icon.mbm", "", "Abc.aif", "", "Abc.sis"}) {
        if (*output)
            QVERIFY(writeBytes(b.file(output), "built"));
        b.tick();
    }
    QCOMPARE(b.status(), QStringLiteral("Finish"));
    if (action == QLatin1String("send"))
        b.page()->BtBluetoothClick();
    b.seam.askAnswers << false;
    b.w->BtCloseClick();
    QCOMPARE(b.seam.questions.size(), questions);
    QCOMPARE(b.w->isVisible(), questions == 1);
}

QTEST_MAIN(TestBuildPage)
#include "tst_build_page.moc"
