#pragma once
// A seam for tests: records every message and dialog, and answers dialogs from queues.

#include "frame/Seam.h"

#include <QDialog>
#include <QMap>
#include <QMenu>
#include <QQueue>
#include <QStringList>

#include <functional>
#include <memory>

struct ScriptedSeam : pictor::Seam {
    struct Start {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };
    // A scripted tool run: it runs until the test ends it.
    struct Run : pictor::ToolRun {
        bool isRunning = true;
        int code = 0;
        QString errors;
        bool killed = false;
        void end(int exitCode, const QString& errorOutput = {}) {
            isRunning = false;
            code = exitCode;
            errors = errorOutput;
        }
        bool running() override { return isRunning; }
        int exitCode() override { return code; }
        QString errorOutput() override { return errors; }
        void kill() override {
            if (isRunning)
                killed = true;
            end(-1);
        }
    };
    // A scripted detached program: it runs until the test ends it.
    struct Program : pictor::ProgramRun {
        bool isRunning = true;
        QString written;
        void end(const QString& output = {}) {
            isRunning = false;
            written = output;
        }
        bool running() override { return isRunning; }
        QString output() override { return written; }
    };
    struct ProgramHandle : pictor::ProgramRun {
        std::shared_ptr<Program> program;
        bool running() override { return program->running(); }
        QString output() override { return program->output(); }
    };
    // Keeps a scripted run reachable after the wizard let go of it.
    struct RunHandle : pictor::ToolRun {
        std::shared_ptr<Run> run;
        bool running() override { return run->running(); }
        int exitCode() override { return run->exitCode(); }
        QString errorOutput() override { return run->errorOutput(); }
        void kill() override { run->kill(); }
    };

    QStringList messages;        // texts of plain message boxes, in order
    QStringList errors;          // texts of error boxes
    QStringList openFilters;     // filters the open-picture dialog was shown with
    QQueue<QString> openAnswers; // answers of the open-picture dialog; "" = cancel
    QStringList saveProposals;   // proposed names of the save dialog
    QStringList saveFilters;
    QQueue<QString> saveAnswers;                   // answers of the save dialog; "" = cancel
    QStringList savedFiles;                        // files reported saved, whose folder counts
    QList<Start> starts;                           // programs and tools started
    QList<std::shared_ptr<Run>> runs;              // the scripted tool runs, in order
    std::function<void(Run&)> onTool;              // acts on a tool run as it starts
    QStringList questions;                         // texts of Yes/No questions
    QQueue<bool> askAnswers;                       // answers to them; none left = Yes
    bool startsSucceed = true;                     // whether startProgram reports success
    bool reallyStart = false;                      // start the program for real as well
    QString installDir;                            // the Bluetooth stack's INSTALLDIR
    QList<QPoint> menuPositions;                   // where popup menus opened
    std::function<void(QMenu*)> onMenu;            // acts while the menu is "open"
    std::function<void(QDialog*)> onModal;         // acts while a dialog is "open"
    std::function<void(const QString&)> onMessage; // acts while a message box is "open"
    int modalCount = 0;

    // Detached programs, and what the wizard looks up to find the Bluetooth send tool.
    QList<std::shared_ptr<Program>> programs; // the scripted detached programs, in order
    QStringList outputFiles;                  // where each program's output was to go
    QString desktop;                          // XDG_CURRENT_DESKTOP
    QMap<QString, QString> installed;         // programs on the search path: name, path
    bool realLookups = false; // the stack, the desktop and programs as the platform has them

    ScriptedSeam() { pictor::installSeam(this); }
    ~ScriptedSeam() override { pictor::installSeam(nullptr); }

    void showMessage(QWidget*, const QString& text) override {
        messages << text;
        if (onMessage)
            onMessage(text);
    }
    bool ask(QWidget*, const QString& text) override {
        questions << text;
        return askAnswers.isEmpty() || askAnswers.dequeue();
    }
    void showError(QWidget*, const QString& text) override { errors << text; }
    QString openPicture(QWidget*, const QString& filter) override {
        openFilters << filter;
        return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
    }
    QString saveFile(QWidget*, const QString& proposedName, const QString& filter) override {
        saveProposals << proposedName;
        saveFilters << filter;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    }
    void fileSaved(const QString& path) override { savedFiles << path; }
    common::Result<std::unique_ptr<pictor::ProgramRun>>
    startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                 const QString& outputFile) override {
        starts << Start{program, arguments, workingFolder};
        outputFiles << outputFile;
        if (reallyStart)
            return pictor::platformSeam().startProgram(program, arguments, workingFolder,
                                                       outputFile);
        if (!startsSucceed) {
            common::Failure failure(common::Problem::CannotStart);
            failure.path = program;
            failure.system = QStringLiteral("No such file or directory");
            return failure;
        }
        auto handle = std::make_unique<ProgramHandle>();
        handle->program = std::make_shared<Program>();
        programs << handle->program;
        return std::unique_ptr<pictor::ProgramRun>(std::move(handle));
    }
    // With reallyStart the tool runs for real; else a scripted run that runs until a test ends
    // it, or onTool does.
    std::unique_ptr<pictor::ToolRun> startTool(const QString& program, const QStringList& arguments,
                                               const QString& workingFolder) override {
        starts << Start{program, arguments, workingFolder};
        if (reallyStart)
            return pictor::StartToolProcess(program, arguments, workingFolder);
        auto handle = std::make_unique<RunHandle>();
        handle->run = std::make_shared<Run>();
        runs << handle->run;
        if (onTool)
            onTool(*handle->run);
        return handle;
    }
    QString bluetoothInstallDir() override {
        return realLookups ? pictor::platformSeam().bluetoothInstallDir() : installDir;
    }
    QString findProgram(const QString& name) override {
        return realLookups ? pictor::platformSeam().findProgram(name) : installed.value(name);
    }
    QString currentDesktop() override {
        return realLookups ? pictor::platformSeam().currentDesktop() : desktop;
    }
    void popupMenu(QMenu* menu, const QPoint& at) override {
        menuPositions << at;
        if (onMenu)
            onMenu(menu);
    }
    void showModal(QDialog* dialog) override {
        ++modalCount;
        if (onModal)
            onModal(dialog);
    }
};
