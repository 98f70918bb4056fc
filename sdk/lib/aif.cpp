#include "aif.h"

#include "lereader.h"
#include "mbm.h"
#include "uidcrc.h"

#include <algorithm>

namespace sdk {

namespace {

using common::Failure;
using common::Problem;

// The later Series 60 AIF is a compiled resource file; its first UID names the resource form.
constexpr std::uint32_t kResourceFileUid = 0x101F4A6B;
constexpr std::uint32_t kDictionaryResourceFileUid = 0x101F5010;

// Length byte h of a caption stream: bit 1 marks an 8-bit text of (h - 2) / 4 characters, as
// EPOC release 5 files hold them; otherwise (h - 2) div 4 + 1, which is L for the 4 x L that
// Symbian 6 writes.
qint64 captionLength(std::uint8_t h) {
    if (h & 2)
        return h >> 2;
    return (int(h) - 2) / 4 + 1;
}

Failure refused(Problem problem, qint64 index = -1) {
    return Failure(problem).item(index);
}

Failure aboutCaption(Problem problem, qint64 index, const QByteArray& text) {
    Failure f = refused(problem, index);
    f.other = QString::fromLatin1(text);
    return f;
}

} // namespace

bool isCompressionCommand(std::uint8_t c) {
    return (c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F);
}

Failure checkCaption(QByteArrayView text) {
    if (text.isEmpty())
        return Failure(Problem::AifCaptionEmpty);
    if (text.size() > kMaxCaptionLength)
        return Failure(Problem::AifCaptionTooLong).quoting(text.size(), kMaxCaptionLength);
    const auto command = std::find_if(text.begin(), text.end(),
                                      [](char c) { return isCompressionCommand(std::uint8_t(c)); });
    if (command != text.end())
        return Failure(Problem::AifCaptionCommand).quoting(std::uint8_t(*command));
    return {};
}

common::Result<AifFile> readAif(QByteArrayView file) {
    const LeReader in(file);
    const auto uid1 = in.u32At(0);
    if (uid1 && (*uid1 == kResourceFileUid || *uid1 == kDictionaryResourceFileUid))
        return Failure(Problem::AifResourceFile).quoting(*uid1);
    if (file.size() < kAifHeaderLength || *uid1 != KDirectFileStoreUid)
        return Failure(Problem::AifNotFileStore);
    // An icons file shares the header; read as an AIF it would give captions made of bitmap bytes.
    if (isMbmFile(file))
        return Failure(Problem::AifIsMbm);

    AifFile aif;
    aif.uid2 = *in.u32At(4);
    aif.uid3 = *in.u32At(8);
    // The root stream must lie behind the header: its offset also becomes the trailer offset of
    // the icons taken out when there is no caption.
    const qint64 root = *in.u32At(16);
    if (root < kAifHeaderLength)
        return refused(Problem::AifRootInHeader);
    const auto countByte = in.u8At(root);
    if (!countByte)
        return refused(Problem::AifRootOutside);
    const qint64 n = *countByte >> 1;
    const auto iconCountByte = in.u8At(root + 1 + 6 * n);
    if (!iconCountByte)
        return refused(Problem::AifCaptionTableOutside);
    // An odd count byte reads as the icons it holds whole, as an odd caption count does.
    const qint64 icons = *iconCountByte / 2;
    const qint64 iconTable = root + 2 + 6 * n;
    if (!in.contains(iconTable, 6 * icons))
        return refused(Problem::AifIconTableOutside);

    QList<qint64> captionOffsets;
    qint64 first = root; // F: where the icon data ends
    qint64 end = root;   // E: the last byte of the caption region
    for (qint64 i = 0; i < n; ++i) {
        const qint64 entry = root + 1 + 6 * i;
        const qint64 at = *in.u32At(entry);
        if (at < kAifHeaderLength)
            return refused(Problem::AifCaptionInHeader, i);
        const auto h = in.u8At(at);
        if (!h)
            return refused(Problem::AifCaptionOutside, i);
        const qint64 length = captionLength(*h);
        const auto text = in.bytesAt(at + 1, length);
        if (!text)
            return refused(Problem::AifCaptionPastEnd, i);
        aif.captions.append({*in.u16At(entry + 4), text->toByteArray()});
        captionOffsets.append(at);
        if (i == 0)
            first = at;
        if (i + 1 == n)
            end = at + length;
    }
    // A caption region behind the root stream leaves no room for a MIME text.
    if (root - end > 2)
        aif.mime = in.bytesAt(end + 1, root - 1 - end)->toByteArray();

    // The icons taken out: the icon data at its own offsets, then a trailer at F that lists each
    // bitmap and its mask. Offsets must point into that icon data, or the file would address
    // bytes it does not hold.
    QList<std::uint32_t> offsets;
    offsets.reserve(2 * icons);
    for (qint64 i = 0; i < icons; ++i) {
        const qint64 bitmap = *in.u32At(iconTable + 6 * i);
        if (bitmap < kAifHeaderLength || bitmap + 4 > first)
            return refused(Problem::AifIconOutside, i);
        // The mask is found behind its bitmap by the record length, as a phone finds it.
        const qint64 mask = bitmap + *in.u32At(bitmap);
        if (mask + 4 > first)
            return refused(Problem::AifMaskOutside, i);
        offsets << std::uint32_t(bitmap) << std::uint32_t(mask);
    }
    // The AIF's header is as long as an MBM's, so the offsets hold in the icons file too.
    aif.icons = mbmHead();
    aif.icons.reserve(first + 4 + 4 * offsets.size());
    aif.icons.append(*in.bytesAt(kAifHeaderLength, first - kAifHeaderLength));
    finishMbm(aif.icons, offsets);
    aif.bitmaps = int(2 * icons);
    // The icons must be whole bitmaps that every reader of MBM files takes.
    const common::Result<MbmFile> mbm = parseMbm(aif.icons);
    if (!mbm)
        return mbm.failure();
    if (Failure f = checkBitmaps(*mbm))
        return f;

    // The capability block runs to the end of the file, or to a caption in a file that keeps its
    // captions behind the root stream.
    const qint64 capabilitiesAt = iconTable + 6 * icons;
    qint64 capabilitiesEnd = in.size();
    for (const qint64 at : captionOffsets)
        if (at >= capabilitiesAt)
            capabilitiesEnd = std::min(capabilitiesEnd, at);
    aif.capabilities = in.bytesAt(capabilitiesAt, capabilitiesEnd - capabilitiesAt)->toByteArray();
    return aif;
}

common::Result<AifIcons> aifIconsOf(QByteArrayView mbm, std::uint32_t maxWidth, bool allowNone) {
    common::Result<MbmFile> file = parseMbm(mbm);
    if (!file)
        return file.failure();
    if (Failure f = checkBitmaps(*file))
        return f;
    const QList<MbmBitmap>& bitmaps = file->bitmaps;
    const qsizetype count = bitmaps.size();
    maxWidth = std::min<std::uint32_t>(maxWidth, 0xFFFF); // the icon table holds two bytes
    if (count % 2 != 0 || count > kMaxAifBitmaps || (count == 0 && !allowNone))
        return Failure(Problem::AifBitmapCount).quoting(count, kMaxAifBitmaps);
    AifIcons icons;
    icons.trailer = file->trailer;
    icons.records = mbm.sliced(kAifHeaderLength, file->trailer - kAifHeaderLength);
    icons.bitmaps = int(count);
    for (qsizetype i = 0; i < count; i += 2) {
        const MbmBitmap& icon = bitmaps[i];
        // An AIF file lists only the icons; the phone finds each mask right behind its icon.
        if (bitmaps[i + 1].offset != icon.offset + icon.length)
            return refused(Problem::AifMaskApart, i / 2);
        if (icon.width > maxWidth)
            return refused(Problem::AifIconTooWide, i / 2).quoting(icon.width, maxWidth);
        icons.icons.append({std::uint32_t(icon.offset), icon.width});
    }
    return icons;
}

common::Result<QByteArray> writeAif(const AifContents& contents, const AifIcons& icons) {
    const QList<AifCaption>& captions = contents.captions;
    if (captions.size() > kMaxAifCaptions)
        return Failure(Problem::AifTooManyCaptions).quoting(captions.size(), kMaxAifCaptions);
    for (qsizetype k = 0; k < captions.size(); ++k) {
        if (Failure f = checkCaption(captions[k].text)) {
            f.item(k).other = QString::fromLatin1(captions[k].text);
            return f;
        }
    }
    const QByteArray& mime = contents.mime;
    if (mime.size() > kMaxMimeLength)
        return aboutCaption(Problem::AifMimeTooLong, -1, mime).quoting(mime.size(), kMaxMimeLength);
    // The reader finds the MIME text only behind the last caption, and only from two bytes on;
    // anything else would be written and never read again.
    if (!mime.isEmpty() && captions.isEmpty())
        return aboutCaption(Problem::AifMimeWithoutCaption, -1, mime);
    if (mime.size() == 1)
        return aboutCaption(Problem::AifMimeTooShort, -1, mime);

    qint64 root = icons.trailer + mime.size();
    for (const AifCaption& caption : captions)
        root += 1 + caption.text.size();
    if (root > 0xFFFFFFFF)
        return Failure(Problem::AifTooLarge);

    QByteArray out = uidHeader(KDirectFileStoreUid, contents.uid2, contents.uid3);
    out.reserve(root + 2 + 6 * (captions.size() + icons.icons.size()) +
                contents.capabilities.size());
    LeWriter w(out);
    w.u32(std::uint32_t(root));
    w.bytes(icons.records);
    // Bit 1 of the length byte marks an 8-bit text.
    const std::uint32_t textWidth = contents.uid2 == KAifEpocR5Uid ? 2 : 0;
    QList<std::uint32_t> captionOffsets;
    for (const AifCaption& caption : captions) {
        captionOffsets.append(std::uint32_t(w.pos()));
        w.u8(4 * std::uint32_t(caption.text.size()) + textWidth);
        w.bytes(caption.text);
    }
    w.bytes(mime);
    w.u8(2 * std::uint32_t(captions.size()));
    for (qsizetype k = 0; k < captions.size(); ++k) {
        w.u32(captionOffsets[k]);
        w.u16(captions[k].language);
    }
    w.u8(std::uint32_t(icons.bitmaps));
    for (const AifIcons::Icon& icon : icons.icons) {
        w.u32(icon.offset);
        w.u16(icon.width);
    }
    w.bytes(contents.capabilities);
    return out;
}

} // namespace sdk
