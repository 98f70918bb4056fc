#include "Wizard.h"

#include "Seam.h"
#include "WizardPage.h"
#include "masks/Page_3_Icon.h"
#include "masks/Page_4_Mask.h"
#include "pages/Page_1_Welcome.h"
#include "pages/Page_2_New.h"
#include "pages/Page_5_Build.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

TWizardMain* WizardMain = nullptr;

TWizardMain::Places TWizardMain::defaultPlaces() {
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                QStringLiteral("/Pictor_Temp")};
}

TWizardMain::TWizardMain(const Places& places, QWidget* parent)
    : QWidget(parent), ProgramDir(places.programDir) {
    WorkDir = places.workDir;
    setWindowTitle(QStringLiteral("Series 60 Pictor"));
    setFixedSize(633, 471);

    PanHeader = new QWidget(this);
    PanHeader->setGeometry(0, 0, 633, 81);
    PanContainer = new QWidget(this);
    PanContainer->setGeometry(0, 81, 633, 337);
    PanButtons = new QWidget(this);
    PanButtons->setGeometry(0, 418, 633, 53);

    auto button = [this](const char* name, const QString& caption, int x) {
        auto* b = new QPushButton(caption, PanButtons);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 13, 95, 30);
        return b;
    };
    BtHelp = button("BtHelp", QString(), 10);
    BtHelp->setGeometry(10, 13, 38, 30);
    BtSend = button("BtSend", QStringLiteral("Senden"), 425);
    BtSend->setEnabled(false);
    BtZur = button("BtZur", QStringLiteral("Back   "), 425);
    BtBuild = button("BtBuild", QStringLiteral("Build"), 527);
    BtClose = button("BtClose", QStringLiteral("Exit   "), 527);
    BtVor = button("BtVor", QStringLiteral("Next"), 527);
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

    PopmHelp = new QMenu(this);
    PopmHelp->addAction(QStringLiteral("Wizard Hilfe"))->setEnabled(false);
    PopmHelp->addAction(QStringLiteral("Pictor im Internet"))->setEnabled(false);
    PopmHelp->addAction(QStringLiteral("über Series 60 Pictor"));

    TiCreated = new QTimer(this);
    TiCreated->setInterval(500);
    connect(TiCreated, &QTimer::timeout, this,
            [this] { pictor::guarded(this, [this] { TiCreatedTimer(); }); });

    SDFilter = QStringLiteral("(*.sis) Symbian Installations Datei|*.sis");
    InitTemplates();
}

TWizardMain::~TWizardMain() {
    FormDestroy();
    if (WizardMain == this)
        WizardMain = nullptr;
}

QString TWizardMain::WorkFile(const QString& name) const {
    return WorkDir + QLatin1Char('/') + name;
}

bool TWizardMain::FormCreate() {
    PreviousPage = 0;
    CurrentPage = 0;
    ShowPage(1);

    SendToolDir = pictor::seam().bluetoothInstallDir();
    if (SendToolDir.endsWith(QLatin1Char('/')) || SendToolDir.endsWith(QLatin1Char('\\')))
        SendToolDir.chop(1);

    QDir().mkpath(WorkDir);
    QFile::setPermissions(WorkDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    static const char* const tools[][2] = {
        {"mbm.dll", "bmconv.exe"}, {"aif.dll", "genaif.exe"}, {"sis.dll", "makesis.exe"}};
    for (const auto& tool : tools) {
        const QString shipped = ProgramDir + QLatin1Char('/') + QLatin1String(tool[0]);
        if (!QFile::exists(shipped)) {
            pictor::seam().showMessage(
                nullptr, QStringLiteral("Die Datei ") + QLatin1String(tool[0]) +
                             QStringLiteral(" konnte nicht gefunden werden. Bitte kopieren Sie "
                                            "die Datei in das selbe Vezeichnis, in dem auch dieses "
                                            "Programm liegt. Das Programm wird geschlossen."));
            return false;
        }
        QFile::copy(shipped, WorkFile(QLatin1String(tool[1])));
    }
    return true;
}

void TWizardMain::FormDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    DeleteWorkFiles();
    RemoveFolder(WorkDir);
}

bool TWizardMain::DeleteWorkFiles() {
    const QStringList names = {QStringLiteral("menui.bmp"),      QStringLiteral("menum.bmp"),
                               QStringLiteral("menu.bmp"),       QStringLiteral("progi.bmp"),
                               QStringLiteral("progm.bmp"),      QStringLiteral("prog.bmp"),
                               QStringLiteral("icon.mbm"),       QStringLiteral("icon.aifb"),
                               ProgDir + QStringLiteral(".aif"), QStringLiteral("icon.pkg"),
                               ProgDir + QStringLiteral(".sis")};
    for (const QString& name : names)
        QFile::remove(WorkFile(name));
    return true;
}

bool RemoveFolder(const QString& path) {
    return !path.isEmpty() && QDir(path).removeRecursively();
}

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

void TWizardMain::ShowPage(int n) {
    if (CurrentPage >= 1 && CurrentPage <= 5 && Pages[CurrentPage])
        Pages[CurrentPage]->hide();
    if (n < 1 || n > 5)
        return;
    PreviousPage = CurrentPage;
    TWizardPage* page = CreatePage(n);
    Pages[n] = page;
    page->move(0, 0);
    page->show();
    CurrentPage = n;
}

void TWizardMain::FreePreviousPage() {
    if (PreviousPage >= 2 && PreviousPage <= 5 && Pages[PreviousPage]) {
        delete Pages[PreviousPage].data();
        Pages[PreviousPage] = nullptr;
    }
}

void TWizardMain::BtVorClick() {
    ShowPage(CurrentPage + 1);
}
void TWizardMain::BtZurClick() {
    ShowPage(CurrentPage - 1);
}

void TWizardMain::BtCloseClick() {
    pictor::guarded(this, [this] { ShowPage(0); });
    close();
}

QPoint TWizardMain::HelpMenuPosition() const {
    return mapToGlobal(QPoint(BtHelp->x(), PanButtons->y() + BtHelp->y() + BtHelp->height()));
}

void TWizardMain::BtHelpClick() {
    pictor::seam().popupMenu(PopmHelp, HelpMenuPosition());
}

void TWizardMain::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        FormDestroy();
}
