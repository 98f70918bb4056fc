#include "dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.exec();
}

QString fileName(QWidget* parent, QFileDialog::AcceptMode mode, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    dialog.setWindowTitle(request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// xdg-open's documented exit codes, for when it says nothing itself.
QString xdgOpenFailure(int code) {
    switch (code) {
    case 2:
        return QStringLiteral("The file does not exist.");
    case 3:
        return QStringLiteral("No program is available to open this kind of file.");
    case 4:
        return QStringLiteral("The program that opens this kind of file failed.");
    default:
        return QStringLiteral("The desktop could not open the file (error %1).").arg(code);
    }
}

} // namespace

QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return filters;
}

void QtVellumDialogs::warning(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::Warning, text);
}

void QtVellumDialogs::message(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::NoIcon, text);
}

void QtVellumDialogs::error(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::Critical, text);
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
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open is asked directly, with the path as its one argument, because it reports
    // why it failed; QDesktopServices only says that it could start it.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        auto* process = new QProcess;
        process->setProgram(xdgOpen);
        process->setArguments({path});
        process->setStandardOutputFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failed](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             failed(process->errorString());
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed](int code, QProcess::ExitStatus status) {
                             if (status == QProcess::NormalExit && code != 0) {
                                 // xdg-open ends with its verdict, after the complaints of the
                                 // tools it tried.
                                 const QStringList lines =
                                     QString::fromLocal8Bit(process->readAllStandardError())
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                                 const QString text =
                                     lines.isEmpty() ? QString() : lines.last().trimmed();
                                 failed(text.isEmpty() ? xdgOpenFailure(code) : text);
                             }
                             process->deleteLater();
                         });
        process->start();
        return;
    }
#endif
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        failed(QStringLiteral("No program is available to open this kind of file."));
}
