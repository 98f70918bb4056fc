// The timer-driven build: each stage starts a tool or writes a script and waits for its file.
#include "Wizard.h"

#include "FailureText.h"
#include "Seam.h"
#include "pages/Page_5_Build.h"

#include <QCoreApplication>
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
    // What the next stage begins with: a script written at once, or a tool started.
    common::Failure (*action)(TWizardMain&);
};

const StageRow kStages[] = {
    {"mbm", "icon.mbm", "aifb", 20, QT_TRANSLATE_NOOP("Pictor", "Script wird geschrieben"),
     [](TWizardMain& w) { return w.WriteAifSpec(); }},
    {"aifb", "icon.aifb", "aif", 30, QT_TRANSLATE_NOOP("Pictor", "Icon wird compiliert"),
     [](TWizardMain& w) {
         w.RunGenaif();
         return common::Failure();
     }},
    {"aif", "%1.aif", "pkg", 40,
     QT_TRANSLATE_NOOP("Pictor", "Installations-Script wird geschrieben"),
     [](TWizardMain& w) { return w.WritePkgScript(); }},
    {"pkg", "icon.pkg", "sis", 50, QT_TRANSLATE_NOOP("Pictor", "Installationsdatei wird erstellt"),
     [](TWizardMain& w) {
         w.RunMakesis();
         return common::Failure();
     }},
    {"sis", "%1.sis", nullptr, 60, QT_TRANSLATE_NOOP("Pictor", "Finish"), nullptr},
};

TPageBuild* buildPage(const TWizardMain& main) {
    return qobject_cast<TPageBuild*>(main.Pages[5].data());
}

} // namespace

void TWizardMain::BtBuildClick() {
    TPageBuild* page = buildPage(*this);
    if (!page)
        return;
    // A tool of a stopped build would write its file into this one.
    StopBuild();
    SisUnsaved = false;
    SisKeptBySend = false;
    // A file left by an earlier attempt would let its stage pass before the new tool run has
    // written it, and a rebuild after changing the icons would pack the old ones.
    const QStringList outputs = {QStringLiteral("icon.mbm"), QStringLiteral("icon.aifb"),
                                 ProgDir + QStringLiteral(".aif"), QStringLiteral("icon.pkg"),
                                 ProgDir + QStringLiteral(".sis")};
    for (const QString& name : outputs) {
        QFile::remove(WorkFile(name));
        if (QFileInfo::exists(WorkFile(name))) {
            pictor::seam().showMessage(
                this, QCoreApplication::translate(
                          "Pictor", "Die Datei %1 eines früheren Versuchs konnte nicht gelöscht "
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
    page->SetStatus(QCoreApplication::translate("Pictor", "Bilder werden zusammengeführt"));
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
    const StageRow* row = nullptr;
    for (const StageRow& candidate : kStages) {
        if (BuildStage == QLatin1String(candidate.stage))
            row = &candidate;
    }
    if (!row)
        return;
    QString awaited = QString::fromLatin1(row->awaited);
    awaited.replace(QStringLiteral("%1"), ProgDir);
    bool there = QFileInfo::exists(WorkFile(awaited));

    // A tool that has ended without its file will not write it any more: say why at once.
    if (!there && toolRun_ && !toolRun_->running()) {
        // It may have written the file and ended just after the look above.
        there = QFileInfo::exists(WorkFile(awaited));
        if (!there) {
            const QString message =
                QCoreApplication::translate("Pictor", "Fehler: ") + ToolFailureText(awaited);
            FailBuild(message, message);
            return;
        }
    }
    if (BuildTicks > kStageTicks) {
        FailBuild(QCoreApplication::translate("Pictor", "Fehler: Zeit überschritten"),
                  QCoreApplication::translate("Pictor",
                                              "Fehler: Zeit überschritten. Nocheinmal versuchen."));
        return;
    }
    if (!there)
        return;
    // The stage's tool has done its work; it is no longer followed.
    toolRun_.reset();

    if (!row->next) {
        BuildTicks = 0;
        page->ProgressBar1->setValue(page->ProgressBar1->maximum());
        page->SetStatus(QCoreApplication::translate("Pictor", row->status));
        TiCreated->stop();
        BtClose->setVisible(true);
        BtClose->setEnabled(true);
        BtClose->raise();
        BtZur->setEnabled(false);
        page->BtSaveIcon->setEnabled(true);
        SisUnsaved = true;
        if (!SendToolDir.isEmpty())
            page->BtBluetooth->setVisible(true);
        page->ShowFinished();
        if (SendToolDir.isEmpty())
            page->BtSaveIconClick(page->BtSaveIcon);
        return;
    }

    BuildStage = QLatin1String(row->next);
    BuildTicks = 0;
    page->ProgressBar1->setValue(row->progress);
    page->SetStatus(QCoreApplication::translate("Pictor", row->status));
    // A script that could not be written will not appear: the build fails now, as it does for a
    // tool that ended without its file, rather than waiting for the time-out.
    if (const common::Failure failure = row->action(*this)) {
        const QString message =
            QCoreApplication::translate("Pictor", "Fehler: ") + pictor::FailureText(failure);
        FailBuild(message, message);
    }
}

void TWizardMain::FailBuild(const QString& message, const QString& status) {
    TiCreated->stop();
    if (toolRun_)
        toolRun_->kill();
    toolRun_.reset();
    BuildStage = QStringLiteral("err");
    pictor::seam().showMessage(this, message);
    // The page may have gone while the message was open.
    TPageBuild* page = buildPage(*this);
    if (!page)
        return;
    page->SetStatus(status);
    page->ProgressBar1->setValue(0);
    BtBuild->setEnabled(true);
    BtBuild->setFocus();
}

QString TWizardMain::ToolLine(const QString& line) {
    return line.size() > 300 ? line.left(300) + QChar(0x2026) : line;
}

// The tool's own one-line message, or what is known of its end.
QString TWizardMain::ToolFailureText(const QString& awaited) {
    const int code = toolRun_->exitCode();
    const QStringList lines = toolRun_->errorOutput().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString text = line.trimmed();
        if (!text.isEmpty())
            return ToolLine(text);
    }
    if (code == 0)
        return QCoreApplication::translate("Pictor", "%1 hat die Datei %2 nicht erstellt.")
            .arg(toolName_, awaited);
    if (code < 0)
        return QCoreApplication::translate("Pictor", "%1 wurde unerwartet beendet.").arg(toolName_);
    return QCoreApplication::translate("Pictor", "%1 endete mit dem Fehlercode %2.")
        .arg(toolName_)
        .arg(code);
}

void TWizardMain::StartTool(const QString& name, const QStringList& arguments) {
    toolRun_.reset();
    toolName_ = name;
    toolRun_ = pictor::seam().startTool(WorkFile(name), arguments, WorkDir);
}

void TWizardMain::RunBmconv() {
    StartTool(QStringLiteral("bmconv.exe"),
              {QStringLiteral("icon.mbm"), QStringLiteral("/c12menui.bmp"),
               QStringLiteral("/2menum.bmp"), QStringLiteral("/c12progi.bmp"),
               QStringLiteral("/2progm.bmp")});
}

void TWizardMain::RunGenaif() {
    if (!QFileInfo::exists(WorkFile(QStringLiteral("genaif.exe"))))
        return;
    StartTool(QStringLiteral("genaif.exe"),
              {QStringLiteral("-u"), QStringLiteral("0x") + ProgUID,
               WorkFile(QStringLiteral("icon.aifb")), WorkFile(ProgDir + QStringLiteral(".aif"))});
}

void TWizardMain::RunMakesis() {
    if (!QFileInfo::exists(WorkFile(QStringLiteral("makesis.exe"))))
        return;
    StartTool(QStringLiteral("makesis.exe"),
              {WorkFile(QStringLiteral("icon.pkg")), WorkFile(ProgDir + QStringLiteral(".sis"))});
}

void TWizardMain::StopBuild() {
    TiCreated->stop();
    if (toolRun_)
        toolRun_->kill();
    toolRun_.reset();
    BuildStage.clear();
    BuildTicks = 0;
}
