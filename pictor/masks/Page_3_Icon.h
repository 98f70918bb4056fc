#pragma once
// Page 3: the user chooses the menu icon (42 x 29) and the program icon (44 x 44). Each choice is
// copied into the working folder as menui.bmp or progi.bmp, shown and checked; a copy that is no
// bitmap of the right size is refused and removed at once.

#include "frame/WizardPage.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPictureLabel;

class TPageIcon : public TWizardPage {
    Q_OBJECT
public:
    explicit TPageIcon(QWidget* pageArea);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EdMenuIcon = nullptr;
    QPushButton* BtDurchsuchenMenu = nullptr;
    QFrame* Panel1 = nullptr;
    TPictureLabel* ImMenu = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* EdProgIcon = nullptr;
    QPushButton* BtDurchsuchenProg = nullptr;
    QFrame* Panel2 = nullptr;
    TPictureLabel* ImProg = nullptr;

    void BtDurchsuchenMenuClick();
    void BtDurchsuchenProgClick();

protected:
    void FormShow() override;

private:
    // One icon's controls and rules.
    struct IconSlot {
        QLineEdit* edit;
        TPictureLabel* image;
        const char* workName;
        int width, height;
        TPictureLabel* other;
        int otherWidth;
    };
    IconSlot MenuSlot() const;
    IconSlot ProgSlot() const;
    void ChooseIcon(const IconSlot& slot);
    void Refuse(const IconSlot& slot, const QString& message);
};
