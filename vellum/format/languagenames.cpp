/*
 * Filters the sdk table once into a shared list of the languages whose sisName is set, and looks a
 * single code up for its translated name, with the bare number standing in where none is found.
 */
#include "languagenames.h"

#include <QCoreApplication>

namespace vellum {

const QList<Language>& languages() {
    static const QList<Language> list = [] {
        QList<Language> l;
        for (const Language& language : sdk::languages())
            if (language.sisName)
                l.append(language);
        return l;
    }();
    return list;
}

QString languageName(std::uint16_t code) {
    const Language* language = sdk::languageOfCode(code);
    if (language && language->displayName)
        return QCoreApplication::translate("Language", language->displayName);
    return QCoreApplication::translate("Language", "Language %1").arg(code);
}

} // namespace vellum
