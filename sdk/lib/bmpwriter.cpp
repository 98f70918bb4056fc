/*
 * Builds BMP headers, packs single rows, and writes a whole MBM bitmap out as a BMP.
 * writeBmpOfBitmap emits the file in order through a callback, the head first and then bands of
 * rows from the bottom up, so only one band of unpacked rows is held at a time. bmpOfBitmap is the
 * same path with a callback that gathers the pieces in memory. The row packers write a full padded
 * stride, which is what lets their callers place rows at multiples of it.
 */
#include "bmpwriter.h"

#include "bmp.h"
#include "lereader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace sdk {

common::Result<QByteArray> bmpHead(const BmpFormat& f) {
    const qint64 stride = bmpStride(f.width, f.bpp);
    const qint64 masks = f.bpp == 16 ? 3 * 4 : 0;
    // With 256 palette entries the rows start at 14 + 40 + 1024 = 1078; at 16 bits without a
    // palette, at 14 + 40 + 12 = 66.
    const qint64 rowsAt = 14 + 40 + masks + 4 * qint64(f.palette.size());
    const qint64 total = rowsAt + stride * f.height;
    // Checked in 64 bits before the sizes are narrowed to the 32-bit fields below.
    if (total > std::numeric_limits<std::int32_t>::max())
        return common::Failure(common::Problem::BmpTooLargeToWrite);
    QByteArray head;
    head.reserve(rowsAt);
    LeWriter w(head);
    w.bytes("BM");
    w.u32(std::uint32_t(total));
    w.u32(0);
    w.u32(std::uint32_t(rowsAt));
    w.u32(40);
    w.u32(f.width);
    w.u32(f.height); // bottom row first
    w.u16(1);
    w.u16(f.bpp);
    w.u32(f.bpp == 16 ? BmpBitFields : BmpRgb);
    w.u32(std::uint32_t(stride * f.height));
    w.u32(std::uint32_t(f.xPixelsPerMetre));
    w.u32(std::uint32_t(f.yPixelsPerMetre));
    w.u32(std::uint32_t(f.palette.size()));
    w.u32(f.importantColours);
    // These masks describe the 5-6-5 layout that packBmpRow produces, so the two must change
    // together.
    if (f.bpp == 16) {
        w.u32(0xF800);
        w.u32(0x07E0);
        w.u32(0x001F);
    }
    // Written low byte first, 0x00RRGGBB becomes blue, green, red and 0, the order of a palette
    // entry; the mask clears the alpha.
    for (const Rgb c : f.palette)
        w.u32(c & 0xFFFFFF);
    return head;
}

void packBmpRow(const Rgb* pixels, int width, int bpp, std::uint8_t* row) {
    std::uint8_t* out = row;
    switch (bpp) {
    case 16:
        for (int x = 0; x < width; ++x) {
            const Rgb p = pixels[x];
            // Red 255, green 128 and blue 8 give 31, 32 and 1, hence 0xFC01, stored as the bytes
            // 01 FC.
            const unsigned v = (redOf(p) >> 3) << 11 | (greenOf(p) >> 2) << 5 | blueOf(p) >> 3;
            *out++ = std::uint8_t(v);
            *out++ = std::uint8_t(v >> 8);
        }
        break;
    default: // 24 bits, and 32 with a fourth byte of 0
        for (int x = 0; x < width; ++x) {
            const Rgb p = pixels[x];
            *out++ = std::uint8_t(blueOf(p));
            *out++ = std::uint8_t(greenOf(p));
            *out++ = std::uint8_t(redOf(p));
            if (bpp == 32)
                *out++ = 0;
        }
    }
    // Three pixels at 24 bits take 9 bytes of a 12-byte stride, so 3 bytes are cleared here.
    std::memset(out, 0, size_t(row + bmpStride(width, bpp) - out));
}

void packBmpIndices(const std::uint8_t* indices, int width, int bpp, std::uint8_t* row) {
    const qint64 stride = bmpStride(width, bpp);
    // The narrow depths OR their bits into the row, so it has to start at zero; this also clears
    // the padding.
    std::memset(row, 0, size_t(stride));
    for (int x = 0; x < width; ++x) {
        const unsigned i = indices[x];
        // The leftmost pixel goes in the highest bits: at 1 bit, pixel 10 lands in byte 1, bit 5.
        // At 4 bits only the low half of an index is kept.
        if (bpp == 1)
            row[x / 8] |= std::uint8_t((i & 1) << (7 - x % 8));
        else if (bpp == 4)
            row[x / 2] |= std::uint8_t(x % 2 == 0 ? i << 4 : i & 0x0F);
        else
            row[x] = std::uint8_t(i);
    }
}

common::Result<QByteArray> bmpOfBitmap(const MbmBitmap& bitmap) {
    QByteArray out;
    const common::Failure failure = writeBmpOfBitmap(bitmap, [&](QByteArrayView piece) {
        out.append(piece);
        return common::Failure();
    });
    if (failure)
        return failure;
    return out;
}

// Each piece is a view of a buffer that is reused for the next band, so `put` must use or copy it
// before returning. A failure from `put` ends the writing and is passed on.
common::Failure writeBmpOfBitmap(const MbmBitmap& bitmap,
                                 const std::function<common::Failure(QByteArrayView)>& put) {
    if (common::Failure failure = checkBitmapSize(bitmap))
        return failure;
    const int width = int(bitmap.width), height = int(bitmap.height);
    const bool grey = !bitmap.depth.colour;
    BmpFormat format;
    format.width = width;
    format.height = height;
    format.bpp = grey ? 8 : 24;
    // Entry i is the grey of level i, so a pixel's level serves directly as its index.
    for (int i = 0; grey && i < 256; ++i)
        format.palette.append(rgbOf(i, i, i));
    format.xPixelsPerMetre = std::int32_t(pixelsPerMetre(bitmap.twipsWidth, width));
    format.yPixelsPerMetre = std::int32_t(pixelsPerMetre(bitmap.twipsHeight, height));
    const auto head = bmpHead(format);
    if (!head)
        return head.failure();

    // The MBM's rows run top down and the BMP's bottom up: a first pass notes where each band of
    // rows starts in the packed data (and that it all unpacks), then the bands are unpacked from
    // the last to the first.
    constexpr int kBandRows = 64;
    const qint64 mbmStride = rowBytes(width, bitmap.depth.bpp);
    const bool exact = bitmap.compression != NoCompression;
    PixelReader reader(bitmap.data, bitmap.compression);
    std::vector<PixelReader> bandStarts;
    bool unpacks = true;
    for (int top = 0; top < height && unpacks; top += kBandRows) {
        // The copy is taken before the skip and so keeps the band's starting position. A height of
        // 150 gives bands starting at rows 0, 64 and 128.
        bandStarts.push_back(reader);
        unpacks = reader.skip(mbmStride * std::min(kBandRows, height - top));
    }
    const common::Failure damaged(common::Problem::BitmapDamaged);
    // Decided before the first `put`, so data that fails this pass produces no output at all. Only
    // compressed data must also end cleanly.
    if (!unpacks || (exact && !reader.endsCleanly()))
        return damaged;
    if (common::Failure failure = put(*head))
        return failure;

    const qint64 stride = bmpStride(width, format.bpp);
    QByteArray band(stride * std::min(kBandRows, height), '\0');
    std::vector<std::uint8_t> raw(static_cast<size_t>(mbmStride));
    std::vector<Rgb> line(static_cast<size_t>(width));
    std::vector<std::uint8_t> levels(grey ? width : 0);
    // The index is signed so that the loop can end by passing below 0.
    for (qsizetype b = bandStarts.size() - 1; b >= 0; --b) {
        PixelReader rows = bandStarts[b];
        // Of 150 rows the last band holds 22, and it is the first one written.
        const int count = std::min(kBandRows, height - int(b) * kBandRows);
        for (int i = 0; i < count; ++i) {
            if (!rows.read(raw.data(), mbmStride)) // the first pass passed over the same data
                return damaged;
            decodeRow(raw.data(), width, bitmap.depth, line.data());
            // Rows unpack top down but are placed from the band's end backwards: with 22 rows, the
            // first goes to slot 21.
            auto* dst = reinterpret_cast<std::uint8_t*>(band.data()) + stride * (count - 1 - i);
            if (grey) {
                std::transform(line.begin(), line.end(), levels.begin(),
                               [](Rgb p) { return std::uint8_t(redOf(p)); });
                packBmpIndices(levels.data(), width, 8, dst);
            } else {
                packBmpRow(line.data(), width, 24, dst);
            }
        }
        if (common::Failure failure = put(QByteArrayView(band).first(stride * count)))
            return failure;
    }
    return {};
}

} // namespace sdk
