#pragma once
// The wizard in the language of a test's row, and the English a German wizard must not show.

#include "../common/Untranslated.h"
#include "frame/Application.h"

#include <QStringList>
#include <QWidget>

// Loads the wizard's texts for a row's language: German for "de", else none.
inline void LoadRowLanguage(const QString& language) {
    pictor::LoadTranslations(language == QLatin1String("de") ? QLocale(QLocale::German)
                                                             : QLocale::c());
}

// In German, the English in a message or anywhere in the window, said for a failure message;
// empty when there is none, and in any other language.
inline QString EnglishLeft(const QString& language, const QStringList& messages,
                           const QWidget& window, const QStringList& names) {
    if (language != QLatin1String("de"))
        return {};
    QStringList english = untranslated::inWindow(window, names);
    for (const QString& message : messages)
        if (!untranslated::inText(message, names).isEmpty())
            english << message;
    return english.join(QLatin1Char('\n'));
}
