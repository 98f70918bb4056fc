/*
 * Holds one fixed table of codes and English names and answers two questions from it. languages()
 * copies the table once into a shared list with the names left in English, while languageName()
 * searches the table itself and translates the match at the moment of the call. A caller that
 * shows names to the user therefore takes the codes from the list and passes each to
 * languageName(). Codes outside the table are legal input and come back as a numbered placeholder.
 */
#include "languages.h"

#include <QCoreApplication>

namespace vellum {

namespace {

// Symbian's TLanguage values that a SIS file can name; 48 (South African English) has no
// installer code, 86 and 95 are reserved.
constexpr struct {
    // Codes are unique and rise through the table. languages() hands that order on unchanged, so a
    // new row belongs at its place by number and not at the end.
    std::uint16_t code;
    // The untranslated literal, which is also the key for the later lookup. QT_TRANSLATE_NOOP only
    // marks it for Qt's extraction tool, so its context "Language" has to equal the one given to
    // translate() below. With a different context the lookup finds nothing and the English text is
    // shown.
    const char* name;
} kLanguages[] = {
    {1, QT_TRANSLATE_NOOP("Language", "English")},
    {2, QT_TRANSLATE_NOOP("Language", "French")},
    {3, QT_TRANSLATE_NOOP("Language", "German")},
    {4, QT_TRANSLATE_NOOP("Language", "Spanish")},
    {5, QT_TRANSLATE_NOOP("Language", "Italian")},
    {6, QT_TRANSLATE_NOOP("Language", "Swedish")},
    {7, QT_TRANSLATE_NOOP("Language", "Danish")},
    {8, QT_TRANSLATE_NOOP("Language", "Norwegian")},
    {9, QT_TRANSLATE_NOOP("Language", "Finnish")},
    {10, QT_TRANSLATE_NOOP("Language", "American English")},
    {11, QT_TRANSLATE_NOOP("Language", "Swiss French")},
    {12, QT_TRANSLATE_NOOP("Language", "Swiss German")},
    {13, QT_TRANSLATE_NOOP("Language", "Portuguese")},
    {14, QT_TRANSLATE_NOOP("Language", "Turkish")},
    {15, QT_TRANSLATE_NOOP("Language", "Icelandic")},
    {16, QT_TRANSLATE_NOOP("Language", "Russian")},
    {17, QT_TRANSLATE_NOOP("Language", "Hungarian")},
    {18, QT_TRANSLATE_NOOP("Language", "Dutch")},
    {19, QT_TRANSLATE_NOOP("Language", "Belgian Flemish")},
    {20, QT_TRANSLATE_NOOP("Language", "Australian English")},
    {21, QT_TRANSLATE_NOOP("Language", "Belgian French")},
    {22, QT_TRANSLATE_NOOP("Language", "Austrian German")},
    {23, QT_TRANSLATE_NOOP("Language", "New Zealand English")},
    {24, QT_TRANSLATE_NOOP("Language", "International French")},
    {25, QT_TRANSLATE_NOOP("Language", "Czech")},
    {26, QT_TRANSLATE_NOOP("Language", "Slovak")},
    {27, QT_TRANSLATE_NOOP("Language", "Polish")},
    {28, QT_TRANSLATE_NOOP("Language", "Slovenian")},
    {29, QT_TRANSLATE_NOOP("Language", "Taiwan Chinese")},
    {30, QT_TRANSLATE_NOOP("Language", "Hong Kong Chinese")},
    {31, QT_TRANSLATE_NOOP("Language", "PRC Chinese")},
    {32, QT_TRANSLATE_NOOP("Language", "Japanese")},
    {33, QT_TRANSLATE_NOOP("Language", "Thai")},
    {34, QT_TRANSLATE_NOOP("Language", "Afrikaans")},
    {35, QT_TRANSLATE_NOOP("Language", "Albanian")},
    {36, QT_TRANSLATE_NOOP("Language", "Amharic")},
    {37, QT_TRANSLATE_NOOP("Language", "Arabic")},
    {38, QT_TRANSLATE_NOOP("Language", "Armenian")},
    {39, QT_TRANSLATE_NOOP("Language", "Tagalog")},
    {40, QT_TRANSLATE_NOOP("Language", "Belarusian")},
    {41, QT_TRANSLATE_NOOP("Language", "Bengali")},
    {42, QT_TRANSLATE_NOOP("Language", "Bulgarian")},
    {43, QT_TRANSLATE_NOOP("Language", "Burmese")},
    {44, QT_TRANSLATE_NOOP("Language", "Catalan")},
    {45, QT_TRANSLATE_NOOP("Language", "Croatian")},
    {46, QT_TRANSLATE_NOOP("Language", "Canadian English")},
    {47, QT_TRANSLATE_NOOP("Language", "International English")},
    {49, QT_TRANSLATE_NOOP("Language", "Estonian")},
    {50, QT_TRANSLATE_NOOP("Language", "Farsi")},
    {51, QT_TRANSLATE_NOOP("Language", "Canadian French")},
    {52, QT_TRANSLATE_NOOP("Language", "Scots Gaelic")},
    {53, QT_TRANSLATE_NOOP("Language", "Georgian")},
    {54, QT_TRANSLATE_NOOP("Language", "Greek")},
    {55, QT_TRANSLATE_NOOP("Language", "Cyprus Greek")},
    {56, QT_TRANSLATE_NOOP("Language", "Gujarati")},
    {57, QT_TRANSLATE_NOOP("Language", "Hebrew")},
    {58, QT_TRANSLATE_NOOP("Language", "Hindi")},
    {59, QT_TRANSLATE_NOOP("Language", "Indonesian")},
    {60, QT_TRANSLATE_NOOP("Language", "Irish")},
    {61, QT_TRANSLATE_NOOP("Language", "Swiss Italian")},
    {62, QT_TRANSLATE_NOOP("Language", "Kannada")},
    {63, QT_TRANSLATE_NOOP("Language", "Kazakh")},
    {64, QT_TRANSLATE_NOOP("Language", "Khmer")},
    {65, QT_TRANSLATE_NOOP("Language", "Korean")},
    {66, QT_TRANSLATE_NOOP("Language", "Lao")},
    {67, QT_TRANSLATE_NOOP("Language", "Latvian")},
    {68, QT_TRANSLATE_NOOP("Language", "Lithuanian")},
    {69, QT_TRANSLATE_NOOP("Language", "Macedonian")},
    {70, QT_TRANSLATE_NOOP("Language", "Malay")},
    {71, QT_TRANSLATE_NOOP("Language", "Malayalam")},
    {72, QT_TRANSLATE_NOOP("Language", "Marathi")},
    {73, QT_TRANSLATE_NOOP("Language", "Moldavian")},
    {74, QT_TRANSLATE_NOOP("Language", "Mongolian")},
    {75, QT_TRANSLATE_NOOP("Language", "Norwegian Nynorsk")},
    {76, QT_TRANSLATE_NOOP("Language", "Brazilian Portuguese")},
    {77, QT_TRANSLATE_NOOP("Language", "Punjabi")},
    {78, QT_TRANSLATE_NOOP("Language", "Romanian")},
    {79, QT_TRANSLATE_NOOP("Language", "Serbian")},
    {80, QT_TRANSLATE_NOOP("Language", "Sinhalese")},
    {81, QT_TRANSLATE_NOOP("Language", "Somali")},
    {82, QT_TRANSLATE_NOOP("Language", "International Spanish")},
    {83, QT_TRANSLATE_NOOP("Language", "Latin American Spanish")},
    {84, QT_TRANSLATE_NOOP("Language", "Swahili")},
    {85, QT_TRANSLATE_NOOP("Language", "Finland Swedish")},
    {87, QT_TRANSLATE_NOOP("Language", "Tamil")},
    {88, QT_TRANSLATE_NOOP("Language", "Telugu")},
    {89, QT_TRANSLATE_NOOP("Language", "Tibetan")},
    {90, QT_TRANSLATE_NOOP("Language", "Tigrinya")},
    {91, QT_TRANSLATE_NOOP("Language", "Cyprus Turkish")},
    {92, QT_TRANSLATE_NOOP("Language", "Turkmen")},
    {93, QT_TRANSLATE_NOOP("Language", "Ukrainian")},
    {94, QT_TRANSLATE_NOOP("Language", "Urdu")},
    {96, QT_TRANSLATE_NOOP("Language", "Vietnamese")},
    {97, QT_TRANSLATE_NOOP("Language", "Welsh")},
    {98, QT_TRANSLATE_NOOP("Language", "Zulu")},
};

} // namespace

// Returns a reference to a list that lives until the program ends, so callers may keep the
// reference and must not expect a fresh copy.
const QList<Language>& languages() {
    // The lambda runs on the first call only, and C++ makes that initialisation of a local static
    // thread-safe. Translated names would be frozen here in whatever language was installed at
    // that first call, which is why the English ones are stored.
    static const QList<Language> list = [] {
        QList<Language> l;
        // One list entry for each table row: {3, "German"} becomes code 3 with the QString
        // "German". Latin-1 decoding suffices because the names are plain ASCII.
        for (const auto& entry : kLanguages)
            l.append({entry.code, QString::fromLatin1(entry.name)});
        return l;
    }();
    return list;
}

// Translates on each call, so the result follows a translator installed later. Code 3 gives
// "German" in the language of the texts, and code 48, which the table leaves out, gives "Language
// 48".
QString languageName(std::uint16_t code) {
    // A linear search, since the gaps at 48, 86 and 95 mean that a code cannot serve as an index.
    // With fewer than a hundred rows the cost is small.
    for (const auto& entry : kLanguages)
        if (entry.code == code)
            return QCoreApplication::translate("Language", entry.name);
    // The number is filled in after translation, so that translators see one text with %1 and can
    // move the number within it.
    return QCoreApplication::translate("Language", "Language %1").arg(code);
}

} // namespace vellum
