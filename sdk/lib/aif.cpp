#include "aif.h"

#include "lereader.h"
#include "mbm.h"
#include "toolio.h"
#include "uidcrc.h"

#include <QRegularExpression>

namespace sdk {

namespace {

constexpr int kMaxCaptions = 127;
constexpr int kMaxCaptionLength = 63;
constexpr int kMaxBitmaps = 254;

const char* const kLanguages[] = {
    "ELangTest",
    "ELangEnglish",
    "ELangFrench",
    "ELangGerman",
    "ELangSpanish",
    "ELangItalian",
    "ELangSwedish",
    "ELangDanish",
    "ELangNorwegian",
    "ELangFinnish",
    "ELangAmerican",
    "ELangSwissFrench",
    "ELangSwissGerman",
    "ELangPortuguese",
    "ELangTurkish",
    "ELangIcelandic",
    "ELangRussian",
    "ELangHungarian",
    "ELangDutch",
    "ELangBelgianFlemish",
    "ELangAustralian",
    "ELangBelgianFrench",
    "ELangAustrian",
    "ELangNewZealand",
    "ELangInternationalFrench",
    "ELangCzech",
    "ELangSlovak",
    "ELangPolish",
    "ELangSlovenian",
    "ELangTaiwanChinese",
    "ELangHongKongChinese",
    "ELangPrcChinese",
    "ELangJapanese",
    "ELangThai",
    "ELangAfrikaans",
    "ELangAlbanian",
    "ELangAmharic",
    "ELangArabic",
    "ELangArmenian",
    "ELangTagalog",
    "ELangBelarussian",
    "ELangBengali",
    "ELangBulgarian",
    "ELangBurmese",
    "ELangCatalan",
    "ELangCroatian",
    "ELangCanadianEnglish",
    "ELangInternationalEnglish",
    "ELangSouthAfricanEnglish",
    "ELangEstonian",
    "ELangFarsi",
    "ELangCanadianFrench",
    "ELangScotsGaelic",
    "ELangGeorgian",
    "ELangGreek",
    "ELangCyprusGreek",
    "ELangGujarati",
    "ELangHebrew",
    "ELangHindi",
    "ELangIndonesian",
    "ELangIrish",
    "ELangSwissItalian",
    "ELangKannada",
    "ELangKazakh",
    "ELangKhmer",
    "ELangKorean",
    "ELangLao",
    "ELangLatvian",
    "ELangLithuanian",
    "ELangMacedonian",
    "ELangMalay",
    "ELangMalayalam",
    "ELangMarathi",
    "ELangMoldavian",
    "ELangMongolian",
    "ELangNorwegianNynorsk",
    "ELangBrazilianPortuguese",
    "ELangPunjabi",
    "ELangRomanian",
    "ELangSerbian",
    "ELangSinhalese",
    "ELangSomali",
    "ELangInternationalSpanish",
    "ELangLatinAmericanSpanish",
    "ELangSwahili",
    "ELangFinlandSwedish",
    nullptr, // 86 is reserved
    "ELangTamil",
    "ELangTelugu",
    "ELangTibetan",
    "ELangTigrinya",
    "ELangCyprusTurkish",
    "ELangTurkmen",
    "ELangUkrainian",
    "ELangUrdu",
    nullptr, // 95 is reserved
    "ELangVietnamese",
    "ELangWelsh",
    "ELangZulu",
};

// Bytes that Symbian's compressed Unicode reads as commands rather than as characters; a
// caption holding one would read as something else on the phone.
bool isCompressionCommand(std::uint8_t c) {
    return (c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F);
}

std::optional<std::uint32_t> parseNumber(QByteArrayView text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    const QString s = QString::fromLatin1(text);
    if (!digits.match(s).hasMatch())
        return std::nullopt;
    const qulonglong v = s.toULongLong();
    if (v > 0xFFFFFFFF)
        return std::nullopt;
    return std::uint32_t(v);
}

} // namespace

std::optional<std::uint16_t> languageCode(QStringView name) {
    for (std::uint16_t code = 0; code < std::size(kLanguages); ++code) {
        if (kLanguages[code] &&
            name.compare(QLatin1String(kLanguages[code]), Qt::CaseInsensitive) == 0)
            return code;
    }
    return std::nullopt;
}

std::optional<AifSpec> parseAifSpec(QByteArrayView text, Error* error) {
    AifSpec spec;
    bool haveMbm = false;
    int lineNo = 0;
    auto fail = [&](const QString& message) -> std::optional<AifSpec> {
        *error = Error{message, lineNo};
        return std::nullopt;
    };
    for (QByteArrayView rest = text; !rest.isEmpty();) {
        ++lineNo;
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // Only the line ending is taken off: keys and values stand as written.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return fail(QStringLiteral("expected keyword=value: \"%1\"")
                            .arg(excerpt(QString::fromLatin1(line))));
        const QString keyword = QString::fromLatin1(line.first(eq));
        const QByteArrayView value = line.sliced(eq + 1);
        std::uint32_t* number = nullptr;
        if (keyword.compare(QLatin1String("mbmfile"), Qt::CaseInsensitive) == 0) {
            if (haveMbm)
                return fail(QStringLiteral("mbmfile given twice"));
            if (value.isEmpty())
                return fail(QStringLiteral("mbmfile names no file"));
            spec.mbmFile = QString::fromLocal8Bit(value);
            haveMbm = true;
            continue;
        } else if (keyword.compare(QLatin1String("hidden"), Qt::CaseInsensitive) == 0) {
            number = &spec.hidden;
        } else if (keyword.compare(QLatin1String("embeddability"), Qt::CaseInsensitive) == 0) {
            number = &spec.embeddability;
        } else if (keyword.compare(QLatin1String("newfile"), Qt::CaseInsensitive) == 0) {
            number = &spec.newfile;
        }
        if (number) {
            const auto v = parseNumber(value);
            if (!v)
                return fail(QStringLiteral("%1 needs a number from 0 to 4294967295, not \"%2\"")
                                .arg(keyword, excerpt(QString::fromLatin1(value))));
            *number = *v;
            continue;
        }
        const auto language = languageCode(keyword);
        if (!language)
            return fail(QStringLiteral("unknown keyword \"%1\"").arg(excerpt(keyword)));
        // A caption is Latin-1 on the phone. An .aifb written in UTF-8, as editors on
        // Linux write it, would otherwise put two bytes of nonsense on the phone for every
        // accented letter: a caption that is valid UTF-8 beyond ASCII is taken as UTF-8.
        QByteArray caption = value.toByteArray();
        const auto decoded = validUtf8(value);
        if (decoded && decoded->size() != value.size()) {
            for (const char32_t c : decoded->toUcs4()) {
                if (c > 0xFF)
                    return fail(QStringLiteral("the caption holds the character U+%1, which a "
                                               "caption on the phone cannot hold (it takes "
                                               "Latin-1 only)")
                                    .arg(QString::number(c, 16).toUpper().rightJustified(
                                        4, QLatin1Char('0'))));
            }
            caption = decoded->toLatin1();
        }
        if (caption.isEmpty() || caption.size() > kMaxCaptionLength)
            return fail(QStringLiteral("caption of %1 characters: a caption has 1 to %2")
                            .arg(caption.size())
                            .arg(kMaxCaptionLength));
        for (const char c : caption) {
            if (isCompressionCommand(std::uint8_t(c)))
                return fail(QStringLiteral("the caption holds the character 0x%1, which the phone "
                                           "reads as a command of its compressed Unicode")
                                .arg(QString::number(std::uint8_t(c), 16)
                                         .toUpper()
                                         .rightJustified(2, QLatin1Char('0'))));
        }
        if (spec.captions.size() == kMaxCaptions)
            return fail(QStringLiteral("more than %1 captions").arg(kMaxCaptions));
        spec.captions.append(AifCaption{*language, caption});
    }
    lineNo = 0;
    if (!haveMbm)
        return fail(QStringLiteral("no mbmfile line"));
    return spec;
}

std::optional<QByteArray> makeAif(const AifSpec& spec, QByteArrayView mbm, std::uint32_t uid,
                                  bool unicode, QString* error) {
    const auto file = parseMbm(mbm, error);
    if (!file)
        return std::nullopt;
    const qsizetype count = file->bitmaps.size();
    if (count == 0 || count % 2 != 0 || count > kMaxBitmaps) {
        *error = QStringLiteral("%1 bitmaps: an AIF needs icon and mask pairs, at most %2 bitmaps")
                     .arg(count)
                     .arg(kMaxBitmaps);
        return std::nullopt;
    }
    for (qsizetype i = 0; i < count; i += 2) {
        if (file->bitmaps[i].width > 0xFFFF) {
            *error = QStringLiteral("icon %1 is %2 pixels wide, at most 65535")
                         .arg(i / 2)
                         .arg(file->bitmaps[i].width);
            return std::nullopt;
        }
    }
    const std::uint32_t uid2 = unicode ? KAifUnicodeUid : KAifEpocR5Uid;
    QByteArray out = uidHeader(KDirectFileStoreUid, uid2, uid);
    LeWriter w(out);
    w.u32(0); // root stream offset, known once the captions are written
    w.bytes(mbm.sliced(20, file->trailer - 20));
    QList<std::uint32_t> captionOffsets;
    for (const AifCaption& caption : spec.captions) {
        captionOffsets.append(std::uint32_t(w.pos()));
        const auto length = std::uint32_t(caption.text.size());
        w.u8(unicode ? 4 * length : 4 * length + 2);
        w.bytes(caption.text);
    }
    w.patch32(16, std::uint32_t(w.pos()));
    w.u8(2 * spec.captions.size());
    for (qsizetype i = 0; i < spec.captions.size(); ++i) {
        w.u32(captionOffsets[i]);
        w.u16(spec.captions[i].language);
    }
    w.u8(std::uint32_t(count));
    for (qsizetype i = 0; i < count; i += 2) {
        w.u32(std::uint32_t(file->bitmaps[i].offset));
        w.u16(file->bitmaps[i].width);
    }
    w.u32(1);
    w.u32(spec.embeddability);
    w.u32(spec.newfile);
    w.u32(spec.hidden);
    return out;
}

} // namespace sdk
