#pragma once
// Page 2: the application whose icons are replaced: its UID, program folder and caption, typed
// or picked from the known applications (nine built in, more from extrauids.txt beside the
// program and in the user's configuration folder). Every change is checked at once; refused
// characters are removed with a hint.

#include "frame/WizardPage.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimer;

class TPageNew : public TWizardPage {
    Q_OBJECT
public:
    explicit TPageNew(QWidget* pageArea);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EdUIN = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EdDir = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* EdName = nullptr;
    QLabel* Label4 = nullptr;
    QTableWidget* ListView = nullptr; // columns: name, program folder, UID text with "0x"
    QWidget* PanHinweis = nullptr;
    QLabel* LbHinweis = nullptr;
    QStringList MemWork; // the lines of extrauids.txt while they are read
    QTimer* TiHinweis = nullptr;

    void EdUINClick();
    void EdUINChange(QLineEdit* Sender);
    void ListViewSelectItem(int Row, bool Selected);
    void TiHinweisTimer();

    // Adds a row at its place in the name order; false when the row cannot be shown.
    bool AddRow(const QString& name, const QString& folder, const QString& uid);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Return the text with the refused characters removed, "%" in front when any was refused.
    QString FilterNameChars(const QString& text);
    QString FilterHexChars(const QString& text);
    void ShowHint(const QString& message);
    // The list beside the program, then the user's own; a missing list is no error.
    void ReadExtraUids();
    void ReadExtraUids(const QString& path);
    // The whole text of the list cell at a point of its viewport when the cell shows it cut.
    QString ElidedCellText(const QPoint& at) const;
    void StoreSharedValues(bool evenEmpty);
    // A UID of more than eight digits: leading zeros go first; then a paste that replaced the
    // whole box keeps its first eight digits, and any other edit is refused.
    void FitUidToEightDigits();
    // Sets the UID box as a whole, as choosing a row does: no digit of the box is kept.
    void SetUidText(const QString& text);
    void RememberUidCaret();
    void RestoreUid();

    // The UID box as it stood before the edit being handled: its text, caret and selection.
    QString uidBefore_;
    int uidCursor_ = 0;
    int uidSelectionStart_ = -1;
    int uidSelectionLength_ = 0;
};
