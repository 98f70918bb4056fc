#include "Seam.h"

#include "Art.h"
#include "Dialogs.h"
#include "readfile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#endif

namespace pictor {

Seam::~Seam() = default;
ToolRun::~ToolRun() = default;
ProgramRun::~ProgramRun() = default;

namespace {

// The error output is kept up to this many bytes; a tool that talks on is not read into memory.
constexpr qsizetype kErrorOutputLimit = 4096;

class ProcessRun final : public ToolRun {
public:
    ProcessRun(const QString& program, const QStringList& arguments, const QString& folder) {
        process_.setProgram(program);
        process_.setArguments(arguments);
        process_.setWorkingDirectory(folder);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
        process_.setCreateProcessArgumentsModifier(
            [](QProcess::CreateProcessArguments* args) { args->flags |= CREATE_NO_WINDOW; });
#endif
        QObject::connect(&process_, &QProcess::readyReadStandardError, [this] { readErrors(); });
        process_.start();
    }
    ~ProcessRun() override {
        kill();
    }

    bool running() override {
        // Picks up an end that the event loop has not delivered yet.
        if (process_.state() != QProcess::NotRunning)
            process_.waitForFinished(0);
        return process_.state() != QProcess::NotRunning;
    }
    int exitCode() override {
        if (process_.error() == QProcess::FailedToStart ||
            process_.exitStatus() == QProcess::CrashExit)
            return -1;
        return process_.exitCode();
    }
    QString errorOutput() override {
        readErrors();
        if (process_.error() == QProcess::FailedToStart)
            return QCoreApplication::translate("Pictor",
                                               "Das Programm %1 konnte nicht gestartet werden: %2")
                .arg(QFileInfo(process_.program()).fileName(), process_.errorString());
        return QString::fromLocal8Bit(errors_);
    }
    void kill() override {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    void readErrors() {
        const QByteArray chunk = process_.readAllStandardError();
        errors_ += chunk.left(std::max<qsizetype>(0, kErrorOutputLimit - errors_.size()));
    }
    QByteArray errors_; // before the process, which may still deliver output while it goes
    QProcess process_;
};

// A detached program is no child of the wizard: whether it still runs is asked of the system by
// its process id. On Linux its start time is compared as well, so that a later process with the
// same id does not count, nor does an ended one that nobody has reaped yet.
class DetachedRun final : public ProgramRun {
public:
    DetachedRun(qint64 pid, const QString& outputFile)
        : pid_(pid), outputFile_(outputFile), started_(startTime()) {}

    bool running() override {
        if (ended_)
            return false;
#if defined(Q_OS_LINUX)
        ended_ = started_.isEmpty() || startTime() != started_;
#elif defined(Q_OS_UNIX)
        ended_ = ::kill(pid_t(pid_), 0) != 0 && errno != EPERM;
#elif defined(Q_OS_WIN)
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid_));
        ended_ = !process || WaitForSingleObject(process, 0) != WAIT_TIMEOUT;
        if (process)
            CloseHandle(process);
#endif
        return !ended_;
    }
    QString output() override {
        QFile file;
        if (common::openFile(file, outputFile_))
            return {};
        file.seek(std::max<qint64>(0, file.size() - kErrorOutputLimit));
        return QString::fromLocal8Bit(file.read(kErrorOutputLimit));
    }

private:
    // The start time from /proc/<pid>/stat; empty when no such process runs (one that has
    // ended but is not yet reaped is a zombie, "Z").
    QByteArray startTime() const {
#ifdef Q_OS_LINUX
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
        if (!stat.open(QIODevice::ReadOnly))
            return {};
        const QByteArray line = stat.readAll();
        // The program's name, in parentheses, may itself hold blanks and parentheses.
        const QList<QByteArray> fields =
            line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
        if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X")
            return {};
        return fields[19];
#else
        return {};
#endif
    }

    qint64 pid_;
    QString outputFile_;
    QByteArray started_;
    bool ended_ = false;
};

class QtSeam final : public Seam {
    // A box as narrow as a short text ("Kein BMP") cuts its own title in the title bar.
    static void WideEnoughForTitle(QMessageBox& box) {
        auto* grid = qobject_cast<QGridLayout*>(box.layout());
        if (!grid)
            return;
        QFont titleFont = box.font();
        titleFont.setBold(true);
        // Room for the window's own buttons beside the title.
        const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }

    // A box of the wizard's own looks like the wizard's window, light whatever the desktop's
    // theme: a window takes the desktop's colours, not its parent's.
    static int Show(QMessageBox::Icon icon, QWidget* parent, const QString& text,
                    QMessageBox::StandardButtons buttons,
                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
        QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, parent);
        box.setPalette(lightPalette());
        if (defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(defaultButton);
        WideEnoughForTitle(box);
        return box.exec();
    }

public:
    // Every plain message of the wizard tells of something refused or failed.
    void showMessage(QWidget* parent, const QString& text) override {
        Show(QMessageBox::Warning, parent, text, QMessageBox::Ok);
    }
    bool ask(QWidget* parent, const QString& text) override {
        return Show(QMessageBox::Question, parent, text, QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::No) == QMessageBox::Yes;
    }
    void showError(QWidget* parent, const QString& text) override {
        Show(QMessageBox::Critical, parent, text, QMessageBox::Ok);
    }
    QString openPicture(QWidget* parent, const QString& filter) override {
        const auto dialog = NewPictureDialog(parent, filter);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return {};
        const QString chosen = dialog->selectedFiles().constFirst();
        RememberFolder(DialogUse::OpenPicture, chosen);
        return chosen;
    }
    QString saveFile(QWidget* parent, const QString& proposedName, const QString& filter) override {
        const auto dialog = NewSaveDialog(parent, proposedName, filter);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return {};
        return dialog->selectedFiles().constFirst();
    }
    void fileSaved(const QString& path) override {
        RememberFolder(DialogUse::SaveInstallation, path);
    }
    std::unique_ptr<ToolRun> startTool(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder) override {
        return StartToolProcess(program, arguments, workingFolder);
    }
    common::Result<std::unique_ptr<ProgramRun>> startProgram(const QString& program,
                                                             const QStringList& arguments,
                                                             const QString& workingFolder,
                                                             const QString& outputFile) override {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(workingFolder);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(outputFile);
        process.setProcessChannelMode(QProcess::MergedChannels);
        qint64 pid = 0;
        if (!process.startDetached(&pid)) {
            common::Failure failure(common::Problem::CannotStart);
            failure.path = program;
            failure.system = process.errorString();
            return failure;
        }
        return std::unique_ptr<ProgramRun>(std::make_unique<DetachedRun>(pid, outputFile));
    }
    QString bluetoothInstallDir() override {
#ifdef Q_OS_WIN
        QSettings key(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Widcomm\\Install"),
                      QSettings::NativeFormat);
#else
        // Linux has no registry: an INI file stands in for the key.
        QSettings key(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Widcomm"),
                      QStringLiteral("Install"));
#endif
        const QVariant value = key.value(QStringLiteral("INSTALLDIR"));
        return value.typeId() == QMetaType::QString ? value.toString() : QString();
    }
    QString findProgram(const QString& name) override {
        return QStandardPaths::findExecutable(name);
    }
    QString currentDesktop() override {
        return qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    }
    void popupMenu(QMenu* menu, const QPoint& at) override {
        menu->exec(at);
    }
    void showModal(QDialog* dialog) override {
        dialog->exec();
    }
};

QtSeam realSeam;
Seam* current = &realSeam;

} // namespace

std::unique_ptr<ToolRun> StartToolProcess(const QString& program, const QStringList& arguments,
                                          const QString& workingFolder) {
    return std::make_unique<ProcessRun>(program, arguments, workingFolder);
}

Seam& seam() {
    return *current;
}
Seam& platformSeam() {
    return realSeam;
}
void installSeam(Seam* replacement) {
    current = replacement ? replacement : &realSeam;
}

void reportUnexpected(QWidget* parent, const char* what) {
    seam().showError(parent, what && *what
                                 ? QString::fromUtf8(what)
                                 : QCoreApplication::translate("Pictor", "Unbekannter Fehler."));
}

} // namespace pictor
