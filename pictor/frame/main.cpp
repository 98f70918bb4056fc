/*
 * Starts the wizard and runs its event loop, or exits with 1 when start-up fails.
 */
#include "frame/Application.h"
#include "frame/Wizard.h"

#include <QDateTime>

int main(int argc, char** argv) {
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    pictor::AnswerHelpAndVersion(argc, argv);
    TPictorApplication app(argc, argv);
    TWizardMain window;
    // Pages read this pointer while they are constructed.
    WizardMain = &window;
    pictor::ReportStartupTime(window, started);
    if (!pictor::StartWizard(window))
        return 1;
    return app.exec();
}
