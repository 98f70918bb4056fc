#pragma once
#include "frame/WizardPage.h"

class TPageWelcome : public TWizardPage {
    Q_OBJECT
public:
    explicit TPageWelcome(QWidget* pageArea);

protected:
    void FormShow() override;
};
