/*
 * Turns the editor's texts into the values the SDK writer takes, checking them before that writer
 * is called. UID texts go through uidValue to uidOfText, which picks between the plain hexadecimal
 * rule and the SDK's number parser; captions and MIME text pass beyondEightBits before their
 * Latin-1 conversion. The first refusal ends the work, so one problem is reported at a time.
 */
#include "aifwriter.h"

#include "aif.h"
#include "toolio.h"

#include <algorithm>

namespace vellum {

namespace {

using common::Failure;
using common::Problem;

// The first character that one byte of 8-bit text cannot hold, as a refusal of the text.
Failure beyondEightBits(const QString& text, qint64 index) {
    const auto wide =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
    // An empty Failure tests false, so callers can use the result directly as an if condition.
    if (wide == text.end())
        return {};
    Failure f(Problem::AifTextBeyond8Bit);
    f.item(index).quoting(wide->unicode());
    f.other = text;
    return f;
}

// The UID of a UID text; `index` 0 for the AIF ID, 1 for the App ID.
common::Result<std::uint32_t> uidValue(const QString& text, qint64 index) {
    const auto value = uidOfText(text);
    if (!value) {
        Failure f(Problem::AifUidNotHex);
        f.item(index);
        f.other = text;
        return f;
    }
    return *value;
}

} // namespace

std::optional<std::uint32_t> hexTextValue(const QString& text) {
    // A "$" anywhere stops the prefixing, so "12$" fails below. The prefix goes in front of
    // everything, so " 12" and "-12" become "$ 12" and "$-12" and fail too: blanks and signs need
    // an explicit "$".
    const QString s = text.contains(QLatin1Char('$')) ? text : QLatin1Char('$') + text;
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        negative = s[i++] == QLatin1Char('-');
    if (i >= s.size() || s[i] != QLatin1Char('$'))
        return std::nullopt;
    ++i;
    if (i >= s.size())
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Testing after each digit keeps the 64-bit accumulator from wrapping however long the
        // text is; leading zeros do no harm.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    const auto v = static_cast<std::uint32_t>(value);
    // Negation wraps modulo 2^32: "-$1" gives 0xFFFFFFFF.
    return negative ? static_cast<std::uint32_t>(0u - v) : v;
}

std::optional<std::uint32_t> uidOfText(const QString& text) {
    if (!text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        // The text spells the bytes in file order; the file holds the value the phone reads.
        const auto bytes = hexTextValue(text);
        return bytes ? std::optional(byteSwapped(*bytes)) : std::nullopt;
    }
    // As the tools read a UID.
    bool tooLarge = false;
    // No byte swap on this path: the "0x" form already is the number the phone reads.
    return sdk::parseNumber(text, 32, &tooLarge);
}

common::Result<QByteArray> writeAif(const AifWriteInput& input) {
    const common::Result<sdk::AifIcons> icons =
        sdk::aifIconsOf(input.iconsFile, kMaxIconWidth, true);
    if (!icons)
        return icons.failure();
    const common::Result<std::uint32_t> uid2 = uidValue(input.uid2Text, 0);
    if (!uid2)
        return uid2.failure();
    const common::Result<std::uint32_t> uid3 = uidValue(input.uid3Text, 1);
    if (!uid3)
        return uid3.failure();

    sdk::AifContents contents;
    contents.uid2 = *uid2;
    contents.uid3 = *uid3;
    for (qsizetype k = 0; k < input.captions.size(); ++k) {
        const Caption& caption = input.captions[k];
        // Must come before toLatin1, which cannot represent characters above 0xFF and reports no
        // error for them.
        if (Failure wide = beyondEightBits(caption.text, k))
            return wide;
        contents.captions.append({caption.language, caption.text.toLatin1()});
    }
    // Index -1 tells the MIME text apart from the captions, which count from 0.
    if (Failure wide = beyondEightBits(input.mime, -1))
        return wide;
    contents.mime = input.mime.toLatin1();
    contents.capabilities = input.capabilities;
    return sdk::writeAif(contents, *icons);
}

} // namespace vellum
