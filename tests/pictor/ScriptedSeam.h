#pragma once
// A seam for tests: records every message and dialog, and answers dialogs from queues.

#include "frame/Seam.h"

#include <QDialog>
#include <QMenu>
#include <QQueue>
#include <QStringList>

#include <functional>

struct ScriptedSeam : pictor::Seam {
    struct Start {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    QStringList messages;        // texts of plain message boxes, in order
    QStringList errors;          // texts of error boxes
    QStringList openFilters;     // filters the open-picture dialog was shown with
    QQueue<QString> openAnswers; // answers of the open-picture dialog; "" = cancel
    QStringList saveProposals;   // proposed names of the save dialog
    QStringList saveFilters;
    QQueue<QString> saveAnswers;                   // answers of the save dialog; "" = cancel
    QList<Start> starts;                           // programs started
    bool startsSucceed = true;                     // whether startProgram reports success
    bool reallyStart = false;                      // start the program for real as well
    QString installDir;                            // the Bluetooth stack's INSTALLDIR
    QList<QPoint> menuPositions;                   // where popup menus opened
    std::function<void(QMenu*)> onMenu;            // acts while the menu is "open"
    std::function<void(QDialog*)> onModal;         // acts while a dialog is "open"
    std::function<void(const QString&)> onMessage; // acts while a message box is "open"
    int modalCount = 0;

    ScriptedSeam() { pictor::installSeam(this); }
    ~ScriptedSeam() override { pictor::installSeam(nullptr); }

    void showMessage(QWidget*, const QString& text) override {
        messages << text;
        if (onMessage)
            onMessage(text);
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
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder) override;
    QString bluetoothInstallDir() override { return installDir; }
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

#include <QProcess>
inline bool ScriptedSeam::startProgram(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder) {
    starts << Start{program, arguments, workingFolder};
    if (reallyStart)
        return QProcess::startDetached(program, arguments, workingFolder);
    return startsSucceed;
}
