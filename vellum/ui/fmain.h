#pragma once

#include "aifformat.h"
#include "iconsfile.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;
class QToolButton;
class TFormAdd;
class VellumDialogs;

// The editor's one window. Its controls are the whole model: Open fills them, the list buttons
// edit the captions, Save as builds a new AIF file from them and the named icons file.
class TFormMain : public QWidget {
    Q_OBJECT

public:
    // `commandLineFile` is the program's first argument, opened at the first activation.
    TFormMain(VellumDialogs& dialogs, const QString& commandLineFile, QWidget* parent = nullptr);

    QWidget* Panel1;
    QToolBar* ToolBar1;
    QToolButton* ToolButton1;
    QToolButton* ToolButton2;
    QWidget* Panel2;
    QWidget* Panel3;
    QLineEdit* Edit1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton1;
    QWidget* Panel4;
    QListWidget* ListBox1;
    QWidget* Panel6;
    QLabel* Label1;
    QLineEdit* Edit2;
    QLabel* Label2;
    QLineEdit* Edit3;
    QLabel* Label4; // the AIF ID as the phone names it
    QLabel* Label5; // the App ID likewise
    QLabel* Label3;
    QLineEdit* Edit4;
    QToolBar* ToolBar3;
    QToolButton* ToolButton7;
    QToolButton* ToolButton8;
    QToolButton* ToolButton9;
    QToolButton* ToolButton10;
    QToolButton* ToolButton11;
    QWidget* Panel5;
    QPlainTextEdit* Memo1;
    QStatusBar* StatusBar1;
    QLabel* StatusPanel; // the status bar's one panel
    TFormAdd* FormAdd;

    void OpenAIF(const QString& path);
    void ShellOpenFile(const QString& path);

    void ToolButton1Click();
    void ToolButton2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton9Click();
    void ToolButton10Click();
    void ToolButton11Click();
    void FormActivate();

    // The captions with their language codes, in list order.
    QList<vellum::Caption> captions() const;
    // Where Open puts the icons it takes out of an AIF file: this editor's own file.
    QString extractionPath() const;
    // True while the window shows edits that were not saved.
    bool isModified() const;
    // Save as: true once the file is written.
    bool Save();

    // Where the frame of the window first stands on a screen with this free area, around a window
    // of the editor that `editor` counts among those running (1 for the first).
    static QPoint firstPlace(const QRect& area, const QMargins& frame, int editor);

    // "0x10003A38" for the byte-order text "383A0010", the UID as the phone names it.
    static QString uidHint(const QString& text);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What counts as the user's work; compared with what was last opened or saved.
    struct Contents {
        QString uid2, uid3, mime, icons;
        QList<vellum::Caption> captions;
        bool operator==(const Contents&) const = default;
    };
    Contents contents() const;
    // Asks to save unsaved edits; false when the user keeps the window as it is.
    bool keepOrSaveEdits(const QString& question);
    // The language for a caption through the dialog, refusing one that `row` does not hold.
    bool askCaption(int row, std::uint16_t proposed);
    void updateUidHints();
    void spellUidInFileOrder(QLineEdit* field);
    void placeInFrame();
    void addCaption(const vellum::Caption& caption);

    template <typename Handler> void guarded(Handler handler);
    void connectClick(QToolButton* button, void (TFormMain::*handler)());
    int selectedRow() const;
    void exchangeRows(int first, int second);
    std::uint16_t unusedLanguage() const;

    VellumDialogs& m_dialogs;
    QString m_commandLineFile;
    bool m_activatedOnce = false;
    bool m_placedInFrame = false;
    ExtractedIconsFile m_icons;
    Contents m_saved;
    QString m_openedFile;
    // The capability block of the file opened last; none before any file was opened.
    std::optional<QByteArray> m_capabilities;
    // Why the icons of the last file opened could not be taken out, if they could not.
    QString m_extractionFailure;
};
