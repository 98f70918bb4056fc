#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// A file dialog as the window asks for it. The filter is written "Name|*.ext|Name|*.*".
struct FileDialogRequest {
    QString title;
    QString filter;
    QString defaultSuffix;
    QString proposed; // a file whose folder the dialog opens in and whose name it offers
};

// Every message box, file dialog, modal form and shell request of Vellum passes through here:
// Qt's dialogs in the program, scripted answers and a record of what was shown in tests.
class VellumDialogs {
public:
    virtual ~VellumDialogs() = default;

    // A refusal the user must read: a warning sign and one OK button.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // A plain message box with one OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The application's error box, for I/O failures and unexpected errors in handlers.
    virtual void error(QWidget* parent, const QString& text) = 0;

    // The chosen path, or an empty text when the user cancels.
    virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // Asks before it replaces an existing file.
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;

    // The answers to "save the changes first?".
    enum class Answer { Save, Discard, Cancel };
    virtual Answer askToSave(QWidget* parent, const QString& text) = 0;

    // Shows a form modally and returns its QDialog result.
    virtual int execModal(QDialog& dialog) = 0;

    // Hands an existing file to the desktop's open action, or to mbmview beside the editor where
    // the desktop has no program for it. A failure may be known only later; `failed` then
    // receives the system's text for it.
    virtual void openDocument(QWidget* parent, const QString& path,
                              std::function<void(const QString&)> failed) = 0;
};

// The seam as the program uses it.
class QtVellumDialogs : public VellumDialogs {
public:
    QtVellumDialogs();

    // The viewer started where the desktop has no program for MBM files.
    QString fallbackViewer;

    void warning(QWidget* parent, const QString& text) override;
    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    Answer askToSave(QWidget* parent, const QString& text) override;
    int execModal(QDialog& dialog) override;
    void openDocument(QWidget* parent, const QString& path,
                      std::function<void(const QString&)> failed) override;
};

// "AIF files|*.aif|All files|*.*" as Qt name filters: "AIF files (*.aif)", "All files (*)".
QStringList qtNameFilters(const QString& filter);
