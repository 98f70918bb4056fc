#include "Page_1_Welcome.h"

#include "frame/Wizard.h"

#include <QPushButton>

TPageWelcome::TPageWelcome(QWidget* pageArea) : TWizardPage(pageArea) {
    setObjectName(QStringLiteral("TPageWelcome"));
}

void TPageWelcome::FormShow() {
    EnterPage();
    SetButton(WizardMain->BtZur, true, false, true);
    SetButton(WizardMain->BtClose, true, true, true);
    WizardMain->BtVor->setEnabled(false);
    WizardMain->BtBuild->setEnabled(false);
    WizardMain->BtSend->setEnabled(false);
}
