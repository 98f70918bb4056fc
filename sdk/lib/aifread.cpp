/*
 * Tells AIF files from MBMs and rebuilds an AIF's icons as an MBM in memory. The new header is as
 * long as the old one, so the bitmap records can be copied unchanged and their offsets still hold.
 * The reader moves forward through the root stream's tables, while record lengths are fetched by
 * absolute offset without moving it.
 */
#include "aifread.h"

#include "lereader.h"
#include "uidcrc.h"

namespace sdk {

namespace {

constexpr qint64 kHeaderLength = 20;
// UIDs 0x10000037, 0x10000042, 0 and their checksum.
constexpr char kMbmUids[] = "\x37\x00\x00\x10\x42\x00\x00\x10\x00\x00\x00\x00\x39\x64\x39\x47";

} // namespace

bool isAifFile(QByteArrayView file) {
    const LeReader r(file);
    const auto uid1 = r.u32At(0);
    const auto uid2 = r.u32At(4);
    // In a file cut before byte 8 uid2 is empty and would pass as unequal, so the size test is
    // needed.
    return file.size() >= kHeaderLength && uid1 == KDirectFileStoreUid &&
           uid2 != KMultiBitmapFileUid;
}

std::optional<QByteArray> aifIconsAsMbm(QByteArrayView aif, QString* error) {
    auto fail = [&](const QString& message) -> std::optional<QByteArray> {
        *error = message;
        return std::nullopt;
    };
    if (!isAifFile(aif))
        return fail(QStringLiteral("not an AIF file: wrong UIDs"));
    LeReader r(aif);
    const std::uint32_t root = *r.u32At(16);
    if (root < kHeaderLength || !r.seek(root))
        return fail(QStringLiteral("damaged AIF file: root stream outside the file"));
    const auto captionCount = r.u8();
    // The count byte holds twice the number of 6-byte entries: 4 skips 12 bytes.
    if (!captionCount || !r.seek(r.pos() + 6 * qint64(*captionCount >> 1)))
        return fail(QStringLiteral("damaged AIF file: caption table runs past the end"));
    const auto bitmaps = r.u8();
    // Checked for the whole table at once, so the reads in the loop below cannot run out.
    if (!bitmaps || !r.has(6 * qint64(*bitmaps / 2)))
        return fail(QStringLiteral("damaged AIF file: icon table runs past the end"));

    // The records lie before the root stream; the trailer goes where the root stream began.
    QByteArray mbm(kMbmUids, sizeof kMbmUids - 1);
    LeWriter w(mbm);
    // Completes the 20-byte header: 16 bytes of UIDs and checksum, then the trailer's offset.
    w.u32(root);
    w.bytes(aif.sliced(kHeaderLength, root - kHeaderLength));
    w.u32(2 * (*bitmaps / 2));
    for (int i = 0; i < *bitmaps / 2; ++i) {
        const std::uint32_t icon = *r.u32();
        r.u16(); // the icon's size
        // A record begins with its own length.
        const auto length = r.u32At(icon);
        if (icon < kHeaderLength || icon >= root || !length ||
            std::uint64_t(icon) + *length > 0xFFFFFFFFu)
            return fail(
                QStringLiteral("damaged AIF file: icon %1 lies outside the icon data").arg(i + 1));
        w.u32(icon);
        w.u32(icon + *length); // the mask follows its icon
    }
    return mbm;
}

} // namespace sdk
