#include "dialogs.h"
#include "fmain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellum"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vellum"));

    QtVellumDialogs dialogs;
    TFormMain window(dialogs, QApplication::arguments().value(1));
    window.show();
    return app.exec();
}
