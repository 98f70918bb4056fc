#include "Page_3_Icon.h"

#include "frame/Wizard.h"

#include <QPushButton>

TPageIcon::TPageIcon(QWidget* pageArea) : TWizardPage(pageArea) {
    setObjectName(QStringLiteral("TPageIcon"));
}

void TPageIcon::FormShow() {
    EnterPage();
    SetButton(WizardMain->BtZur, true, true, true);
    SetButton(WizardMain->BtVor, true, false, true);
    WizardMain->BtClose->setEnabled(false);
    WizardMain->BtSend->setEnabled(false);
    WizardMain->BtBuild->setEnabled(false);
}
