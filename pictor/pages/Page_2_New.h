#pragma once
#include "frame/WizardPage.h"

class TPageNew : public TWizardPage {
    Q_OBJECT
public:
    explicit TPageNew(QWidget* pageArea);

protected:
    void FormShow() override;
};
