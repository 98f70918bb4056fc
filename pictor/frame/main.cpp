#include "frame/About.h"
#include "frame/Wizard.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Series 60 Pictor"));
    TWizardMain window;
    WizardMain = &window;
    if (!window.FormCreate())
        return 0;
    TFrmAbout about(&window);
    FrmAbout = &about;
    window.show();
    return app.exec();
}
