#pragma once
// Symbian's languages: the code that AIF captions and SIS files carry, the two-letter name of
// the package script, the name of Symbian's TLanguage and a name to show.

#include <QStringView>

#include <cstdint>
#include <span>

namespace sdk {

struct Language {
    std::uint16_t code;
    const char* sisName;     // "GE" in a package script; null where the installer has none
    const char* enumName;    // "ELangGerman", as an .aifb file names it
    const char* displayName; // "German", in English; null where there is none to show
};

// Every language, in the order of its code (0 ELangTest to 98 Zulu; 86 and 95 are reserved).
std::span<const Language> languages();

// The language of a code, of a TLanguage name or of a two-letter name, each name in any case;
// null when there is none.
const Language* languageOfCode(std::uint16_t code);
const Language* languageOfEnumName(QStringView name);
const Language* languageOfSisName(QStringView name);

} // namespace sdk
