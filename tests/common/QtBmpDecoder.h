/*
 * Builds a reference image with Qt's BMP reader, compares two images in detail, and produces
 * random BMP files from a seed. A file from BmpGenerator::next() goes through qtDecodedBmp(),
 * which applies the sdk header and stream checks first and lets Qt decode only what passes them.
 * differences() then sets that image against another decode and names the first mismatch it meets.
 * The generator keeps its random state and the start of the last file's pixel data between calls,
 * so a seed fixes the whole sequence of files, not a single one.
 */
#pragma once
// How BMP pixels were decoded before the format core decoded them itself: the core's checks, then
// Qt's own BMP decoder into an image made beforehand (cleared up to 8 bits). The core's decoder
// must give exactly this image for every file: the differential test and fuzz_bmp hold it to it.
// Also the generator of the many sound and damaged files they compare on.

#include "bmp.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include <cstring>

namespace test {

// Gives either the image or the Failure of the first step that refused the file, so refusals can
// be compared as well as images. The bytes are not copied for reading and must stay alive during
// the call.
inline common::Result<QImage> qtDecodedBmp(QByteArrayView bytes) {
    using common::Failure;
    using common::Problem;
    // A file shorter than kBmpHeadBytes is passed whole, as first() must not be asked for more
    // than there is. The full size goes along because the head alone does not tell it.
    const auto header =
        sdk::parseBmpHeader(bytes.first(std::min(bytes.size(), sdk::kBmpHeadBytes)), bytes.size());
    if (!header)
        return header.failure();
    const sdk::BmpHeader& h = *header;
    if (Failure f = sdk::checkBmpStream(h, bytes))
        return f;
    // This limit comes before the image is made, so a header that claims a huge size ends here
    // without the allocation.
    if (h.width * h.height > sdk::kMaxBitmapPixels)
        return Failure(Problem::BmpTooLarge).quoting(h.width, h.height);
    // The fourth mask is the alpha mask. It counts only with bit fields; otherwise the image is
    // opaque RGB32, even if the header holds a mask there.
    const bool alpha = h.compression == sdk::BmpBitFields && h.masks[3] != 0;
    const QImage::Format format = h.bpp == 1   ? QImage::Format_Mono
                                  : h.bpp <= 8 ? QImage::Format_Indexed8
                                  : alpha      ? QImage::Format_ARGB32
                                               : QImage::Format_RGB32;
    QImage image(int(h.width), int(h.height), format);
    if (image.isNull())
        return Failure(Problem::BmpUndecodable);
    // A run-length stream may skip pixels with moves or early line ends. Those keep what the image
    // held before, so without clearing they would be leftover memory and two decodes could differ
    // by chance.
    if (h.bpp <= 8)
        std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    // Both kinds of detection are off so that the BMP handler named above is used, whatever the
    // content looks like.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // read() can decode into the image it is given when size and format match, which is what lets
    // the cleared pixels show through. It may also replace the image, so the size is checked again
    // afterwards.
    if (!reader.read(&image) || image.width() != h.width || image.height() != h.height)
        return Failure(Problem::BmpUndecodable);
    return image;
}

// What two decodes of one file differ in, or nothing when they agree to the byte: form, size,
// colour table, resolution and every byte of every row, padding included.
inline QString differences(const QImage& a, const QImage& b) {
    // In these messages the value of `b` comes first and that of `a` follows "not": `a` is the
    // expected image, `b` the one under test.
    if (a.format() != b.format())
        return QStringLiteral("format %1, not %2").arg(b.format()).arg(a.format());
    if (a.size() != b.size())
        return QStringLiteral("size");
    if (a.colorTable() != b.colorTable())
        return QStringLiteral("colour table of %1, not %2")
            .arg(b.colorTable().size())
            .arg(a.colorTable().size());
    if (a.dotsPerMeterX() != b.dotsPerMeterX() || a.dotsPerMeterY() != b.dotsPerMeterY())
        return QStringLiteral("resolution %1 x %2, not %3 x %4")
            .arg(b.dotsPerMeterX())
            .arg(b.dotsPerMeterY())
            .arg(a.dotsPerMeterX())
            .arg(a.dotsPerMeterY());
    // Format and size are known to be equal here, so rows of `a` and `b` can be compared at the
    // same length. The first differing row ends the search.
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.bytesPerLine())) != 0)
            return QStringLiteral("row %1").arg(y);
    }
    return {};
}

// BMP files of every layout the core reads, most of them sound, many damaged: streams and rows
// cut anywhere, bytes changed, odd offsets, masks and palette sizes.
class BmpGenerator {
public:
    explicit BmpGenerator(quint32 seed) : m_random(seed) {}

    // Three of the eight draws damage the file and five leave it as sound() built it. sound() must
    // run first, since it also sets m_rowsAt for the file being changed.
    QByteArray next() {
        QByteArray file = sound();
        switch (below(8)) {
        case 0: // cut anywhere
            // The new length runs from 0 to the full size, so both an empty file and an uncut one
            // can come out.
            file.truncate(below(int(file.size()) + 1));
            break;
        case 1: { // a few bytes changed
            for (int i = below(4) + 1; i > 0 && !file.isEmpty(); --i)
                file[below(int(file.size()))] = char(below(256));
            break;
        }
        case 2: // bytes changed in the pixel data only
            // With an empty pixel stream the file ends at m_rowsAt and the loop does nothing.
            // Headers and palette stay intact here, so the damage gets as far as the decoding of
            // rows.
            for (int i = below(6) + 1; i > 0 && file.size() > m_rowsAt; --i)
                file[m_rowsAt + below(int(file.size() - m_rowsAt))] = char(below(256));
            break;
        default:
            break;
        }
        return file;
    }

private:
    // A number from 0 to n - 1. For n of 0 or less it gives 0 without drawing from the generator.
    int below(int n) { return n <= 0 ? 0 : int(m_random.bounded(quint32(n))); }
    bool chance(int percent) { return below(100) < percent; }

    // Appends the low `bytes` bytes of the value, lowest first: 0x7C00 in 2 bytes becomes 00 7C.
    static void le(QByteArray& out, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char((value >> (8 * i)) & 0xFF));
    }

    // A quarter of the masks are zero, a quarter are random bits, which may have holes, and half
    // come from the table of contiguous, split and single-bit masks.
    quint32 mask() {
        static const quint32 common[] = {0x7C00,     0x03E0,     0x001F,     0xF800,     0x07E0,
                                         0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0xF0000000,
                                         0x3FF00000, 0x000FFC00, 0x3FF,      0x0F0F,     0x8000,
                                         0x1,        0x7FFFFFFF};
        switch (below(4)) {
        case 0:
            return 0;
        case 1:
            return m_random.generate();
        default:
            return common[below(int(std::size(common)))];
        }
    }

    // A run-length stream for a bitmap of that size: runs, literals, moves, ends of lines, mostly
    // fitting the rows, now and then too long, and an end of bitmap (or not).
    QByteArray stream(int width, int height, bool rle4) {
        QByteArray out;
        const int codes = below(height * 6 + 10);
        for (int i = 0; i < codes; ++i) {
            const int kind = below(100);
            if (kind < 40) {
                // For a width of 40 the count is usually 1 to 41, so a run can pass the end of its
                // row even from the first column.
                out.append(char(1 + below(chance(80) ? width + 1 : 255)));
                out.append(char(below(256)));
            } else if (kind < 65) {
                // Literals start at 3 pixels because 0, 1 and 2 after a zero byte are the codes
                // for end of line, end of bitmap and move.
                const int n = 3 + below(chance(80) ? std::max(1, width) : 252);
                out.append('\0');
                out.append(char(std::min(n, 255)));
                // RLE4 packs two pixels into a byte, so 5 pixels take 3 bytes. An odd byte count
                // then gets one byte of padding, as literals must end on an even boundary.
                const int bytes = rle4 ? (std::min(n, 255) + 1) / 2 : std::min(n, 255);
                for (int b = 0; b < bytes; ++b)
                    out.append(char(below(chance(50) ? 16 : 256)));
                if (bytes % 2)
                    out.append(char(below(256)));
            } else if (kind < 85) {
                // The length is given explicitly because the text begins with a zero byte and
                // would otherwise count as empty.
                out.append("\0\0", 2);
            } else if (kind < 95) {
                out.append('\0');
                out.append('\2');
                out.append(char(below(chance(70) ? 4 : 256)));
                out.append(char(below(chance(70) ? 3 : 256)));
            } else {
                // This ends the bitmap in mid-stream, so codes appended later in the loop lie
                // behind the end.
                out.append("\0\1", 2);
            }
        }
        if (chance(70))
            out.append("\0\1", 2);
        return out;
    }

    QByteArray sound() {
        static const int depths[] = {1, 4, 8, 16, 24, 32};
        static const int headers[] = {12, 40, 40, 40, 64, 108, 124};
        const int headerSize = headers[below(int(std::size(headers)))];
        const int bpp = depths[below(6)];
        int compression = 0;
        if ((bpp == 4 || bpp == 8) && chance(50))
            compression = bpp == 8 ? 1 : 2;
        else if ((bpp == 16 || bpp == 32) && chance(50))
            compression = 3;
        // The 12-byte header has no compression field, so its pixels must be plain rows.
        if (headerSize == 12)
            compression = 0;
        const int width = 1 + below(chance(90) ? 40 : 300);
        const int height = 1 + below(chance(90) ? 12 : 300);
        const bool topDown = headerSize != 12 && chance(20);
        int colours = 0;
        if (bpp <= 8 && chance(50))
            colours = 1 + below(bpp == 1 ? 4 : 1 << bpp);
        else if (bpp > 8 && chance(10))
            colours = below(8);
        // A colour count of 0 stands for the full palette up to 8 bits, 16 entries at 4 bits.
        // Above 8 bits it means no palette.
        const int entries = bpp <= 8 ? (colours ? colours : 1 << bpp) : colours;
        const int entryBytes = headerSize == 12 ? 3 : 4;

        QByteArray info;
        le(info, quint32(headerSize), 4);
        if (headerSize == 12) {
            le(info, quint32(width), 2);
            le(info, quint32(height), 2);
            le(info, 1, 2);
            le(info, quint32(bpp), 2);
        } else {
            le(info, quint32(width), 4);
            // A negative height marks rows stored from the top down; the cast keeps its two's
            // complement bits.
            le(info, quint32(topDown ? -height : height), 4);
            le(info, 1, 2);
            le(info, quint32(bpp), 2);
            le(info, quint32(compression), 4);
            le(info, 0, 4);
            static const qint32 resolutions[] = {0, 2835, 3780, -5, 1, 0x7FFFFFFF};
            le(info, quint32(resolutions[below(6)]), 4);
            le(info, quint32(resolutions[below(6)]), 4);
            le(info, quint32(colours), 4);
            le(info, 0, 4);
            while (info.size() < headerSize)
                info.append('\0');
            if (headerSize >= 108) {
                // Headers of 108 bytes and more hold the four masks inside, from byte 40, and the
                // zero padding above has already made room for them. Shorter headers get three
                // masks after the header instead, and only with bit fields.
                for (int i = 0; i < 4; ++i) {
                    const quint32 m = mask();
                    std::memcpy(info.data() + 40 + 4 * i, &m, 4);
                }
            }
        }
        QByteArray tables;
        if (compression == 3 && headerSize < 108)
            for (int i = 0; i < 3; ++i)
                le(tables, mask(), 4);
        for (int i = 0; i < entries; ++i)
            for (int b = 0; b < entryBytes; ++b)
                tables.append(char(chance(30) ? (b == 0 ? 0 : 255) : below(256)));

        QByteArray pixels;
        if (compression == 1 || compression == 2) {
            pixels = stream(width, height, compression == 2);
        } else {
            // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 * 4 =
            // 16 bytes.
            const qint64 stride = (qint64(width) * bpp + 31) / 32 * 4;
            for (qint64 i = 0; i < stride * height; ++i)
                pixels.append(char(below(256)));
        }
        const int gap = chance(20) ? below(9) : 0;
        const qint64 natural = 14 + headerSize + tables.size();
        qint64 offset = natural + gap;
        if (chance(5))
            offset = below(int(natural)); // into the headers or the palette
        QByteArray out("BM");
        le(out, quint32(natural + gap + pixels.size()), 4);
        le(out, 0, 4);
        le(out, quint32(offset), 4);
        out += info + tables + QByteArray(gap, char(0xEE)) + pixels;
        // Where the pixels really lie, which differs from the offset in the header when that was
        // pointed into the headers or palette.
        m_rowsAt = natural + gap;
        return out;
    }

    QRandomGenerator m_random;
    qint64 m_rowsAt = 0;
};

} // namespace test
