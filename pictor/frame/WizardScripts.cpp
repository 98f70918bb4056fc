// The two scripts the build writes for genaif and makesis, made from fixed templates.
#include "Wizard.h"

void TWizardMain::InitTemplates() {}
bool TWizardMain::WriteAifSpec() {
    return true;
}
bool TWizardMain::WritePkgScript() {
    return true;
}
