#include "bmp.h"

#include "lereader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>

namespace sdk {

namespace {

constexpr qint64 kTwipsScale = 1'440'000;
constexpr int kBmpHeaderBytes = 14 + 40;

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

// Qt fills the rows missing from a cut-short file with whatever it has, so an uncompressed
// file's length is checked against what its header promises.
bool pixelDataComplete(const LeReader& r, qint64 fileSize) {
    const auto dataOffset = r.u32At(10), headerSize = r.u32At(14);
    if (!dataOffset || !headerSize)
        return false;
    qint64 width = 0, height = 0, bpp = 0;
    LeReader h(r);
    h.seek(18);
    if (*headerSize == 12) {
        width = h.u16().value_or(0);
        height = h.u16().value_or(0);
        h.u16();
        bpp = h.u16().value_or(0);
    } else {
        width = std::int32_t(h.u32().value_or(0));
        height = std::int32_t(h.u32().value_or(0));
        h.u16();
        bpp = h.u16().value_or(0);
        const std::uint32_t compression = h.u32().value_or(0);
        if (compression != 0 && compression != 3) // RLE data has no fixed length
            return true;
    }
    if (width <= 0 || bpp <= 0 || bpp > 32)
        return true; // Qt refuses such a header itself
    const qint64 stride = ((width * bpp + 31) / 32) * 4;
    const qint64 start = std::max<qint64>(*dataOffset, 14 + qint64(*headerSize));
    return start <= fileSize && std::abs(height) <= (fileSize - start) / stride;
}

// Decodes from `device`, whose first bytes are `head` and whose whole length is `size`.
std::optional<BitmapInput> decode(QIODevice* device, const QByteArray& head, qint64 size,
                                  QString* error) {
    LeReader r(head);
    const auto magic = r.bytes(2);
    if (!magic || *magic != QByteArrayView("BM")) {
        *error = QStringLiteral("not a BMP file");
        return std::nullopt;
    }
    // Qt's own limit (256 MB by default) would refuse a valid bitmap of the tools' largest size
    // as damaged; the size is checked against that limit here instead.
    QImageReader::setAllocationLimit(int(kMaxBitmapPixels * 4 / (1024 * 1024)) * 2);
    QImageReader reader(device, "bmp");
    reader.setDecideFormatFromContent(false);
    if (const QSize s = reader.size();
        s.isValid() && (s.width() > kMaxBitmapSide || s.height() > kMaxBitmapSide ||
                        qint64(s.width()) * s.height() > kMaxBitmapPixels)) {
        *error = QStringLiteral("BMP too large: %1 x %2 pixels, at most %3 x %3")
                     .arg(s.width())
                     .arg(s.height())
                     .arg(kMaxBitmapSide);
        return std::nullopt;
    }
    if (!pixelDataComplete(r, size)) {
        *error = QStringLiteral("damaged BMP file: its pixel data is cut short");
        return std::nullopt;
    }
    BitmapInput input;
    input.image = reader.read();
    if (input.image.isNull()) {
        *error = QStringLiteral("damaged BMP file: %1").arg(reader.errorString());
        return std::nullopt;
    }
    // Only a Windows info header (40 bytes or more) carries a resolution.
    qint64 xPpm = 0, yPpm = 0;
    if (const auto headerSize = r.u32At(14); headerSize && *headerSize >= 40) {
        xPpm = static_cast<std::int32_t>(r.u32At(38).value_or(0));
        yPpm = static_cast<std::int32_t>(r.u32At(42).value_or(0));
    }
    input.twipsWidth = twipsOf(input.image.width(), xPpm);
    input.twipsHeight = twipsOf(input.image.height(), yPpm);
    return input;
}

} // namespace

std::uint32_t twipsOf(int pixels, qint64 pixelsPerMetre) {
    if (pixelsPerMetre <= 0 || pixels <= 0)
        return 0;
    return std::uint32_t(qint64(pixels) * kTwipsScale / 254 / pixelsPerMetre);
}

std::optional<BitmapInput> readBmp(const QByteArray& bytes, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer, bytes.first(std::min<qsizetype>(bytes.size(), kBmpHeaderBytes)),
                  bytes.size(), error);
}

std::optional<BitmapInput> readBmpFile(const QString& path, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<BitmapInput> {
        *error = QStringLiteral("%1: %2").arg(path, why);
        return std::nullopt;
    };
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("is a folder, not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open: %1").arg(file.errorString()));
    if (file.isSequential() || !QFileInfo(path).isFile())
        return fail(QStringLiteral("is not a regular file"));
    if (file.size() > kMaxBmpBytes)
        return fail(QStringLiteral("is too large for a BMP of at most %1 x %1 pixels (%2 bytes)")
                        .arg(kMaxBitmapSide)
                        .arg(file.size()));
    const QByteArray head = file.peek(kBmpHeaderBytes);
    const auto input = decode(&file, head, file.size(), error);
    if (!input)
        return fail(*error);
    return input;
}

QByteArray bmpOfBitmap(const MbmBitmap& bitmap, QString* error) {
    if (!checkBitmapSize(bitmap, error))
        return {};
    const int width = int(bitmap.width), height = int(bitmap.height);
    const bool grey = !bitmap.depth.colour;
    const int bpp = grey ? 8 : 24;
    const qint64 stride = ((qint64(width) * bpp + 31) / 32) * 4;
    const qint64 paletteBytes = grey ? 256 * 4 : 0;
    const qint64 dataAt = kBmpHeaderBytes + paletteBytes;
    const qint64 total = dataAt + stride * height;
    if (total > 0xFFFFFFFF) {
        *error = QStringLiteral("bitmap too large for a BMP file");
        return {};
    }
    QByteArray out;
    out.reserve(total);
    LeWriter w(out);
    w.bytes("BM");
    w.u32(std::uint32_t(total));
    w.u32(0);
    w.u32(std::uint32_t(dataAt));
    w.u32(40);
    w.u32(width);
    w.u32(height); // bottom row first
    w.u16(1);
    w.u16(bpp);
    w.u32(0);
    w.u32(std::uint32_t(stride * height));
    w.u32(std::uint32_t(pixelsPerMetre(bitmap.twipsWidth, width)));
    w.u32(std::uint32_t(pixelsPerMetre(bitmap.twipsHeight, height)));
    w.u32(grey ? 256 : 0);
    w.u32(0);
    for (int i = 0; grey && i < 256; ++i)
        w.u32(std::uint32_t(qRgb(i, i, i)) & 0xFFFFFF);
    out.resize(total, '\0');

    const bool unpacked = unpackRows(bitmap, error, [&](int y, const QRgb* line) {
        auto* dst =
            reinterpret_cast<std::uint8_t*>(out.data() + dataAt + stride * (height - 1 - y));
        for (int x = 0; x < width; ++x) {
            if (grey) {
                dst[x] = std::uint8_t(qRed(line[x]));
            } else {
                dst[3 * x] = std::uint8_t(qBlue(line[x]));
                dst[3 * x + 1] = std::uint8_t(qGreen(line[x]));
                dst[3 * x + 2] = std::uint8_t(qRed(line[x]));
            }
        }
    });
    if (!unpacked)
        return {};
    return out;
}

} // namespace sdk
