#pragma once
#include "frame/WizardPage.h"

class TPageIcon : public TWizardPage {
    Q_OBJECT
public:
    explicit TPageIcon(QWidget* pageArea);

protected:
    void FormShow() override;
};
