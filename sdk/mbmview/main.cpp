/*
 * Starts the viewer: the application object comes first, then the translations, the command line
 * and last the window. A run that only prints text gets a plain QCoreApplication, which needs no
 * display; a window needs the full QApplication.
 */
#include "commandline.h"
#include "mbmwindow.h"
#include "translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <memory>

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (commandline::asksOnlyForText(argc, argv))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mbmview"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MBMVIEW_VERSION));
    // Wayland desktops match the window with its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("mbmview"));
    // Must come before the parser is filled, since each translate() call below looks its text up
    // at once.
    translations::install(QStringLiteral("mbmview"), translations::userLocale());

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Shows the bitmaps of a Symbian MBM file, or the icons and masks of an AIF "
                "file, enlarged, each icon also drawn through its mask."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("main", "An MBM or AIF file to show."),
                                 QStringLiteral("[file.mbm|file.aif]"));
    // Ends the program itself after --help, --version or an unknown option, so the window is never
    // reached then.
    parser.process(*app);

    MbmWindow window;
    // Its dialogs and message boxes carry the window's icon too.
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    const QStringList files = parser.positionalArguments();
    // Only the first file is opened, and a failure leaves the empty window running.
    if (!files.isEmpty())
        window.openFile(QFileInfo(files.first()).absoluteFilePath());
    return QApplication::exec();
}
