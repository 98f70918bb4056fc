#include "dialogs.h"
#include "fmain.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // No display name: Qt would append it to every window title, "Edit text" included.
    QApplication::setApplicationName(QStringLiteral("Vellum"));
    QApplication::setApplicationVersion(QStringLiteral(VELLUM_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vellum, the AIF editor for Symbian OS 6.1 "
                                                    "application icons and captions."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("An AIF file to open."),
                                 QStringLiteral("[file.aif]"));
    parser.process(app);

    QtVellumDialogs dialogs;
    TFormMain window(dialogs, parser.positionalArguments().value(0));
    window.show();
    return app.exec();
}
