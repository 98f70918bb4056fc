#pragma once
// The wizard's application object and its start: the title that message boxes carry, the look,
// and the last line of defence against an error that escapes an event handler.

#include <QApplication>
#include <QLocale>

class TWizardMain;

class TPictorApplication : public QApplication {
public:
    TPictorApplication(int& argc, char** argv);

    // An exception escaping any event handler ends in the error box; the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};

namespace pictor {

// Answers --help and --version on the console and ends the program; any other argument is left
// to the application. Runs before the application object exists.
void AnswerHelpAndVersion(int argc, char** argv);

// The wizard's texts in the first of the locale's UI languages that it ships (English, German),
// and Qt's own (file dialogs, Yes and No) in the same language; with none of them, the texts as
// written and Qt's own in German. Returns the language installed, or an empty string.
QString LoadTranslations(const QLocale& locale);

// Runs the main window's start-up, then creates the about box and shows the window. False when
// start-up refused (its message was shown): the window must be destroyed without being shown.
bool StartWizard(TWizardMain& window);

// With PICTOR_STARTUP_REPORT set, prints to stderr how long the program took from the start of
// main to the first paint of the main window; with the value "quit" it then closes the window.
void ReportStartupTime(TWizardMain& window, qint64 mainStartedMs);

} // namespace pictor
