/*
 * Holds one fixed table of languages and finds rows in it by code, by TLanguage name or by
 * two-letter name. The three lookups differ only in the test they hand to find, which walks the
 * table from the front; the two by name share named for the comparison. What they return points
 * into the table itself, so it stays valid while the program runs and is not to be freed.
 * QT_TRANSLATE_NOOP only marks a string: the table holds the English words, and whoever shows them
 * has to ask for the translation.
 */
#include "languages.h"

#include <QLatin1String>
#include <QtGlobal>

#include <algorithm>

namespace sdk {

namespace {

// The display names are marked for the windows' translators, under the context "Language".
// South African English (48) has no two-letter name; SF is always Swiss French.
constexpr Language kLanguages[] = {
    {0, nullptr, "ELangTest", nullptr},
    {1, "EN", "ELangEnglish", QT_TRANSLATE_NOOP("Language", "English")},
    {2, "FR", "ELangFrench", QT_TRANSLATE_NOOP("Language", "French")},
    {3, "GE", "ELangGerman", QT_TRANSLATE_NOOP("Language", "German")},
    {4, "SP", "ELangSpanish", QT_TRANSLATE_NOOP("Language", "Spanish")},
    {5, "IT", "ELangItalian", QT_TRANSLATE_NOOP("Language", "Italian")},
    {6, "SW", "ELangSwedish", QT_TRANSLATE_NOOP("Language", "Swedish")},
    {7, "DA", "ELangDanish", QT_TRANSLATE_NOOP("Language", "Danish")},
    {8, "NO", "ELangNorwegian", QT_TRANSLATE_NOOP("Language", "Norwegian")},
    {9, "FI", "ELangFinnish", QT_TRANSLATE_NOOP("Language", "Finnish")},
    {10, "AM", "ELangAmerican", QT_TRANSLATE_NOOP("Language", "American English")},
    {11, "SF", "ELangSwissFrench", QT_TRANSLATE_NOOP("Language", "Swiss French")},
    {12, "SG", "ELangSwissGerman", QT_TRANSLATE_NOOP("Language", "Swiss German")},
    {13, "PO", "ELangPortuguese", QT_TRANSLATE_NOOP("Language", "Portuguese")},
    {14, "TU", "ELangTurkish", QT_TRANSLATE_NOOP("Language", "Turkish")},
    {15, "IC", "ELangIcelandic", QT_TRANSLATE_NOOP("Language", "Icelandic")},
    {16, "RU", "ELangRussian", QT_TRANSLATE_NOOP("Language", "Russian")},
    {17, "HU", "ELangHungarian", QT_TRANSLATE_NOOP("Language", "Hungarian")},
    {18, "DU", "ELangDutch", QT_TRANSLATE_NOOP("Language", "Dutch")},
    {19, "BL", "ELangBelgianFlemish", QT_TRANSLATE_NOOP("Language", "Belgian Flemish")},
    {20, "AU", "ELangAustralian", QT_TRANSLATE_NOOP("Language", "Australian English")},
    {21, "BF", "ELangBelgianFrench", QT_TRANSLATE_NOOP("Language", "Belgian French")},
    {22, "AS", "ELangAustrian", QT_TRANSLATE_NOOP("Language", "Austrian German")},
    {23, "NZ", "ELangNewZealand", QT_TRANSLATE_NOOP("Language", "New Zealand English")},
    {24, "IF", "ELangInternationalFrench", QT_TRANSLATE_NOOP("Language", "International French")},
    {25, "CS", "ELangCzech", QT_TRANSLATE_NOOP("Language", "Czech")},
    {26, "SK", "ELangSlovak", QT_TRANSLATE_NOOP("Language", "Slovak")},
    {27, "PL", "ELangPolish", QT_TRANSLATE_NOOP("Language", "Polish")},
    {28, "SL", "ELangSlovenian", QT_TRANSLATE_NOOP("Language", "Slovenian")},
    {29, "TC", "ELangTaiwanChinese", QT_TRANSLATE_NOOP("Language", "Taiwan Chinese")},
    {30, "HK", "ELangHongKongChinese", QT_TRANSLATE_NOOP("Language", "Hong Kong Chinese")},
    {31, "ZH", "ELangPrcChinese", QT_TRANSLATE_NOOP("Language", "PRC Chinese")},
    {32, "JA", "ELangJapanese", QT_TRANSLATE_NOOP("Language", "Japanese")},
    {33, "TH", "ELangThai", QT_TRANSLATE_NOOP("Language", "Thai")},
    {34, "AF", "ELangAfrikaans", QT_TRANSLATE_NOOP("Language", "Afrikaans")},
    {35, "SQ", "ELangAlbanian", QT_TRANSLATE_NOOP("Language", "Albanian")},
    {36, "AH", "ELangAmharic", QT_TRANSLATE_NOOP("Language", "Amharic")},
    {37, "AR", "ELangArabic", QT_TRANSLATE_NOOP("Language", "Arabic")},
    {38, "HY", "ELangArmenian", QT_TRANSLATE_NOOP("Language", "Armenian")},
    {39, "TL", "ELangTagalog", QT_TRANSLATE_NOOP("Language", "Tagalog")},
    {40, "BE", "ELangBelarussian", QT_TRANSLATE_NOOP("Language", "Belarusian")},
    {41, "BN", "ELangBengali", QT_TRANSLATE_NOOP("Language", "Bengali")},
    {42, "BG", "ELangBulgarian", QT_TRANSLATE_NOOP("Language", "Bulgarian")},
    {43, "MY", "ELangBurmese", QT_TRANSLATE_NOOP("Language", "Burmese")},
    {44, "CA", "ELangCatalan", QT_TRANSLATE_NOOP("Language", "Catalan")},
    {45, "HR", "ELangCroatian", QT_TRANSLATE_NOOP("Language", "Croatian")},
    {46, "CE", "ELangCanadianEnglish", QT_TRANSLATE_NOOP("Language", "Canadian English")},
    {47, "IE", "ELangInternationalEnglish", QT_TRANSLATE_NOOP("Language", "International English")},
    {48, nullptr, "ELangSouthAfricanEnglish",
     QT_TRANSLATE_NOOP("Language", "South African English")},
    {49, "ET", "ELangEstonian", QT_TRANSLATE_NOOP("Language", "Estonian")},
    {50, "FA", "ELangFarsi", QT_TRANSLATE_NOOP("Language", "Farsi")},
    {51, "CF", "ELangCanadianFrench", QT_TRANSLATE_NOOP("Language", "Canadian French")},
    {52, "GD", "ELangScotsGaelic", QT_TRANSLATE_NOOP("Language", "Scots Gaelic")},
    {53, "KA", "ELangGeorgian", QT_TRANSLATE_NOOP("Language", "Georgian")},
    {54, "EL", "ELangGreek", QT_TRANSLATE_NOOP("Language", "Greek")},
    {55, "CG", "ELangCyprusGreek", QT_TRANSLATE_NOOP("Language", "Cyprus Greek")},
    {56, "GU", "ELangGujarati", QT_TRANSLATE_NOOP("Language", "Gujarati")},
    {57, "HE", "ELangHebrew", QT_TRANSLATE_NOOP("Language", "Hebrew")},
    {58, "HI", "ELangHindi", QT_TRANSLATE_NOOP("Language", "Hindi")},
    {59, "IN", "ELangIndonesian", QT_TRANSLATE_NOOP("Language", "Indonesian")},
    {60, "GA", "ELangIrish", QT_TRANSLATE_NOOP("Language", "Irish")},
    {61, "SZ", "ELangSwissItalian", QT_TRANSLATE_NOOP("Language", "Swiss Italian")},
    {62, "KN", "ELangKannada", QT_TRANSLATE_NOOP("Language", "Kannada")},
    {63, "KK", "ELangKazakh", QT_TRANSLATE_NOOP("Language", "Kazakh")},
    {64, "KM", "ELangKhmer", QT_TRANSLATE_NOOP("Language", "Khmer")},
    {65, "KO", "ELangKorean", QT_TRANSLATE_NOOP("Language", "Korean")},
    {66, "LO", "ELangLao", QT_TRANSLATE_NOOP("Language", "Lao")},
    {67, "LV", "ELangLatvian", QT_TRANSLATE_NOOP("Language", "Latvian")},
    {68, "LT", "ELangLithuanian", QT_TRANSLATE_NOOP("Language", "Lithuanian")},
    {69, "MK", "ELangMacedonian", QT_TRANSLATE_NOOP("Language", "Macedonian")},
    {70, "MS", "ELangMalay", QT_TRANSLATE_NOOP("Language", "Malay")},
    {71, "ML", "ELangMalayalam", QT_TRANSLATE_NOOP("Language", "Malayalam")},
    {72, "MR", "ELangMarathi", QT_TRANSLATE_NOOP("Language", "Marathi")},
    {73, "MO", "ELangMoldavian", QT_TRANSLATE_NOOP("Language", "Moldavian")},
    {74, "MN", "ELangMongolian", QT_TRANSLATE_NOOP("Language", "Mongolian")},
    {75, "NN", "ELangNorwegianNynorsk", QT_TRANSLATE_NOOP("Language", "Norwegian Nynorsk")},
    {76, "BP", "ELangBrazilianPortuguese", QT_TRANSLATE_NOOP("Language", "Brazilian Portuguese")},
    {77, "PA", "ELangPunjabi", QT_TRANSLATE_NOOP("Language", "Punjabi")},
    {78, "RO", "ELangRomanian", QT_TRANSLATE_NOOP("Language", "Romanian")},
    {79, "SR", "ELangSerbian", QT_TRANSLATE_NOOP("Language", "Serbian")},
    {80, "SI", "ELangSinhalese", QT_TRANSLATE_NOOP("Language", "Sinhalese")},
    {81, "SO", "ELangSomali", QT_TRANSLATE_NOOP("Language", "Somali")},
    {82, "OS", "ELangInternationalSpanish", QT_TRANSLATE_NOOP("Language", "International Spanish")},
    {83, "LS", "ELangLatinAmericanSpanish",
     QT_TRANSLATE_NOOP("Language", "Latin American Spanish")},
    {84, "SH", "ELangSwahili", QT_TRANSLATE_NOOP("Language", "Swahili")},
    {85, "FS", "ELangFinlandSwedish", QT_TRANSLATE_NOOP("Language", "Finland Swedish")},
    {87, "TA", "ELangTamil", QT_TRANSLATE_NOOP("Language", "Tamil")},
    {88, "TE", "ELangTelugu", QT_TRANSLATE_NOOP("Language", "Telugu")},
    {89, "BO", "ELangTibetan", QT_TRANSLATE_NOOP("Language", "Tibetan")},
    {90, "TI", "ELangTigrinya", QT_TRANSLATE_NOOP("Language", "Tigrinya")},
    {91, "CT", "ELangCyprusTurkish", QT_TRANSLATE_NOOP("Language", "Cyprus Turkish")},
    {92, "TK", "ELangTurkmen", QT_TRANSLATE_NOOP("Language", "Turkmen")},
    {93, "UK", "ELangUkrainian", QT_TRANSLATE_NOOP("Language", "Ukrainian")},
    {94, "UR", "ELangUrdu", QT_TRANSLATE_NOOP("Language", "Urdu")},
    {96, "VI", "ELangVietnamese", QT_TRANSLATE_NOOP("Language", "Vietnamese")},
    {97, "CY", "ELangWelsh", QT_TRANSLATE_NOOP("Language", "Welsh")},
    {98, "ZU", "ELangZulu", QT_TRANSLATE_NOOP("Language", "Zulu")},
};

// The first row for which `name` is true, or null. `name` is any callable that takes a Language
// and returns a bool, not only a test of names: languageOfCode passes one that compares codes. A
// row that repeated an earlier row's code or name could not be reached by it, so a new row needs
// values of its own.
template <typename Name> const Language* find(Name name) {
    // A walk over all rows rather than an index by code, because code and position part after 85:
    // code 86 has no row, so Tamil (87) stands at position 86, and Zulu (98) at 96.
    const auto found = std::find_if(std::begin(kLanguages), std::end(kLanguages), name);
    // The end of the array is no row and must not be read, so it is turned into null, which a
    // caller can test for. std::end of an array is a plain pointer, hence `found` can be returned
    // as it is.
    return found == std::end(kLanguages) ? nullptr : found;
}

// True when the whole of `name` equals `candidate` in any case: "ge" matches "GE", but "G" and "GE
// " do not, as nothing is trimmed or matched in part.
bool named(QStringView name, const char* candidate) {
    // The null test must come first. A QLatin1String made from null is empty and would equal an
    // empty `name`, so a search for an empty two-letter name would find ELangTest, the first row
    // without one.
    return candidate && name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
}

} // namespace

// A view of the table, not a copy: 97 rows in ascending order of code. Use the row's own code
// field, not its position in the span, as the two differ behind the gap at 86.
std::span<const Language> languages() {
    return kLanguages;
}

// Compares for equality, so a code in a gap or past the end gives null like any other unknown
// number: 86, 95 and 99 all do, while 3 gives the row of German.
const Language* languageOfCode(std::uint16_t code) {
    return find([code](const Language& l) { return l.code == code; });
}

// The prefix is part of the name: "elanggerman" finds code 3, but "German" finds nothing, as
// displayName is not searched. Every row has an enumName, so each language can be reached this
// way, also the two without a two-letter name.
const Language* languageOfEnumName(QStringView name) {
    return find([name](const Language& l) { return named(name, l.enumName); });
}

// Rows 0 and 48 have no such name and are passed over, so they are found only by code or enumName.
// The names are the table's own and not the ISO 639 codes: "GE" is German and "DE" finds nothing,
// "SW" is Swedish while Swahili is "SH".
const Language* languageOfSisName(QStringView name) {
    return find([name](const Language& l) { return named(name, l.sisName); });
}

} // namespace sdk
