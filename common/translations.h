#pragma once

#include <QLocale>
#include <QString>

namespace translations {

// Installs a program's own texts, `:/i18n/<catalogue>_<language>.qm`, for the first of the
// locale's UI languages that the program ships, and Qt's own texts (dialogs, standard buttons,
// --help) for that same language. A later call replaces what an earlier one installed.
//
// Where no language of ours matches, the program's texts stay as the code writes them and Qt's
// own follow `qtFallback`; QLocale::c() keeps Qt's built-in English.
//
// Returns the language of the program's texts installed ("de", "en"), or an empty string.
QString install(const QString& catalogue, const QLocale& locale,
                const QLocale& qtFallback = QLocale::c());

// The user's languages, as the desktop's own programs take them: the system locale's UI
// languages (LANGUAGE, else LC_ALL, LC_MESSAGES or LANG on Unix), except that a C or POSIX
// locale for messages means untranslated texts, whatever LANGUAGE says.
QLocale userLocale();

} // namespace translations
