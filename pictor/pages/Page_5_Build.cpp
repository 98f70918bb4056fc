#include "Page_5_Build.h"

#include "frame/Wizard.h"

#include <QPushButton>

TPageBuild::TPageBuild(QWidget* pageArea) : TWizardPage(pageArea) {
    setObjectName(QStringLiteral("TPageBuild"));
}

void TPageBuild::FormShow() {
    EnterPage();
    SetButton(WizardMain->BtZur, true, true, true);
    SetButton(WizardMain->BtBuild, true, true, true);
    WizardMain->BtClose->setEnabled(false);
    WizardMain->BtSend->setEnabled(false);
    WizardMain->BtVor->setEnabled(false);
}
