#include "bmpwriter.h"

#include "failuretext.h"

#include "bmp.h"
#include "lereader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace sdk {

namespace {

constexpr qint64 kTwipsScale = 1'440'000;

// The pixels per metre that give back `twips` through twipsOf, or 0 when there are none.
qint64 pixelsPerMetre(std::uint32_t twips, int pixels) {
    if (twips == 0)
        return 0;
    const qint64 scaled = qint64(pixels) * kTwipsScale / 254;
    qint64 ppm = std::max<qint64>(1, scaled / twips);
    // The division truncates, so the nearest values either side are tried too.
    for (const qint64 candidate : {ppm, ppm + 1, ppm - 1}) {
        if (candidate > 0 && candidate <= 0x7FFFFFFF && twipsOf(pixels, candidate) == twips)
            return candidate;
    }
    return ppm <= 0x7FFFFFFF ? ppm : 0;
}

} // namespace

qint64 bmpStride(qint64 width, int bpp) {
    return (width * bpp + 31) / 32 * 4;
}

common::Result<QByteArray> bmpHead(const BmpFormat& f) {
    const qint64 stride = bmpStride(f.width, f.bpp);
    const qint64 masks = f.bpp == 16 ? 3 * 4 : 0;
    const qint64 rowsAt = 14 + 40 + masks + 4 * qint64(f.palette.size());
    const qint64 total = rowsAt + stride * f.height;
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
    if (f.bpp == 16) {
        w.u32(0xF800);
        w.u32(0x07E0);
        w.u32(0x001F);
    }
    for (const QRgb c : f.palette)
        w.u32(c & 0xFFFFFF);
    return head;
}

void packBmpRow(const QRgb* pixels, int width, int bpp, std::uint8_t* row) {
    std::uint8_t* out = row;
    for (int x = 0; x < width; ++x) {
        const QRgb p = pixels[x];
        if (bpp == 16) {
            const unsigned v = (qRed(p) >> 3) << 11 | (qGreen(p) >> 2) << 5 | qBlue(p) >> 3;
            *out++ = std::uint8_t(v);
            *out++ = std::uint8_t(v >> 8);
            continue;
        }
        *out++ = std::uint8_t(qBlue(p));
        *out++ = std::uint8_t(qGreen(p));
        *out++ = std::uint8_t(qRed(p));
        if (bpp == 32)
            *out++ = 0;
    }
    std::memset(out, 0, size_t(row + bmpStride(width, bpp) - out));
}

void packBmpIndices(const std::uint8_t* indices, int width, int bpp, std::uint8_t* row) {
    const qint64 stride = bmpStride(width, bpp);
    std::memset(row, 0, size_t(stride));
    for (int x = 0; x < width; ++x) {
        const unsigned i = indices[x];
        if (bpp == 1)
            row[x / 8] |= std::uint8_t((i & 1) << (7 - x % 8));
        else if (bpp == 4)
            row[x / 2] |= std::uint8_t(x % 2 == 0 ? i << 4 : i & 0x0F);
        else
            row[x] = std::uint8_t(i);
    }
}

common::Result<QByteArray> encodeBmp(const QImage& image, int bpp, std::uint32_t importantColours) {
    QImage src = image;
    if (bpp == 1 && src.format() != QImage::Format_Mono)
        src = src.convertToFormat(QImage::Format_Mono);
    else if ((bpp == 4 || bpp == 8) && src.format() != QImage::Format_Indexed8)
        src = src.convertToFormat(QImage::Format_Indexed8);
    else if (bpp > 8 && src.format() != QImage::Format_RGB32 &&
             src.format() != QImage::Format_ARGB32)
        src = src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32
                                                        : QImage::Format_RGB32);
    BmpFormat format;
    format.width = src.width();
    format.height = src.height();
    format.bpp = bpp;
    if (bpp <= 8)
        format.palette = src.colorTable();
    format.xPixelsPerMetre = src.dotsPerMeterX();
    format.yPixelsPerMetre = src.dotsPerMeterY();
    format.importantColours = importantColours;
    auto head = bmpHead(format);
    if (!head)
        return head;
    const qint64 stride = bmpStride(format.width, bpp);
    QByteArray out = *head;
    out.resize(head->size() + stride * format.height);
    auto* row = reinterpret_cast<std::uint8_t*>(out.data()) + head->size();
    for (int y = format.height - 1; y >= 0; --y, row += stride) {
        const std::uint8_t* line = src.constScanLine(y);
        if (bpp == 1 || bpp == 8)
            std::memcpy(row, line, size_t(stride));
        else if (bpp == 4)
            packBmpIndices(line, format.width, bpp, row);
        else
            packBmpRow(reinterpret_cast<const QRgb*>(line), format.width, bpp, row);
    }
    return out;
}

QByteArray bmpOfBitmap(const MbmBitmap& bitmap, QString* error) {
    QByteArray out;
    const bool written = writeBmpOfBitmap(
        bitmap,
        [&](QByteArrayView piece) {
            out.append(piece);
            return true;
        },
        error);
    return written ? out : QByteArray();
}

bool writeBmpOfBitmap(const MbmBitmap& bitmap, const std::function<bool(QByteArrayView)>& put,
                      QString* error) {
    if (const common::Failure failure = checkBitmapSize(bitmap)) {
        *error = englishText(failure);
        return false;
    }
    const int width = int(bitmap.width), height = int(bitmap.height);
    const bool grey = !bitmap.depth.colour;
    BmpFormat format;
    format.width = width;
    format.height = height;
    format.bpp = grey ? 8 : 24;
    for (int i = 0; grey && i < 256; ++i)
        format.palette.append(qRgb(i, i, i));
    format.xPixelsPerMetre = std::int32_t(pixelsPerMetre(bitmap.twipsWidth, width));
    format.yPixelsPerMetre = std::int32_t(pixelsPerMetre(bitmap.twipsHeight, height));
    const auto head = bmpHead(format);
    if (!head) {
        *error = QStringLiteral("bitmap too large for a BMP file");
        return false;
    }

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
        bandStarts.push_back(reader);
        unpacks = reader.skip(mbmStride * std::min(kBandRows, height - top));
    }
    const QString damaged = QStringLiteral("damaged bitmap: its compressed data does not unpack");
    if (!unpacks || (exact && !reader.endsCleanly())) {
        *error = damaged;
        return false;
    }
    if (!put(*head))
        return false;

    const qint64 stride = bmpStride(width, format.bpp);
    QByteArray band(stride * std::min(kBandRows, height), '\0');
    QByteArray raw(mbmStride, Qt::Uninitialized);
    std::vector<QRgb> line(width);
    std::vector<std::uint8_t> levels(grey ? width : 0);
    for (qsizetype b = bandStarts.size() - 1; b >= 0; --b) {
        PixelReader rows = bandStarts[b];
        const int count = std::min(kBandRows, height - int(b) * kBandRows);
        for (int i = 0; i < count; ++i) {
            auto* packed = reinterpret_cast<std::uint8_t*>(raw.data());
            if (!rows.read(packed, mbmStride)) { // the first pass passed over the same data
                *error = damaged;
                return false;
            }
            decodeRow(packed, width, bitmap.depth, line.data());
            auto* dst = reinterpret_cast<std::uint8_t*>(band.data()) + stride * (count - 1 - i);
            if (grey) {
                std::transform(line.begin(), line.end(), levels.begin(),
                               [](QRgb p) { return std::uint8_t(qRed(p)); });
                packBmpIndices(levels.data(), width, 8, dst);
            } else {
                packBmpRow(line.data(), width, 24, dst);
            }
        }
        if (!put(QByteArrayView(band).first(stride * count)))
            return false;
    }
    return true;
}

} // namespace sdk
