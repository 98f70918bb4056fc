#include "Page_2_New.h"

#include "frame/Wizard.h"

#include <QPushButton>

TPageNew::TPageNew(QWidget* pageArea) : TWizardPage(pageArea) {
    setObjectName(QStringLiteral("TPageNew"));
}

void TPageNew::FormShow() {
    EnterPage();
    SetButton(WizardMain->BtZur, true, true, true);
    SetButton(WizardMain->BtVor, true, false, true);
    WizardMain->BtBuild->setEnabled(false);
    WizardMain->BtSend->setEnabled(false);
    WizardMain->BtClose->setEnabled(false);
}
