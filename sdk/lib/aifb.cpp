/*
 * Turns the text of an .aifb script into an AifSpec and, in a second step, that spec and the bytes
 * of an MBM file into a finished AIF file. Parsing goes line by line and stops at the first
 * refusal, so a spec is handed out only when the whole script was accepted. Nothing here opens the
 * MBM: the spec just names it, and makeAif takes its bytes from the caller, leaving the icon
 * checks to aifIconsOf and the layout to writeAif.
 */
#include "aifb.h"

#include "languages.h"
#include "lereader.h"
#include "toolio.h"
#include "uidcrc.h"

#include <QRegularExpression>

namespace sdk {

namespace {

// Ten digits are the length of 4294967295, so the pattern keeps toULongLong from overflowing and
// the range test then drops values such as 4294967296. Signs, blanks, hex and an empty value do
// not match.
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

common::Result<AifSpec> parseAifSpec(QByteArrayView text) {
    AifSpec spec;
    bool haveMbm = false;
    int lineNo = 0;
    // Captures lineNo by reference, so each refusal carries the line being read at that moment.
    auto fail = [&](const QString& message) -> common::Result<AifSpec> {
        return common::scriptError(message, lineNo);
    };
    // A last line without a line break is still read, and a break at the very end adds no empty
    // line.
    for (QByteArrayView rest = text; !rest.isEmpty();) {
        ++lineNo;
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // Only the line ending is taken off: keys and values stand as written.
        if (line.endsWith('\r'))
            line.chop(1);
        // A "#" opens a comment only in the first column; behind a blank it is part of the
        // keyword.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        // The first "=" splits the line, so a caption may itself contain one: "x=a=b" has the
        // value "a=b".
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return fail(QStringLiteral("expected keyword=value: \"%1\"")
                            .arg(excerpt(QString::fromLatin1(line))));
        const QString keyword = QString::fromLatin1(line.first(eq));
        const QByteArrayView value = line.sliced(eq + 1);
        // Stays null unless the keyword is one of the three numeric ones. Given twice, such a
        // keyword keeps its last value, whereas a second mbmfile is refused.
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
        const Language* language = languageOfEnumName(keyword);
        if (!language)
            return fail(QStringLiteral("unknown keyword \"%1\"").arg(excerpt(keyword)));
        // A caption is Latin-1 on the phone. An .aifb written in UTF-8, as editors on
        // Linux write it, would otherwise put two bytes of nonsense on the phone for every
        // accented letter: a caption that is valid UTF-8 beyond ASCII is taken as UTF-8.
        QByteArray caption = value.toByteArray();
        const auto decoded = validUtf8(value);
        // Compares UTF-16 units with bytes: they are equal for plain ASCII, while "é" is 1 unit
        // from 2 bytes. Bytes that are not valid UTF-8 stay as they are and count as Latin-1.
        if (decoded && decoded->size() != value.size()) {
            // Walked as whole code points, so that a character beyond U+FFFF is reported as one
            // number and not as half of a surrogate pair.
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
        // Checked after the conversion, so the length limit counts characters and not UTF-8 bytes.
        // checkCaption knows no line, so it is filled in here.
        if (common::Failure refused = checkCaption(caption)) {
            refused.line = lineNo;
            return refused;
        }
        if (spec.captions.size() == kMaxAifCaptions)
            return fail(QStringLiteral("more than %1 captions").arg(kMaxAifCaptions));
        spec.captions.append(AifCaption{language->code, caption});
    }
    // A missing mbmfile belongs to no single line.
    lineNo = 0;
    if (!haveMbm)
        return fail(QStringLiteral("no mbmfile line"));
    return spec;
}

common::Result<QByteArray> makeAif(const AifSpec& spec, QByteArrayView mbm, std::uint32_t uid,
                                   bool unicode) {
    // The result is a view into `mbm`, which must stay alive until writeAif has returned.
    const common::Result<AifIcons> icons = aifIconsOf(mbm, 0xFFFF, false);
    if (!icons)
        return icons.failure();
    AifContents contents;
    // UID2 also decides how writeAif encodes the captions.
    contents.uid2 = unicode ? KAifUnicodeUid : KAifEpocR5Uid;
    contents.uid3 = uid;
    contents.captions = spec.captions;
    // What the genaif that the wizard's script was written for writes: version 1, then the
    // three values of the .aifb file.
    LeWriter w(contents.capabilities);
    // Four 32-bit values, 16 bytes; their order differs from that of the fields in AifSpec.
    w.u32(1);
    w.u32(spec.embeddability);
    w.u32(spec.newfile);
    w.u32(spec.hidden);
    return writeAif(contents, *icons);
}

} // namespace sdk
