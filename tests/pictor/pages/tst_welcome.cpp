// The welcome page: the wizard's first page and its one way on.
#include "../ScriptedSeam.h"
#include "frame/Wizard.h"
#include "pages/Page_1_Welcome.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestWelcome : public QObject {
    Q_OBJECT
private slots:
    void startShowsWelcomeWithNewIconFocused();
    void newIconLeadsToPageTwo();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
};

namespace {
// A shown wizard with folders of its own for each test. The folders and the seam are declared
// before the wizard and so are there for its whole life.
struct StartedWizard {
    QTemporaryDir programDir;
    QTemporaryDir home;
    ScriptedSeam seam;
    std::unique_ptr<TWizardMain> w;
    StartedWizard() {
        // Sends QStandardPaths to test locations, so a run leaves the user's own settings and data
        // alone.
        QStandardPaths::setTestModeEnabled(true);
        for (const char* name : {"mbm.dll", "aif.dll", "sis.dll"}) {
            QFile f(programDir.filePath(QLatin1String(name)));
            // Opening for writing is enough to create an empty file under each name.
            f.open(QIODevice::WriteOnly);
        }
        w = std::make_unique<TWizardMain>(
            TWizardMain::Places{programDir.path(), home.filePath(QStringLiteral("Pictor_Temp"))});
        // Set before FormCreate, so that code which goes through the global already finds this
        // wizard.
        WizardMain = w.get();
        w->FormCreate();
        w->show();
    }
    ~StartedWizard() {
        // The wizard goes while the global still points to it; clearing the global afterwards
        // leaves no dangling pointer for the next test.
        w.reset();
        WizardMain = nullptr;
    }
    TPageWelcome* page() const { return qobject_cast<TPageWelcome*>(w->Pages[1].data()); }
};
} // namespace

void TestWelcome::startShowsWelcomeWithNewIconFocused() {
    StartedWizard s;
    TPageWelcome* p = s.page();
    QVERIFY(p);
    QVERIFY(p->isVisible());
    QCOMPARE(s.w->CurrentPage, 1);
    // focusWidget() reports the window's focus child even while the window is not active, so no
    // wait for activation is needed here.
    QCOMPARE(s.w->focusWidget(), p->BtNeu);
    // The captions are compared letter for letter, with their spelling and their blanks.
    QCOMPARE(p->GroupBox1->title(), QStringLiteral("Pleas select  menu ?    "));
    QCOMPARE(p->BtNeu->text(), QStringLiteral("New Icon  "));
    QVERIFY(p->BtNeu->isEnabled());
    QCOMPARE(p->BitBtn2->text(), QStringLiteral("Project        "));
    QVERIFY(!p->BitBtn2->isEnabled());

    QVERIFY(s.w->BtZur->isVisible());
    QVERIFY(!s.w->BtZur->isEnabled());
    // A covered button still counts as visible, so this asks which one lies on top at that place.
    QCOMPARE(s.w->PanButtons->childAt(s.w->BtClose->geometry().center()), s.w->BtClose);
    QVERIFY(s.w->BtClose->isEnabled());
    QVERIFY(!s.w->BtVor->isEnabled());
    QVERIFY(!s.w->BtBuild->isEnabled());
    QVERIFY(!s.w->BtSend->isEnabled());

    // "Project        " never reacts.
    p->BitBtn2->click();
    QCOMPARE(s.w->CurrentPage, 1);
}

void TestWelcome::newIconLeadsToPageTwo() {
    StartedWizard s;
    // A QPointer turns null when its object is deleted, so the checks below can tell a page that
    // is hidden and kept from one that is destroyed.
    QPointer<TPageWelcome> welcome = s.page();
    welcome->BtNeu->click();
    QCOMPARE(s.w->CurrentPage, 2);
    QVERIFY(s.w->Pages[2]);
    QVERIFY(s.w->Pages[2]->isVisible());
    QVERIFY(welcome);
    QVERIFY(welcome->isHidden());
    QVERIFY(s.seam.errors.isEmpty());
}

void TestWelcome::returnPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Keyboard only: from the welcome page to page 2 and back, each by the focused button.
void TestWelcome::returnPressesTheFocusedButton() {
    QFETCH(int, key);
    StartedWizard s;
    // Keyboard focus needs an active window, so setFocus() below depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    QTest::keyClick(s.page()->BtNeu, Qt::Key(key));
    QCOMPARE(s.w->CurrentPage, 2);
    s.w->BtZur->setFocus();
    QTest::keyClick(s.w->BtZur, Qt::Key(key));
    QCOMPARE(s.w->CurrentPage, 1);
    // A disabled button stays as it is.
    s.w->BtVor->setFocus();
    // The key goes straight to this button, whatever holds the focus, so only its disabled state
    // keeps the wizard on page 1.
    QTest::keyClick(s.w->BtVor, Qt::Key(key));
    QCOMPARE(s.w->CurrentPage, 1);
}

QTEST_MAIN(TestWelcome)
#include "tst_welcome.moc"
