#pragma once
// Page 4: a transparency mask for each icon, kept from an earlier visit or made from the icon's
// top-left colour, with samples whose transparent pixels cycle through four colours. The user
// may replace either mask with a picture of their own, which is made black and white.

#include "failure.h"
#include "frame/WizardPage.h"

#include <QColor>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TPictureLabel;

class TPageMask : public TWizardPage {
    Q_OBJECT
public:
    explicit TPageMask(QWidget* pageArea);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EdMenuIcon = nullptr;
    QPushButton* BtDurchsuchenMenu = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* PanMenuIcon = nullptr;
    TPictureLabel* ImMenuBack = nullptr;
    TPictureLabel* ImMenu = nullptr;
    QFrame* Panel3 = nullptr;
    TPictureLabel* ImMenuMask = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* EdProgIcon = nullptr;
    QPushButton* BtDurchsuchenProg = nullptr;
    QLabel* Label3 = nullptr;
    QFrame* PanProgIcon = nullptr;
    TPictureLabel* ImProgBack = nullptr;
    TPictureLabel* ImProg = nullptr;
    QFrame* Panel4 = nullptr;
    TPictureLabel* ImProgMask = nullptr;
    QTimer* TiTrans = nullptr;

    // The samples' background colour.
    QColor SampleColor{0, 255, 0};

    void TiTransTimer();
    void BtDurchsuchenMenuClick();
    void BtDurchsuchenProgClick();

protected:
    void FormShow() override;

private:
    // One icon's controls and files.
    struct MaskSlot {
        TPictureLabel* mask;
        QLineEdit* edit;
        const char* maskName;
        int width, height;
        const char* iconName;
        TPictureLabel* sample;
        const char* previewName;
        bool menu; // the menu icon's slot; the other one is the program icon's
    };
    MaskSlot MenuSlot() const;
    MaskSlot ProgSlot() const;
    // The kept mask, or a new one made and saved; the failure of a save.
    common::Failure ProvideMask(const MaskSlot& slot);
    // The mask is shown with its required size and its file is there for the build.
    bool MaskInPlace(const MaskSlot& slot) const;
    // Writes the sample as the preview file; the failure of the save.
    common::Failure SavePreview(const MaskSlot& slot);
    // Repaints a sample from its icon file; false when that file cannot be read.
    bool RepaintSample(const MaskSlot& slot);
    void ChooseMask(const MaskSlot& slot);
    void Refuse(const MaskSlot& slot, const QString& message);
};
