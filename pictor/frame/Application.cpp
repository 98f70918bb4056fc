#include "Application.h"

#include "About.h"
#include "Art.h"
#include "Seam.h"
#include "Wizard.h"
#include "translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <exception>

TPictorApplication::TPictorApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationDisplayName(QStringLiteral("Series 60 Pictor"));
    setApplicationVersion(QStringLiteral(PICTOR_VERSION));
    // Wayland desktops match the window with its desktop entry by this name.
    setDesktopFileName(QStringLiteral("pictor"));
    pictor::LoadTranslations(translations::userLocale());
    setWindowIcon(pictor::applicationIcon());
    setFont(pictor::wizardFont());
}

bool TPictorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        pictor::reportUnexpected(activeWindow(), e.what());
    } catch (...) {
        pictor::reportUnexpected(activeWindow(), nullptr);
    }
    return false;
}

namespace pictor {

QString LoadTranslations(const QLocale& locale) {
    // Without a translation of ours the wizard's texts are partly German, so Qt's own are German.
    return translations::install(QStringLiteral("pictor"), locale, QLocale(QLocale::German));
}

void AnswerHelpAndVersion(int argc, char** argv) {
    // Without a window system: "pictor --help" must work on a console with no display.
    QCoreApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(PICTOR_VERSION));
    LoadTranslations(translations::userLocale());
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Pictor", "Series 60 Pictor: ein Assistent, der aus zwei Bildern eine "
                  "SIS-Installationsdatei baut, die die Icons einer Anwendung auf einem "
                  "Symbian-Series-60-Telefon ersetzt."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Options of Qt's own (-platform, -style, ...) are left to the application object.
    parser.parse(app.arguments());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
}

bool StartWizard(TWizardMain& window) {
    if (!window.FormCreate())
        return false;
    if (!FrmAbout)
        FrmAbout = new TFrmAbout(&window);
    window.show();
    return true;
}

namespace {

// The window's own area is covered by its panels, so the first paint of any of its widgets
// marks the first shown window; the figure is taken once that paint has been flushed.
class FirstPaintReporter : public QObject {
public:
    FirstPaintReporter(TWizardMain& window, qint64 mainStartedMs, bool quit)
        : QObject(&window), window_(window), started_(mainStartedMs), quit_(quit) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || done_)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &window_)
            return false;
        done_ = true;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            std::fprintf(stderr, "pictor: first window shown %lld ms after start (at %lld)\n",
                         static_cast<long long>(now - started_), static_cast<long long>(now));
            if (quit_)
                window_.close();
        });
        return false;
    }

private:
    TWizardMain& window_;
    qint64 started_;
    bool quit_;
    bool done_ = false;
};

} // namespace

void ReportStartupTime(TWizardMain& window, qint64 mainStartedMs) {
    const QByteArray mode = qgetenv("PICTOR_STARTUP_REPORT");
    if (mode.isEmpty())
        return;
    qApp->installEventFilter(new FirstPaintReporter(window, mainStartedMs, mode == "quit"));
}

} // namespace pictor
