#pragma once
#include "frame/WizardPage.h"

class TPageMask : public TWizardPage {
    Q_OBJECT
public:
    explicit TPageMask(QWidget* pageArea);

protected:
    void FormShow() override;
};
