#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace vellum {

// A language a caption can be written for, with the code its root-stream entry carries.
struct Language {
    std::uint16_t code;
    QString name; // in English, such as "German"
};

// The languages of Symbian's installer, in the order of their codes (1 English to 98 Zulu).
const QList<Language>& languages();

// The language's name in the language of the texts, or "Language <code>" for a code that has
// none.
QString languageName(std::uint16_t code);

} // namespace vellum
