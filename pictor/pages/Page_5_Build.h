#pragma once
#include "frame/WizardPage.h"

class TPageBuild : public TWizardPage {
    Q_OBJECT
public:
    explicit TPageBuild(QWidget* pageArea);

protected:
    void FormShow() override;
};
