#pragma once

#include "dialogs.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

// The dialog seam for tests: answers come from a script, and everything shown is recorded.
class ScriptedDialogs : public VellumDialogs {
public:
    struct Shown {
        QString kind; // "warning", "message", "error", "open", "save", "ask"
        QString text; // the message, or the file dialog's filter
    };

    QList<Shown> shown;
    QStringList proposed;    // the file each file dialog proposed, in order
    QStringList openAnswers; // one per open dialog; an empty text cancels
    QStringList saveAnswers;
    QList<Answer> askAnswers; // one per "save the changes?"; none left cancels
    std::function<int(QDialog&)> modal = [](QDialog&) { return int(QDialog::Rejected); };
    QString documentFailure; // what the desktop reports, or empty for success
    QStringList documentsOpened;

    void warning(QWidget*, const QString& text) override { shown.append({"warning", text}); }
    void message(QWidget*, const QString& text) override { shown.append({"message", text}); }
    void error(QWidget*, const QString& text) override { shown.append({"error", text}); }
    QString openFileName(QWidget*, const FileDialogRequest& request) override {
        shown.append({"open", request.filter});
        proposed.append(request.proposed);
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(QWidget*, const FileDialogRequest& request) override {
        shown.append({"save", request.filter});
        proposed.append(request.proposed);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    Answer askToSave(QWidget*, const QString& text) override {
        shown.append({"ask", text});
        return askAnswers.isEmpty() ? Answer::Cancel : askAnswers.takeFirst();
    }
    int execModal(QDialog& dialog) override { return modal(dialog); }
    void openDocument(QWidget*, const QString& path,
                      std::function<void(const QString&)> failed) override {
        documentsOpened.append(path);
        if (!documentFailure.isEmpty())
            failed(documentFailure);
    }

    QStringList kinds() const {
        QStringList list;
        for (const Shown& s : shown)
            list.append(s.kind);
        return list;
    }
};
