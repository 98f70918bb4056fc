#pragma once
// Every dialog, message box and platform call of the wizard passes through this seam, so that
// tests can answer them and read what was shown.

#include "failure.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class QDialog;
class QMenu;
class QWidget;

namespace pictor {

// A tool the build started, followed by the build's ticks; it never blocks.
class ToolRun {
public:
    virtual ~ToolRun();
    // False once the tool has ended or could not be started at all.
    virtual bool running() = 0;
    // Once ended: the tool's exit code; -1 when it crashed or could not be started.
    virtual int exitCode() = 0;
    // What the tool wrote to its error output, or the system's reason why it could not start.
    virtual QString errorOutput() = 0;
    // Ends the tool if it still runs, and waits for its end.
    virtual void kill() = 0;
};

// A program started detached: it runs on when the wizard ends, and the wizard only looks whether
// it still runs and what it wrote.
class ProgramRun {
public:
    virtual ~ProgramRun();
    virtual bool running() = 0;
    // The last few kilobytes of what it wrote to its output and error output, taken together.
    virtual QString output() = 0;
};

class Seam {
public:
    virtual ~Seam();

    // A plain message box with an OK button and the application's title; returns when confirmed.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // A question with Yes and No, No as the default; true for Yes.
    virtual bool ask(QWidget* parent, const QString& text) = 0;
    // The application's standard error box, for errors nobody expected.
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // The open-picture dialog; an empty text means the user cancelled.
    virtual QString openPicture(QWidget* parent, const QString& filter) = 0;
    // The save dialog, which asks before it replaces a file; an empty text means cancelled.
    virtual QString saveFile(QWidget* parent, const QString& proposedName,
                             const QString& filter) = 0;
    // A file chosen in the save dialog was saved: the next dialog starts in its folder. A save
    // that failed leaves the folder used before.
    virtual void fileSaved(const QString& path) = 0;
    // Starts one of the build's tools: hidden, without a shell, with an argument list and a
    // working folder. Never null; a tool that cannot start is a run that has already ended.
    virtual std::unique_ptr<ToolRun> startTool(const QString& program, const QStringList& arguments,
                                               const QString& workingFolder) = 0;
    // Starts a program detached, without a shell and without waiting for it; its output and
    // error output both go to `outputFile`. When it cannot start, a CannotStart failure of the
    // program, the system's reason in its `system`.
    virtual common::Result<std::unique_ptr<ProgramRun>> startProgram(const QString& program,
                                                                     const QStringList& arguments,
                                                                     const QString& workingFolder,
                                                                     const QString& outputFile) = 0;
    // The Bluetooth stack's INSTALLDIR as stored, or empty when there is none.
    virtual QString bluetoothInstallDir() = 0;
    // The full path of a program on the search path (PATH), or empty when there is none.
    virtual QString findProgram(const QString& name) = 0;
    // The running desktop's names as XDG_CURRENT_DESKTOP gives them, or empty.
    virtual QString currentDesktop() = 0;
    // Shows a popup menu at a screen position and returns when it closes.
    virtual void popupMenu(QMenu* menu, const QPoint& at) = 0;
    // Shows a dialog modally and returns when it closes.
    virtual void showModal(QDialog* dialog) = 0;
};

// The real start of a tool as a hidden child process; the Qt seam's startTool.
std::unique_ptr<ToolRun> StartToolProcess(const QString& program, const QStringList& arguments,
                                          const QString& workingFolder);

// The seam in use; the real Qt one unless a test installed another.
Seam& seam();
// The real Qt seam, whatever is installed: tests reach the real platform through it.
Seam& platformSeam();
// Installs a seam (not owned); nullptr goes back to the real one.
void installSeam(Seam* replacement);

// Runs a handler body; an exception escaping it ends in the error box and the program goes on.
template <class F> void guarded(QWidget* parent, F&& body);
void reportUnexpected(QWidget* parent, const char* what);

} // namespace pictor

#include <exception>
template <class F> void pictor::guarded(QWidget* parent, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        reportUnexpected(parent, e.what());
    } catch (...) {
        reportUnexpected(parent, nullptr);
    }
}
