#include "aifwriter.h"

#include "MBUtils.h"
#include "bytereader.h"

#include <QCoreApplication>

#include <algorithm>
#include <variant>

namespace vellum {

namespace {

AifWriteResult refused(const QString& text) {
    AifWriteResult result;
    result.error = text;
    return result;
}

// The first character that one byte of 8-bit text cannot hold, if any.
std::optional<QChar> firstWideChar(const QString& text) {
    const auto wide =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
    if (wide == text.end())
        return std::nullopt;
    return *wide;
}

// The first character that Symbian's compressed Unicode reads as one of its commands rather
// than as itself: 0x01 to 0x08, 0x0B, 0x0C and 0x0E to 0x1F.
std::optional<QChar> firstCommandChar(const QString& text) {
    const auto command = std::find_if(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x01 && u <= 0x08) || u == 0x0B || u == 0x0C || (u >= 0x0E && u <= 0x1F);
    });
    if (command == text.end())
        return std::nullopt;
    return *command;
}

struct IconEntry {
    std::uint32_t bitmapOffset;
    std::uint8_t width;
};

struct IconsFile {
    QByteArrayView records; // bytes 20 to X - 1
    std::uint32_t trailer = 0;
    std::uint8_t bitmapCount = 0;
    QList<IconEntry> icons;
};

std::variant<IconsFile, QString> readIconsFile(QByteArrayView file) {
    const ByteReader in(file);
    if (!hasFileStoreHeader(in))
        return QString::fromLatin1(kWrongIconsFile);

    IconsFile icons;
    icons.trailer = *in.u32(16);
    const auto count = in.u32(icons.trailer);
    if (icons.trailer < kHeaderSize || !count)
        return QCoreApplication::translate(
            "AifWriter", "The icons file is damaged: its bitmap table lies outside the file.");
    if (*count % 2 != 0)
        return QCoreApplication::translate(
                   "AifWriter", "The icons file holds %1 bitmaps. An AIF file needs an even number "
                                "of them: each icon followed by its mask.")
            .arg(*count);
    if (*count > kMaxBitmaps)
        return QCoreApplication::translate(
                   "AifWriter", "The icons file holds %1 bitmaps. An AIF file can hold at most %2.")
            .arg(*count)
            .arg(kMaxBitmaps);
    if (!in.contains(std::uint64_t{icons.trailer} + 4, 4 * std::uint64_t{*count}))
        return QCoreApplication::translate(
            "AifWriter", "The icons file is damaged: its bitmap table runs past the end of "
                         "the file.");
    icons.bitmapCount = static_cast<std::uint8_t>(*count);
    icons.records = *in.bytes(kHeaderSize, icons.trailer - kHeaderSize);

    for (std::uint32_t j = 0; j < *count / 2; ++j) {
        const std::uint32_t at = *in.u32(std::uint64_t{icons.trailer} + 4 + 8 * j);
        // The offset is copied into the AIF file, where only the bitmap records are kept.
        if (at < kHeaderSize || std::uint64_t{at} + 12 > icons.trailer)
            return QCoreApplication::translate(
                       "AifWriter", "The icons file is damaged: bitmap %1 lies outside its bitmap "
                                    "data.")
                .arg(2 * j);
        // The mask is found behind its bitmap by the record length, as a phone finds it.
        const std::uint64_t mask = std::uint64_t{at} + *in.u32(at);
        if (mask + 4 > icons.trailer)
            return QCoreApplication::translate(
                       "AifWriter", "The icons file is damaged: the mask of bitmap %1 lies outside "
                                    "its bitmap data.")
                .arg(2 * j);
        const std::uint32_t width = *in.u32(std::uint64_t{at} + 8);
        if (width > kMaxIconWidth)
            return QCoreApplication::translate(
                       "AifWriter", "Icon %1 of the icons file is %2 pixels wide. An AIF file can "
                                    "hold icons up to %3 pixels wide.")
                .arg(j + 1)
                .arg(width)
                .arg(kMaxIconWidth);
        icons.icons.append({at, static_cast<std::uint8_t>(width)});
    }
    return icons;
}

std::optional<QString> checkUid(const QString& label, const QString& text, std::uint32_t& value) {
    const auto converted = hexTextValue(text);
    if (!converted)
        return QCoreApplication::translate(
                   "AifWriter", "The %1 \"%2\" is not a hexadecimal number. Enter up to eight "
                                "hexadecimal digits in file byte order, for example 383A0010.")
            .arg(label, text);
    value = *converted;
    return std::nullopt;
}

std::optional<QString> checkText(const QList<Caption>& captions, const QString& mime) {
    if (captions.size() > kMaxCaptions)
        return QCoreApplication::translate(
                   "AifWriter", "There are %1 captions. An AIF file can hold at most %2.")
            .arg(captions.size())
            .arg(kMaxCaptions);
    for (qsizetype k = 0; k < captions.size(); ++k) {
        const QString& text = captions[k].text;
        if (text.isEmpty())
            return QCoreApplication::translate("AifWriter", "Caption %1 is empty.").arg(k + 1);
        if (text.size() > kMaxCaptionLength)
            return QCoreApplication::translate(
                       "AifWriter", "Caption %1 \"%2\" has %3 characters. A caption can have at "
                                    "most %4.")
                .arg(k + 1)
                .arg(text)
                .arg(text.size())
                .arg(kMaxCaptionLength);
        if (const auto wide = firstWideChar(text))
            return QCoreApplication::translate(
                       "AifWriter", "Caption %1 \"%2\" holds the character \"%3\", which 8-bit "
                                    "text cannot hold.")
                .arg(k + 1)
                .arg(text, *wide);
        if (const auto command = firstCommandChar(text))
            return QCoreApplication::translate(
                       "AifWriter", "Caption %1 \"%2\" holds the control character %3, which the "
                                    "phone would read as a command of its compressed text, not as "
                                    "a character.")
                .arg(k + 1)
                .arg(text)
                .arg(hexNumber(command->unicode(), 2));
    }
    if (mime.size() > kMaxMimeLength)
        return QCoreApplication::translate(
                   "AifWriter", "The MIME text has %1 characters. It can have at most %2.")
            .arg(mime.size())
            .arg(kMaxMimeLength);
    if (const auto wide = firstWideChar(mime))
        return QCoreApplication::translate(
                   "AifWriter", "The MIME text holds the character \"%1\", which 8-bit text "
                                "cannot hold.")
            .arg(*wide);
    // The reader finds the MIME text only behind the last caption, and only from two bytes on;
    // anything else would be written and never shown again.
    if (!mime.isEmpty() && captions.isEmpty())
        return QCoreApplication::translate(
                   "AifWriter", "The MIME text \"%1\" can only be kept in a file with at least one "
                                "caption. Add a caption, or leave the MIME text empty.")
            .arg(mime);
    if (mime.size() == 1)
        return QCoreApplication::translate(
                   "AifWriter", "The MIME text \"%1\" has one character. An AIF file keeps a MIME "
                                "text of at least two characters; make it longer, or leave it "
                                "empty.")
            .arg(mime);
    return std::nullopt;
}

void appendUidBigEndian(QByteArray& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        appendU8(out, (value >> shift) & 0xFF);
}

} // namespace

std::optional<std::uint32_t> hexTextValue(const QString& text) {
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
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    const auto v = static_cast<std::uint32_t>(value);
    return negative ? static_cast<std::uint32_t>(0u - v) : v;
}

AifWriteResult writeAif(const AifWriteInput& input) {
    const auto parsed = readIconsFile(input.iconsFile);
    if (const auto* error = std::get_if<QString>(&parsed))
        return refused(*error);
    const auto& icons = std::get<IconsFile>(parsed);

    std::uint32_t uid2 = 0;
    std::uint32_t uid3 = 0;
    if (const auto error =
            checkUid(QCoreApplication::translate("AifWriter", "AIF ID"), input.uid2Text, uid2))
        return refused(*error);
    if (const auto error =
            checkUid(QCoreApplication::translate("AifWriter", "App ID"), input.uid3Text, uid3))
        return refused(*error);
    if (const auto error = checkText(input.captions, input.mime))
        return refused(*error);

    std::uint64_t root = icons.trailer;
    for (const Caption& caption : input.captions)
        root += 1 + static_cast<std::uint64_t>(caption.text.size());
    root += static_cast<std::uint64_t>(input.mime.size());
    if (root > 0xFFFFFFFFu)
        return refused(QCoreApplication::translate("AifWriter",
                                                   "The icons file is too large for an AIF file."));

    QByteArray out;
    appendU32(out, 0x10000037);
    appendUidBigEndian(out, uid2);
    appendUidBigEndian(out, uid3);
    const auto checksum = UidChecksum(std::span<const std::uint8_t, 12>(
        reinterpret_cast<const std::uint8_t*>(out.constData()), 12));
    out.append(reinterpret_cast<const char*>(checksum.data()), checksum.size());
    appendU32(out, static_cast<std::uint32_t>(root));

    out.append(icons.records);

    // Bit 1 of the length byte marks an 8-bit text.
    const std::uint8_t textWidth = uid2 == byteSwapped(kEpocR5AifUid) ? 2 : 0;
    QList<std::uint32_t> captionOffsets;
    std::uint32_t position = icons.trailer;
    for (const Caption& caption : input.captions) {
        captionOffsets.append(position);
        appendU8(out, static_cast<std::uint8_t>(4 * caption.text.size() + textWidth));
        out.append(caption.text.toLatin1());
        position += 1 + static_cast<std::uint32_t>(caption.text.size());
    }
    out.append(input.mime.toLatin1());

    appendU8(out, static_cast<std::uint8_t>(2 * input.captions.size()));
    for (qsizetype k = 0; k < input.captions.size(); ++k) {
        appendU32(out, captionOffsets[k]);
        appendU16(out, input.captions[k].language);
    }
    appendU8(out, icons.bitmapCount);
    for (const IconEntry& icon : icons.icons) {
        appendU32(out, icon.bitmapOffset);
        appendU8(out, icon.width);
        appendU8(out, 0);
    }
    out.append(input.capabilities);

    AifWriteResult result;
    result.bytes = std::move(out);
    return result;
}

} // namespace vellum
