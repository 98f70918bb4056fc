#include "aifreader.h"

#include "bytereader.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace vellum {

namespace {

AifReadResult refused(const QString& text) {
    AifReadResult result;
    result.error = text;
    return result;
}

AifReadResult damaged(const QString& what) {
    return refused(
        QCoreApplication::translate("AifReader", "Wrong file format! The file is damaged: %1.")
            .arg(what));
}

std::array<std::uint8_t, 4> uidAt(const ByteReader& in, std::uint64_t offset) {
    std::array<std::uint8_t, 4> uid{};
    for (std::size_t i = 0; i < uid.size(); ++i)
        uid[i] = *in.u8(offset + i);
    return uid;
}

// UID2 of an MBM file.
constexpr std::uint32_t kMultiBitmapUid = 0x10000042;

// The later Series 60 AIF is a compiled resource file; its first UID names the resource form.
constexpr std::uint32_t kResourceFileUid = 0x101F4A6B;
constexpr std::uint32_t kDictionaryResourceFileUid = 0x101F5010;

// A file that is an AIF of a kind the editor cannot read, rather than a damaged one.
std::optional<QString> unsupportedKind(const ByteReader& in) {
    const auto uid1 = in.u32(0);
    if (!uid1 || (*uid1 != kResourceFileUid && *uid1 != kDictionaryResourceFileUid))
        return std::nullopt;
    return QCoreApplication::translate(
               "AifReader",
               "This kind of AIF file is not supported. It is a compiled resource file "
               "(first UID %1), as later Series 60 versions write them; Vellum reads "
               "the AIF files of Symbian OS 6.1 and EPOC (first UID 0x10000037).")
        .arg(hexNumber(*uid1, 8));
}

// Length byte h of a caption stream: bit 1 marks an 8-bit text of (h - 2) / 4 characters, as
// EPOC release 5 files hold them; otherwise (h - 2) div 4 + 1, which is L for the 4 x L that the
// editor and Symbian 6 write.
std::uint64_t captionLength(std::uint8_t h) {
    if (h & 2)
        return h >> 2;
    return static_cast<std::uint64_t>((static_cast<int>(h) - 2) / 4 + 1);
}

} // namespace

QString uidText(const std::array<std::uint8_t, 4>& uid) {
    QString text;
    for (std::uint8_t byte : uid)
        text += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

AifReadResult readAif(QByteArrayView file) {
    const ByteReader in(file);
    if (const auto unsupported = unsupportedKind(in))
        return refused(*unsupported);
    if (!hasFileStoreHeader(in))
        return refused(QString::fromLatin1(kWrongFileFormat));
    // An icons file shares the header; read as an AIF it would give captions made of bitmap bytes.
    if (*in.u32(4) == kMultiBitmapUid)
        return refused(QCoreApplication::translate(
            "AifReader", "This is an MBM file (a multi-bitmap file), not an AIF file. To take its "
                         "icons into the next save, choose it with the folder button beside the "
                         "icons file; mbmview shows its bitmaps."));

    AifContents aif;
    aif.uid2 = uidAt(in, 4);
    aif.uid3 = uidAt(in, 8);

    // The root stream must lie behind the header: its offset also becomes the trailer offset of
    // the extracted file when there is no caption.
    const std::uint64_t root = *in.u32(16);
    const auto countByte = in.u8(root);
    if (root < kHeaderSize)
        return damaged(
            QCoreApplication::translate("AifReader", "the root stream lies inside the header"));
    if (!countByte)
        return damaged(
            QCoreApplication::translate("AifReader", "the root stream lies outside the file"));
    const std::uint64_t n = *countByte >> 1;
    const std::uint64_t iconCountAt = root + 1 + 6 * n;
    const auto iconCountByte = in.u8(iconCountAt);
    if (!iconCountByte)
        return damaged(QCoreApplication::translate(
            "AifReader", "the caption table runs past the end of the file"));
    const std::uint64_t bitmaps = *iconCountByte;
    const std::uint64_t icons = bitmaps / 2;
    const std::uint64_t iconTable = iconCountAt + 1;
    if (!in.contains(iconTable, 6 * icons))
        return damaged(QCoreApplication::translate("AifReader",
                                                   "the icon table runs past the end of the file"));

    QList<std::uint64_t> captionOffsets;
    std::uint64_t first = root; // F: where the icon data ends
    std::uint64_t end = root;   // E: the last byte of the caption region
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t entry = root + 1 + 6 * i;
        const std::uint64_t at = *in.u32(entry);
        const auto h = in.u8(at);
        if (at < kHeaderSize)
            return damaged(
                QCoreApplication::translate("AifReader", "caption %1 lies inside the header")
                    .arg(i + 1));
        if (!h)
            return damaged(
                QCoreApplication::translate("AifReader", "caption %1 lies outside the file")
                    .arg(i + 1));
        const std::uint64_t length = captionLength(*h);
        const auto text = in.bytes(at + 1, length);
        if (!text)
            return damaged(
                QCoreApplication::translate("AifReader", "caption %1 runs past the end of the file")
                    .arg(i + 1));
        aif.captions.append({QString::fromLatin1(*text), *in.u16(entry + 4)});
        captionOffsets.append(at);
        if (i == 0)
            first = at;
        if (i + 1 == n)
            end = at + length;
    }

    // An unsigned 32-bit difference, so a caption region behind the root
    // stream gives no MIME text rather than a negative length.
    if (static_cast<std::uint32_t>(root - end) > 2 && end + 1 <= root - 1)
        aif.mime = QString::fromLatin1(*in.bytes(end + 1, root - 1 - end));

    // The extracted file: the icon data at its own offsets, then a trailer at F that lists
    // every bitmap and its mask. Offsets must point into that icon data, or the file written
    // would address bytes it does not hold.
    QByteArray trailer(static_cast<qsizetype>(4 + 4 * bitmaps), '\0');
    trailer[0] = static_cast<char>(bitmaps);
    for (std::uint64_t i = 0; i < icons; ++i) {
        const std::uint64_t entry = iconTable + 6 * i;
        const std::uint32_t bitmap = *in.u32(entry);
        if (bitmap < kHeaderSize || std::uint64_t{bitmap} + 4 > first)
            return damaged(
                QCoreApplication::translate("AifReader", "icon %1 lies outside the icon data")
                    .arg(i + 1));
        const std::uint64_t mask = std::uint64_t{bitmap} + *in.u32(bitmap);
        if (mask + 4 > first)
            return damaged(QCoreApplication::translate(
                               "AifReader", "the mask of icon %1 lies outside the icon data")
                               .arg(i + 1));
        const qsizetype slot = static_cast<qsizetype>(4 + 8 * i);
        for (int b = 0; b < 4; ++b) {
            trailer[slot + b] = static_cast<char>((bitmap >> (8 * b)) & 0xFF);
            trailer[slot + 4 + b] = static_cast<char>((mask >> (8 * b)) & 0xFF);
        }
    }

    aif.mbm.reserve(static_cast<qsizetype>(first + trailer.size()));
    aif.mbm.append(reinterpret_cast<const char*>(kMbmHeader.data()), kMbmHeader.size());
    appendU32(aif.mbm, static_cast<std::uint32_t>(first));
    aif.mbm.append(*in.bytes(kHeaderSize, first - kHeaderSize));
    aif.mbm.append(trailer);

    // The capability block runs to the end of the file, or to a caption or the MIME text in a
    // file that keeps them behind its root stream.
    const std::uint64_t capabilitiesAt = iconTable + 6 * icons;
    std::uint64_t capabilitiesEnd = in.size();
    for (const std::uint64_t at : captionOffsets)
        if (at >= capabilitiesAt)
            capabilitiesEnd = std::min(capabilitiesEnd, at);
    aif.capabilities = in.bytes(capabilitiesAt, capabilitiesEnd - capabilitiesAt)->toByteArray();

    aif.bitmapCount = static_cast<int>(bitmaps);
    AifReadResult result;
    result.aif = std::move(aif);
    return result;
}

} // namespace vellum
