// The timer-driven build: each stage starts a tool or writes a script and waits for its file.
#include "Wizard.h"

void TWizardMain::BtBuildClick() {}
void TWizardMain::TiCreatedTimer() {}
bool TWizardMain::RunBmconv() {
    return false;
}
bool TWizardMain::RunGenaif() {
    return false;
}
bool TWizardMain::RunMakesis() {
    return false;
}
void TWizardMain::StopBuild() {}
