/*
 * Carries out the window's dialog requests with Qt's own message boxes and file dialogs, and hands
 * documents to the desktop. The boxes and file dialogs block until the user answers, and a
 * cancelled file dialog is reported as an empty path. Opening a document is different: on Unix
 * other than macOS it starts xdg-open and returns at once, and the outcome arrives later through
 * signals. If the desktop has no program for the file, the viewer beside the editor is tried, and
 * only when that fails too does the caller's callback hear of it.
 */
#include "dialogs.h"

#include "failure.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <memory>

namespace {

// The box lives on the stack and exec() runs its own event loop, so the caller goes on only after
// the user has closed it.
void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString applicationTitle() {
    return QApplication::applicationName();
}

// Starts the viewer on its own, its output going nowhere, so that it may write as it likes and
// outlives the editor.
common::Failure startViewer(const QString& viewer, const QString& path) {
    QProcess process;
    process.setProgram(viewer);
    process.setArguments({path});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // An empty Failure stands for success; openDocument tests the result as a condition. Only a
    // failed start is seen here, not what the viewer does with the file afterwards.
    if (process.startDetached())
        return {};
    common::Failure failure(common::Problem::CannotStart);
    failure.path = viewer;
    failure.system = process.errorString();
    return failure;
}

// Serves both opening and saving; the mode decides whether the name must belong to an existing
// file.
QString fileName(QWidget* parent, QFileDialog::AcceptMode mode, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    dialog.setWindowTitle(request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(request.filter));
    // Qt appends this to a typed name that has no suffix: with "aif", "icon" comes back as
    // "icon.aif".
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposed.isEmpty()) {
        // Splits the proposal in two: "/tmp/a.aif" opens the dialog in /tmp with a.aif as the
        // offered name. The folder is set first because selectFile() takes the bare name within
        // it.
        const QFileInfo proposed(request.proposed);
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// xdg-open's documented exit codes, for when it says nothing itself.
QString xdgOpenFailure(int code) {
    switch (code) {
    case 2:
        return QCoreApplication::translate("VellumDialogs", "The file does not exist.");
    case 3:
        return QCoreApplication::translate("VellumDialogs",
                                           "No program is available to open this kind of file.");
    case 4:
        return QCoreApplication::translate("VellumDialogs",
                                           "The program that opens this kind of file failed.");
    default:
        return QCoreApplication::translate("VellumDialogs",
                                           "The desktop could not open the file (error %1).")
            .arg(code);
    }
}

} // namespace

// Reads the pieces in pairs of name and patterns, and a last piece without a partner is dropped.
// "Images|*.bmp;*.png" gives the one filter "Images (*.bmp *.png)", as Qt separates patterns by
// spaces.
QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // For Qt "*.*" matches only names that contain a dot, so files without a suffix would be
        // missing from the list.
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return filters;
}

// The application object must exist before this runs, because the program's folder is asked of it.
QtVellumDialogs::QtVellumDialogs()
    : fallbackViewer(QCoreApplication::applicationDirPath() + QStringLiteral("/mbmview")) {}

void QtVellumDialogs::warning(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::Warning, QCoreApplication::translate("VellumDialogs", "Warning"),
            text);
}

void QtVellumDialogs::message(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::NoIcon, applicationTitle(), text);
}

void QtVellumDialogs::error(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::Critical, applicationTitle(), text);
}

VellumDialogs::Answer QtVellumDialogs::askToSave(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, applicationTitle(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    // Escape and the window's close button count as Cancel, so dismissing the question can neither
    // discard nor save.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return Answer::Cancel;
    }
}

QString QtVellumDialogs::openFileName(QWidget* parent, const FileDialogRequest& request) {
    return fileName(parent, QFileDialog::AcceptOpen, request);
}

QString QtVellumDialogs::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    return fileName(parent, QFileDialog::AcceptSave, request);
}

int QtVellumDialogs::execModal(QDialog& dialog) {
    return dialog.exec();
}

void QtVellumDialogs::openDocument(QWidget*, const QString& path,
                                   std::function<void(const QString&)> failed) {
    // Copied, as are path and failed in the lambda, because the callbacks below can run long after
    // this call has returned.
    const QString viewer = fallbackViewer;
    // Where the desktop knows no program for the file, the viewer beside the editor shows it.
    const auto fallBack = [viewer, path, failed](const QString& why) {
        if (!QFileInfo(viewer).isExecutable())
            failed(why);
        else if (const common::Failure failure = startViewer(viewer, path))
            failed(QCoreApplication::translate("VellumDialogs", "%1 cannot be started: %2")
                       .arg(QDir::toNativeSeparators(failure.path), failure.system));
    };
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open is asked directly, with the path as its one argument, because it reports why it
    // failed; QDesktopServices only says that it could start it. The program it starts inherits
    // its output, so that goes to a file rather than a pipe: a pipe that the editor closes once
    // xdg-open has ended would end that program at its first message.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // The unique_ptr removes the log if xdg-open is missing or the file cannot be opened; the code
    // then goes on to QDesktopServices.
    auto log = std::make_unique<QTemporaryFile>();
    if (!xdgOpen.isEmpty() && log->open()) {
        // Has no parent, so it outlives this call and deletes itself in one of the two handlers
        // below.
        auto* process = new QProcess;
        // The log now belongs to the process object and is removed from disk with it, so it is
        // still there when the finished handler reads it. The unique_ptr must then release it, or
        // it would be deleted at the end of this block.
        log->setParent(process);
        const QString logPath = log.release()->fileName();
        process->setProgram(xdgOpen);
        process->setArguments({path});
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(logPath);
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failed](QProcess::ProcessError error) {
                             // Only a failed start goes without a finished signal. After other
                             // errors, such as a crash, the finished handler cleans up, so
                             // handling them here too would do it twice.
                             if (error != QProcess::FailedToStart)
                                 return;
                             failed(process->errorString());
                             process->deleteLater();
                         });
        QObject::connect(
            process, &QProcess::finished, process,
            [process, logPath, fallBack, failed](int code, QProcess::ExitStatus status) {
                process->deleteLater();
                if (status != QProcess::NormalExit || code == 0)
                    return;
                // xdg-open ends with its verdict, after the complaints of the tools it tried.
                QFile file(logPath);
                // At most 64 KiB are read, however much the started program has written. An
                // unreadable log counts as an empty one.
                const QStringList lines = file.open(QIODevice::ReadOnly)
                                              ? QString::fromLocal8Bit(file.read(64 * 1024))
                                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                              : QStringList();
                const QString text = lines.isEmpty() ? QString() : lines.last().trimmed();
                const QString why = text.isEmpty() ? xdgOpenFailure(code) : text;
                // Code 3 means that no program was found, the one case where the viewer can help.
                // Other codes go straight to the caller.
                if (code == 3)
                    fallBack(why);
                else
                    failed(why);
            });
        // Started only after both handlers are connected, so that an immediate failure is not
        // missed.
        process->start();
        return;
    }
#endif
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        fallBack(QCoreApplication::translate("VellumDialogs",
                                             "No program is available to open this kind of file."));
}
