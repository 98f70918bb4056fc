#include "Page_4_Mask.h"

#include "frame/Wizard.h"

#include <QPushButton>

TPageMask::TPageMask(QWidget* pageArea) : TWizardPage(pageArea) {
    setObjectName(QStringLiteral("TPageMask"));
}

void TPageMask::FormShow() {
    EnterPage();
    SetButton(WizardMain->BtZur, true, true, true);
    SetButton(WizardMain->BtVor, true, true, true);
    WizardMain->BtClose->setEnabled(false);
    WizardMain->BtSend->setEnabled(false);
    WizardMain->BtBuild->setEnabled(false);
}
