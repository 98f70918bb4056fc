#pragma once
// The languages a caption can be given in the editor, named in the language of its texts.

#include "languages.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace vellum {

using Language = sdk::Language;

// The languages of Symbian's installer, in the order of their codes (1 English to 98 Zulu).
const QList<Language>& languages();

// The language's name in the language of the texts, or "Language <code>" for a code that has
// none.
QString languageName(std::uint16_t code);

} // namespace vellum
