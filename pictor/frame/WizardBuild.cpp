// The timer-driven build: each stage starts a tool or writes a script and waits for its file.
#include "Wizard.h"

#include "Seam.h"
#include "pages/Page_5_Build.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// A stage may wait this many ticks for its file; the next tick is the time-out.
constexpr qint32 kStageTicks = 30;

struct StageRow {
    const char* stage;
    const char* awaited; // "%1" stands for ProgDir
    const char* next;    // nullptr: the finish
    int progress;
    const char* status;
    bool (TWizardMain::*action)();
};

const StageRow kStages[] = {
    {"mbm", "icon.mbm", "aifb", 20, "Script wird geschrieben", &TWizardMain::WriteAifSpec},
    {"aifb", "icon.aifb", "aif", 30, "Icon wird compiliert", &TWizardMain::RunGenaif},
    {"aif", "%1.aif", "pkg", 40, "Installations-Script wird geschrieben",
     &TWizardMain::WritePkgScript},
    {"pkg", "icon.pkg", "sis", 50, "Installationsdatei wird erstellt", &TWizardMain::RunMakesis},
    {"sis", "%1.sis", nullptr, 60, "Finish", nullptr},
};

TPageBuild* buildPage(const TWizardMain& main) {
    return qobject_cast<TPageBuild*>(main.Pages[5].data());
}

} // namespace

void TWizardMain::BtBuildClick() {
    TPageBuild* page = buildPage(*this);
    if (!page)
        return;
    // A file left by an earlier attempt would let its stage pass before the new tool run has
    // written it, and a rebuild after changing the icons would pack the old ones.
    const QStringList outputs = {QStringLiteral("icon.mbm"), QStringLiteral("icon.aifb"),
                                 ProgDir + QStringLiteral(".aif"), QStringLiteral("icon.pkg"),
                                 ProgDir + QStringLiteral(".sis")};
    for (const QString& name : outputs) {
        QFile::remove(WorkFile(name));
        if (QFileInfo::exists(WorkFile(name))) {
            pictor::seam().showMessage(
                this, QStringLiteral("Die Datei %1 eines früheren Versuchs konnte nicht gelöscht "
                                     "werden. Das Icon wird nicht erstellt.")
                          .arg(WorkFile(name)));
            return;
        }
    }
    BtBuild->setEnabled(false);
    BuildStage = QStringLiteral("mbm");
    BuildTicks = 0;
    page->ProgressBar1->setValue(10);
    TiCreated->start();
    page->LbBuildStatus->setText(QStringLiteral("Bilder werden zusammengeführt"));
    RunBmconv();
}

void TWizardMain::TiCreatedTimer() {
    // A tick that was already on its way when the build stopped finds nothing to do.
    if (!TiCreated->isActive())
        return;
    QPointer<TPageBuild> page = buildPage(*this);
    if (!page) {
        StopBuild();
        return;
    }

    ++BuildTicks;
    if (BuildTicks > kStageTicks) {
        TiCreated->stop();
        BuildStage = QStringLiteral("err");
        pictor::seam().showMessage(this, QStringLiteral("Fehler: Zeit überschritten"));
        if (!page)
            return;
        page->LbBuildStatus->setText(
            QStringLiteral("Fehler: Zeit überschritten. Nocheinmal versuchen."));
        page->ProgressBar1->setValue(0);
        BtBuild->setEnabled(true);
        return;
    }

    const StageRow* row = nullptr;
    for (const StageRow& candidate : kStages) {
        if (BuildStage == QLatin1String(candidate.stage))
            row = &candidate;
    }
    if (!row)
        return;
    QString awaited = QString::fromLatin1(row->awaited);
    awaited.replace(QStringLiteral("%1"), ProgDir);
    if (!QFileInfo::exists(WorkFile(awaited)))
        return;

    if (!row->next) {
        BuildTicks = 0;
        page->ProgressBar1->setValue(page->ProgressBar1->maximum());
        page->LbBuildStatus->setText(QString::fromUtf8(row->status));
        TiCreated->stop();
        BtClose->setVisible(true);
        BtClose->setEnabled(true);
        BtClose->raise();
        BtZur->setEnabled(false);
        page->BtSaveIcon->setEnabled(true);
        if (!SendToolDir.isEmpty())
            page->BtBluetooth->setVisible(true);
        else
            page->BtSaveIconClick(page->BtSaveIcon);
        return;
    }

    BuildStage = QLatin1String(row->next);
    BuildTicks = 0;
    page->ProgressBar1->setValue(row->progress);
    page->LbBuildStatus->setText(QString::fromUtf8(row->status));
    (this->*row->action)();
}

bool TWizardMain::RunBmconv() {
    const QString tool = WorkFile(QStringLiteral("bmconv.exe"));
    const bool present = QFileInfo::exists(tool);
    pictor::seam().startProgram(tool,
                                {QStringLiteral("icon.mbm"), QStringLiteral("/c12menui.bmp"),
                                 QStringLiteral("/2menum.bmp"), QStringLiteral("/c12progi.bmp"),
                                 QStringLiteral("/2progm.bmp")},
                                WorkDir);
    return present;
}

bool TWizardMain::RunGenaif() {
    const QString tool = WorkFile(QStringLiteral("genaif.exe"));
    if (!QFileInfo::exists(tool))
        return false;
    pictor::seam().startProgram(tool,
                                {QStringLiteral("-u"), QStringLiteral("0x") + ProgUID,
                                 WorkFile(QStringLiteral("icon.aifb")),
                                 WorkFile(ProgDir + QStringLiteral(".aif"))},
                                WorkDir);
    return true;
}

bool TWizardMain::RunMakesis() {
    const QString tool = WorkFile(QStringLiteral("makesis.exe"));
    if (!QFileInfo::exists(tool))
        return false;
    pictor::seam().startProgram(
        tool, {WorkFile(QStringLiteral("icon.pkg")), WorkFile(ProgDir + QStringLiteral(".sis"))},
        WorkDir);
    return true;
}

void TWizardMain::StopBuild() {
    TiCreated->stop();
    BuildStage.clear();
    BuildTicks = 0;
}
