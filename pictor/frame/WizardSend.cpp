// Sending the installation file by Bluetooth: finding the stack's send tool, starting it detached
// with a copy of the file, and keeping that copy for as long as the tool may read it.
#include "Wizard.h"

#include "Seam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

// A send tool is watched this many ticks of TiSend (5 seconds): one that ends within them
// having written something has failed; later it is the tool's own window that speaks.
constexpr int kSendWatchTicks = 20;

// Where the send tool's output and error output go, in the working folder.
const char* const kSendOutput = "sendtool.log";

// The last line the tool wrote: the one that says why it gave up.
QString lastLine(const QString& output) {
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString text = line->trimmed();
        if (!text.isEmpty())
            return TWizardMain::ToolLine(text);
    }
    return {};
}

} // namespace

void TWizardMain::FindBluetoothStack() {
    SendToolDir.clear();
    SendTool = {};
    try {
        SendToolDir = pictor::seam().bluetoothInstallDir();
    } catch (...) {
        SendToolDir.clear();
    }
    // Only a trailing separator goes: a folder stored without one is used as it stands.
    if (SendToolDir.endsWith(QLatin1Char('\\')) || SendToolDir.endsWith(QLatin1Char('/')))
        SendToolDir.chop(1);
    if (!SendToolDir.isEmpty()) {
        SendTool = pictor::WidcommSendTool(SendToolDir);
        return;
    }
    // Without the Widcomm stack, the desktop's own send tool stands for the stack.
    try {
        SendTool =
            pictor::DesktopSendTool(pictor::seam().currentDesktop(), [](const QString& name) {
                return pictor::seam().findProgram(name);
            });
    } catch (...) {
        SendTool = {};
    }
    if (SendTool.found())
        SendToolDir = QFileInfo(SendTool.program).absolutePath();
}

bool TWizardMain::SendRunning() {
    return sendRun_ && sendRun_->running();
}

common::Failure TWizardMain::StartSend(const QString& copy) {
    TiSend->stop();
    sendRun_.reset();
    common::Result<std::unique_ptr<pictor::ProgramRun>> run = pictor::seam().startProgram(
        SendTool.program, SendTool.arguments(QDir::toNativeSeparators(copy)), QString(),
        WorkFile(QLatin1String(kSendOutput)));
    if (!run)
        return run.failure();
    sendRun_ = std::move(*run);
    sendCopy_ = copy;
    leaveWhileSending_ = false;
    if (SisUnsaved) {
        SisUnsaved = false;
        SisKeptBySend = true;
    }
    sendTicks_ = 0;
    TiSend->start();
    return {};
}

void TWizardMain::SendWatchTick() {
    // A tick that was already on its way when the watch ended finds nothing to do.
    if (!TiSend->isActive())
        return;
    if (!sendRun_) {
        TiSend->stop();
        return;
    }
    if (sendRun_->running()) {
        if (++sendTicks_ >= kSendWatchTicks)
            TiSend->stop();
        return;
    }
    TiSend->stop();
    const QString said = lastLine(sendRun_->output());
    if (said.isEmpty())
        return;
    // It has not sent the file: leaving asks about it again.
    if (SisKeptBySend) {
        SisKeptBySend = false;
        SisUnsaved = true;
    }
    pictor::seam().showMessage(
        this, QCoreApplication::translate(
                  "Pictor", "Das Bluetooth-Sendeprogramm %1 wurde gleich wieder beendet und "
                            "meldet:\n%2")
                  .arg(SendTool.name(), said));
}

bool TWizardMain::ConfirmLeavingSend() {
    if (leaveWhileSending_ || !SendRunning())
        return true;
    if (!pictor::seam().ask(
            this, QCoreApplication::translate(
                      "Pictor", "Das Bluetooth-Sendeprogramm %1 läuft noch.\n\nTrotzdem beenden? "
                                "Es kann weitersenden: Seine Kopie der Installationsdatei bleibt "
                                "dafür im Arbeitsordner.")
                      .arg(SendTool.name())))
        return false;
    leaveWhileSending_ = true;
    return true;
}

void TWizardMain::RemoveWorkFolder() {
    if (!SendRunning()) {
        RemoveFolder(WorkDir);
        return;
    }
    // The folder stays for the copy; the next run uses it as it finds it, and removes it.
    const QStringList kept = {QFileInfo(sendCopy_).fileName(), QLatin1String(kSendOutput)};
    const QFileInfoList entries = QDir(WorkDir).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (kept.contains(entry.fileName()))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}
