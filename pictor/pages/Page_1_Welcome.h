#pragma once
// Page 1, the welcome: the one way on is "New Icon  ", which leads to the program details.
#include "frame/WizardPage.h"

class QGroupBox;
class QPushButton;

class TPageWelcome : public TWizardPage {
    Q_OBJECT
public:
    explicit TPageWelcome(QWidget* pageArea);

    QGroupBox* GroupBox1 = nullptr;
    QPushButton* BtNeu = nullptr;
    QPushButton* BitBtn2 = nullptr; // "Project        ": offered, not yet available

    void BtNeuClick();

protected:
    void FormCreate();
    void FormShow() override;
};
