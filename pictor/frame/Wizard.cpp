/*
 * Runs the main window of a five-page wizard and keeps the private working folder its build uses.
 * The constructor lays out header, page area and buttons; FormCreate then shows page 1, claims the
 * folder under a lock and copies the tools into it, and returns false when the program cannot go
 * on. ShowPage makes a new form for each step and hides the old one, which FreePreviousPage
 * deletes. Leaving goes through ConfirmLeaving; FormDestroy, reached from closeEvent or the
 * destructor, stops the build, clears the folder and gives up the lock.
 */
#include "Wizard.h"

#include "About.h"
#include "Art.h"
#include "FailureText.h"
#include "Seam.h"
#include "WizardPage.h"
#include "masks/Page_3_Icon.h"
#include "masks/Page_4_Mask.h"
#include "pages/Page_1_Welcome.h"
#include "pages/Page_2_New.h"
#include "pages/Page_5_Build.h"
#include "safefile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

TWizardMain* WizardMain = nullptr;

namespace {

QPixmap buttonPicture(const char* name) {
    const QPixmap drawn = pictor::renderArt(QLatin1String(name), QSize(24, 24));
    return pictor::transparentByBottomLeft(drawn.toImage());
}

// Return and Enter press the focused button of the wizard's window, as Space does: the window
// is no dialog, so Qt gives these keys to no button of its own accord.
class ReturnPressesButton : public QObject {
public:
    // The window is the filter's parent as well, so the filter goes when the window goes and
    // window_ does not outlive it.
    explicit ReturnPressesButton(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier, so that one is allowed; with Ctrl, Alt
        // or Shift the key is left alone. Repeats of a held key are left out, or holding Return
        // would click on through several pages.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) || key->isAutoRepeat())
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // The filter sits on the whole application and sees the keys of message boxes and dialogs
        // too. Their buttons belong to another window and are left to Qt.
        if (!button || button->window() != window_ || !button->isEnabled())
            return false;
        button->click();
        // True ends the event here, so the button does not get the key after its click.
        return true;
    }

private:
    QWidget* window_;
};

// The added sentence starts with a blank, so `cause` has to be a complete sentence of its own.
QString endMessage(const QString& cause) {
    return cause + QCoreApplication::translate("Pictor", " Das Programm wird geschlossen.");
}

} // namespace

TWizardMain::Places TWizardMain::defaultPlaces() {
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                QStringLiteral("/Pictor_Temp")};
}

TWizardMain::TWizardMain(const Places& places, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ProgramDir(places.programDir) {
    // cleanPath drops a trailing slash, which the lock's name depends on: "/tmp/work/" becomes
    // "/tmp/work" and the lock "/tmp/work.lock". With the slash kept, it would be
    // "/tmp/work/.lock", inside the folder that is removed at the end.
    WorkDir = QDir::cleanPath(places.workDir);
    setObjectName(QStringLiteral("WizardMain"));
    setWindowTitle(QStringLiteral("Series 60 Pictor"));
    setWindowIcon(pictor::applicationIcon());
    setFixedSize(633, 471);
    setFont(pictor::wizardFont());
    setPalette(pictor::lightPalette());
    pictor::paintBackground(this, Qt::white);

    BuildHeader();

    PanContainer = new QWidget(this);
    PanContainer->setObjectName(QStringLiteral("PanContainer"));
    // The three panels fill the fixed window exactly: 81 for the header, 337 for the pages and 53
    // for the buttons make 471.
    PanContainer->setGeometry(0, 81, 633, 337);
    pictor::paintBackground(PanContainer, Qt::white);

    BuildButtons();

    PopmHelp = new QMenu(this);
    PopmHelp->setObjectName(QStringLiteral("PopmHelp"));
    PopmHelp->addAction(QCoreApplication::translate("Pictor", "Wizard Hilfe"))->setEnabled(false);
    PopmHelp->addAction(QCoreApplication::translate("Pictor", "Pictor im Internet"))
        ->setEnabled(false);
    QAction* about =
        PopmHelp->addAction(QCoreApplication::translate("Pictor", "über Series 60 Pictor"));
    // The handlers connected in this class run inside guarded, because an exception must not
    // travel through Qt's event loop; it ends in the error box instead.
    connect(about, &QAction::triggered, this,
            [this] { pictor::guarded(this, [this] { ShowAbout(); }); });

    // This timer and TiSend are only set up here; the constructor starts neither.
    TiCreated = new QTimer(this);
    TiCreated->setInterval(500);
    connect(TiCreated, &QTimer::timeout, this,
            [this] { pictor::guarded(this, [this] { TiCreatedTimer(); }); });

    SDFilter = QCoreApplication::translate("Pictor", "(*.sis) Symbian Installations Datei|*.sis");
    ImBg = pictor::renderArt(QStringLiteral("page_bg"), QSize(315, 331));
    InitTemplates();

    TiSend = new QTimer(this);
    TiSend->setInterval(250);
    connect(TiSend, &QTimer::timeout, this,
            [this] { pictor::guarded(this, [this] { SendWatchTick(); }); });

    // Installed on the application and not on the window, since a key press goes to the focused
    // button itself and would not pass a filter on the window first.
    qApp->installEventFilter(new ReturnPressesButton(this));

    // The middle of the desktop; the first show corrects this by the real frame size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TWizardMain::BuildHeader() {
    PanHeader = new QWidget(this);
    PanHeader->setObjectName(QStringLiteral("PanHeader"));
    PanHeader->setGeometry(0, 0, 633, 81);
    pictor::paintBackground(PanHeader, Qt::white);

    // Siblings created later lie on top, so the background has to come before the logo and the
    // beta mark.
    ImHeaderBg = new QLabel(PanHeader);
    ImHeaderBg->setGeometry(0, 81 - 79, 633, 79);
    ImHeaderBg->setScaledContents(true);
    ImHeaderBg->setPixmap(pictor::renderArt(QStringLiteral("header_bg"), QSize(633, 79)));

    ImLogo = new QLabel(PanHeader);
    ImLogo->setGeometry(0, 0, 303, 75);
    ImLogo->setPixmap(pictor::renderArt(QStringLiteral("logo"), QSize(303, 75)));

    ImBeta = new QLabel(PanHeader);
    ImBeta->setGeometry(571, 40, 51, 14);
    ImBeta->setPixmap(pictor::renderArt(QStringLiteral("beta"), QSize(51, 14)));
}

void TWizardMain::BuildButtons() {
    PanButtons = new QWidget(this);
    PanButtons->setObjectName(QStringLiteral("PanButtons"));
    PanButtons->setGeometry(0, 418, 633, 53);
    pictor::paintBackground(PanButtons, Qt::white);

    ShRedLine = new QWidget(PanButtons);
    ShRedLine->setGeometry(0, 0, 633, 4);
    pictor::paintBackground(ShRedLine, QColor(191, 0, 0));

    auto button = [this](const char* name, const QString& caption, const char* picture,
                         const QRect& place) {
        auto* b = new QPushButton(caption, PanButtons);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        b->setIcon(buttonPicture(picture));
        b->setIconSize(QSize(24, 24));
        b->setAutoDefault(false);
        return b;
    };
    const QRect left(425, 13, 95, 30);
    const QRect right(527, 13, 95, 30);
    // Created from the bottom of each shared place upwards: Send lies under Back.
    BtHelp = button("BtHelp", QString(), "bt_help", QRect(10, 13, 38, 30));
    BtSend = button("BtSend", QCoreApplication::translate("Pictor", "Senden"), "bt_send", left);
    BtSend->setEnabled(false);
    BtZur = button("BtZur", QCoreApplication::translate("Pictor", "Back   "), "bt_back", left);
    BtBuild = button("BtBuild", QCoreApplication::translate("Pictor", "Build"), "bt_build", right);
    BtClose = button("BtClose", QCoreApplication::translate("Pictor", "Exit   "), "bt_exit", right);
    BtVor = button("BtVor", QCoreApplication::translate("Pictor", "Next"), "bt_next", right);
    // The arrow points the way the wizard goes: right of the caption.
    BtVor->setLayoutDirection(Qt::RightToLeft);

    connect(BtHelp, &QPushButton::clicked, this,
            [this] { pictor::guarded(this, [this] { BtHelpClick(); }); });
    connect(BtZur, &QPushButton::clicked, this,
            [this] { pictor::guarded(this, [this] { BtZurClick(); }); });
    connect(BtVor, &QPushButton::clicked, this,
            [this] { pictor::guarded(this, [this] { BtVorClick(); }); });
    connect(BtClose, &QPushButton::clicked, this,
            [this] { pictor::guarded(this, [this] { BtCloseClick(); }); });
    connect(BtBuild, &QPushButton::clicked, this,
            [this] { pictor::guarded(this, [this] { BtBuildClick(); }); });
}

// After a normal close FormDestroy has already run and returns at once; this call serves a window
// that is destroyed without being closed, such as after a failed FormCreate.
TWizardMain::~TWizardMain() {
    FormDestroy();
    // The pages may reach the main window while they go; let them go while it is whole.
    const QObjectList children = PanContainer->children();
    // The loop runs over a copy of the child list, because each delete takes the page out of the
    // container's own list.
    for (QObject* page : children)
        if (qobject_cast<TWizardPage*>(page))
            delete page;
    if (WizardMain == this)
        WizardMain = nullptr;
}

QString TWizardMain::WorkFile(const QString& name) const {
    return WorkDir + QLatin1Char('/') + name;
}

// False means that the user has already been told why and the program has to end. The folder is
// claimed before the tools are copied, since they go into it; whatever was claimed by then is
// given back by FormDestroy.
bool TWizardMain::FormCreate() {
    PreviousPage = 0;
    CurrentPage = 0;
    ShowPage(1);

    FindBluetoothStack();

    const QString refusal = ClaimWorkDir();
    if (!refusal.isEmpty()) {
        pictor::seam().showMessage(nullptr, refusal);
        return false;
    }

    // Each tool is shipped under the first name and runs from the working folder under the second:
    // mbm.dll in ProgramDir becomes bmconv.exe in WorkDir.
    static const char* const tools[][2] = {
        {"mbm.dll", "bmconv.exe"}, {"aif.dll", "genaif.exe"}, {"sis.dll", "makesis.exe"}};
    for (const auto& tool : tools) {
        const QString shipped = ProgramDir + QLatin1Char('/') + QLatin1String(tool[0]);
        if (!QFileInfo(shipped).isFile()) {
            pictor::seam().showMessage(
                nullptr, QCoreApplication::translate("Pictor", "Die Datei ") +
                             QLatin1String(tool[0]) +
                             QCoreApplication::translate(
                                 "Pictor", " konnte nicht gefunden werden. Bitte kopieren Sie "
                                           "die Datei in das selbe Vezeichnis, in dem auch dieses "
                                           "Programm liegt. Das Programm wird geschlossen."));
            return false;
        }
        // A copy left by an earlier run stays as it is; a link in its place is replaced, so
        // that the build never starts a program that lies outside the working folder.
        const QString copy = WorkFile(QLatin1String(tool[1]));
        const QFileInfo there(copy);
        // isFile follows a link, so a link to a real file would pass without the second test.
        if (there.isFile() && !there.isSymLink())
            continue;
        if (const common::Failure failure =
                safefile::copy(shipped, copy, safefile::Links::Replace)) {
            pictor::seam().showMessage(nullptr, endMessage(pictor::FailureText(failure)));
            return false;
        }
        // Unix starts only files with execute permission, which the shipped .dll need not have.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return true;
}

// Returns an empty text on success, else the message to show. The lock is taken before the folder
// is looked at or made, so that two instances starting together cannot both claim it.
QString TWizardMain::ClaimWorkDir() {
    const QString shown = QDir::toNativeSeparators(WorkDir);
    const QString cannotCreate =
        endMessage(QCoreApplication::translate("Pictor", "Der Arbeitsordner ") + shown +
                   QCoreApplication::translate("Pictor", " konnte nicht angelegt werden."));

    // The lock lies beside the folder, so that removing the folder never takes it along.
    const QFileInfo where(WorkDir);
    // Makes only the parent, which the lock file needs to exist. The folder itself is made further
    // down, with its own permissions.
    if (!QDir().mkpath(where.absolutePath()))
        return cannotCreate;
    lock_ = std::make_unique<QLockFile>(WorkDir + QStringLiteral(".lock"));
    // A live instance holds the lock for as long as it runs; a crashed one is found by its
    // process id, never by the lock's age.
    lock_->setStaleLockTime(0);
    // Zero means no waiting: a second instance is refused at once.
    if (!lock_->tryLock(0)) {
        // The reason has to be read before the reset below destroys the lock object.
        // LockFailedError means another instance holds it; other errors, such as a parent that
        // cannot be written to, count as a folder that cannot be created.
        const bool held = lock_->error() == QLockFile::LockFailedError;
        lock_.reset();
        if (held)
            return endMessage(QCoreApplication::translate(
                "Pictor", "Series 60 Pictor läuft bereits. Bitte benutzen "
                          "Sie das schon geöffnete Fenster."));
        return cannotCreate;
    }

    QFileInfo folder(WorkDir);
    // exists() follows links, so a link to nowhere looks missing. The link test keeps it away from
    // mkdir and lets it fall to the refusal below.
    if (!folder.exists() && !folder.isSymLink()) {
        // The owner-only permissions are given at creation, so there is no moment when others
        // could get in.
        if (!QDir().mkdir(WorkDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return cannotCreate;
        // QFileInfo caches what it read; without the refresh the new folder would still count as
        // missing and be refused.
        folder.refresh();
    }
    bool ownFolder = folder.isDir() && !folder.isSymLink();
#ifdef Q_OS_UNIX
    // Somebody else's folder is refused even if it can be written to, since its owner could
    // exchange the tools that the build starts from it.
    ownFolder = ownFolder && folder.ownerId() == ::geteuid();
#endif
    if (!ownFolder) {
        // A plain file in the folder's place only blocks its creation. A link, even one to
        // nowhere, or a foreign folder gets the message that asks the user to remove it.
        if (folder.exists() && !folder.isDir() && !folder.isSymLink())
            return cannotCreate;
        return endMessage(QCoreApplication::translate("Pictor", "Der Arbeitsordner ") + shown +
                          QCoreApplication::translate(
                              "Pictor", " gehört nicht Ihnen oder ist eine Verknüpfung und wird "
                                        "darum nicht benutzt. Bitte entfernen Sie ihn."));
    }
    // A folder left by an earlier run is made private as well.
    QFile::setPermissions(WorkDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set only after every check has passed: FormDestroy deletes the folder on this flag alone, so
    // a refused folder is never touched.
    ownsWorkDir_ = true;
    return {};
}

// The order matters: the build stops first, so that no tool still writes into the folder while it
// is cleared, and the lock goes last, so that no new instance can claim a folder that is just
// being removed. Later calls do nothing.
void TWizardMain::FormDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    StopBuild();
    if (ownsWorkDir_) {
        DeleteWorkFiles();
        RemoveWorkFolder();
        ownsWorkDir_ = false;
    }
    lock_.reset();
}

// Files that are missing or cannot be removed are passed over; the result is true in every case.
bool TWizardMain::DeleteWorkFiles() {
    QStringList names = {QStringLiteral("menui.bmp"), QStringLiteral("menum.bmp"),
                         QStringLiteral("menu.bmp"),  QStringLiteral("progi.bmp"),
                         QStringLiteral("progm.bmp"), QStringLiteral("prog.bmp"),
                         QStringLiteral("icon.mbm"),  QStringLiteral("icon.aifb")};
    // A folder name that reaches out of the working folder names no file of it.
    const bool plainProgDir =
        !ProgDir.contains(QLatin1Char('/')) && !ProgDir.contains(QLatin1Char('\\'));
    // With ProgDir "Demo" this adds Demo.aif, and Demo.sis below; with "../Demo" both are left
    // out.
    if (plainProgDir)
        names << ProgDir + QStringLiteral(".aif");
    names << QStringLiteral("icon.pkg");
    if (plainProgDir)
        names << ProgDir + QStringLiteral(".sis");
    for (const QString& name : names)
        QFile::remove(WorkFile(name));
    return true;
}

// QDir takes an empty path for the current directory, so without the first test an empty text
// would wipe whatever folder the program runs in.
bool RemoveFolder(const QString& path) {
    return !path.isEmpty() && QDir(path).removeRecursively();
}

// The form belongs to PanContainer, so one that FreePreviousPage does not delete lives until the
// destructor. Numbers outside 1 to 5 give nullptr.
TWizardPage* TWizardMain::CreatePage(int n) {
    switch (n) {
    case 1:
        return new TPageWelcome(PanContainer);
    case 2:
        return new TPageNew(PanContainer);
    case 3:
        return new TPageIcon(PanContainer);
    case 4:
        return new TPageMask(PanContainer);
    case 5:
        return new TPageBuild(PanContainer);
    }
    return nullptr;
}

// A number outside 1 to 5 only hides the current form and changes nothing else; BtCloseClick uses
// 0 for that. Going from 2 to 3 sets PreviousPage to 2, keeps form 2 hidden in previousForm_ and
// puts a new form into slot 3.
void TWizardMain::ShowPage(int n) {
    if (CurrentPage >= 1 && CurrentPage <= 5 && Pages[CurrentPage])
        Pages[CurrentPage]->hide();
    if (n < 1 || n > 5)
        return;
    PreviousPage = CurrentPage;
    // The form shown before, kept apart from the slots: entering the page that is shown already
    // puts the new form into the very slot the old one is freed from.
    previousForm_ = CurrentPage >= 1 && CurrentPage <= 5 ? Pages[CurrentPage] : nullptr;
    TWizardPage* page = CreatePage(n);
    Pages[n] = page;
    page->move(0, 0);
    page->show();
    // Set last: while the new form is built and shown, CurrentPage still names the page before it.
    CurrentPage = n;
}

// Deletes the form that the last ShowPage hid, but never a welcome page, which stays with
// PanContainer.
void TWizardMain::FreePreviousPage() {
    if (PreviousPage >= 2 && PreviousPage <= 5 && previousForm_) {
        // After going from 3 to 3 the slot already holds the new form and must keep it; after
        // going from 2 to 3 slot 2 still points to the old form and is emptied before the delete.
        if (Pages[PreviousPage] == previousForm_)
            Pages[PreviousPage] = nullptr;
        delete previousForm_.data();
    }
}

void TWizardMain::BtVorClick() {
    ShowPage(CurrentPage + 1);
}

void TWizardMain::BtZurClick() {
    ShowPage(CurrentPage - 1);
}

void TWizardMain::BtCloseClick() {
    if (!ConfirmLeaving())
        return;
    // Guarded on its own, so that a failure while hiding the page does not keep the window from
    // closing.
    pictor::guarded(this, [this] { ShowPage(0); });
    close();
}

// True means the window may close. The question about a running send comes first, and a refusal
// there skips the one about the unsaved file.
bool TWizardMain::ConfirmLeaving() {
    if (!ConfirmLeavingSend())
        return false;
    if (!SisUnsaved)
        return true;
    if (!pictor::seam().ask(this, QCoreApplication::translate(
                                      "Pictor", "Die erstellte Installationsdatei wurde weder "
                                                "gespeichert noch gesendet und geht beim "
                                                "Beenden verloren.\n\nTrotzdem beenden?")))
        return false;
    // BtCloseClick asks and then calls close(), whose closeEvent comes here again. Clearing the
    // flag keeps the user from being asked twice about the same file.
    SisUnsaved = false;
    return true;
}

// The menu opens at the lower left corner of the help button: in the window that is x 10 and y 418
// + 13 + 30 = 461, then turned into screen coordinates.
QPoint TWizardMain::HelpMenuPosition() const {
    return mapToGlobal(QPoint(BtHelp->x(), PanButtons->y() + BtHelp->y() + BtHelp->height()));
}

void TWizardMain::BtHelpClick() {
    pictor::seam().popupMenu(PopmHelp, HelpMenuPosition());
}

void TWizardMain::ShowAbout() {
    // Made on first use and kept for later calls; the window is its parent.
    if (!FrmAbout)
        FrmAbout = new TFrmAbout(this);
    pictor::seam().showModal(FrmAbout);
}

void TWizardMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored. Only the first show centres, so a window the user has moved stays where it is.
    if (centred_ || event->spontaneous())
        return;
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
        // The size with title bar and borders, which the constructor could not know yet; move()
        // places the frame's corner, not the client area's.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TWizardMain::closeEvent(QCloseEvent* event) {
    // Every way of closing passes here, the title bar's button included, so the questions cannot
    // be bypassed there.
    if (!ConfirmLeaving()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Cleans up as soon as the close is accepted, without waiting for the window object to be
    // destroyed.
    if (event->isAccepted())
        FormDestroy();
}
