#include "commandline.h"
#include "dialogs.h"
#include "fmain.h"
#include "translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

#include <memory>

int main(int argc, char* argv[]) {
    std::unique_ptr<QCoreApplication> app;
    if (commandline::asksOnlyForText(argc, argv))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    // No display name: Qt would append it to every window title, "Edit text" included.
    QCoreApplication::setApplicationName(QStringLiteral("Vellum"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLUM_VERSION));
    // Wayland desktops match the window with its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("vellum"));
    translations::install(QStringLiteral("vellum"), translations::userLocale());

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Vellum, the AIF editor for Symbian OS 6.1 application icons and captions."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("main", "An AIF file to open."),
                                 QStringLiteral("[file.aif]"));
    parser.process(*app);

    QtVellumDialogs dialogs;
    TFormMain window(dialogs, parser.positionalArguments().value(0));
    // Its dialogs and message boxes carry the window's icon too.
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
