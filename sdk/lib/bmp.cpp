#include "bmp.h"

#include "lereader.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cstdlib>

namespace sdk {

namespace {

constexpr std::uint32_t kTwipsPerPixelAt96Dpi = 15;

std::uint32_t defaultTwips(int pixels) {
    return std::uint32_t(std::min<qint64>(qint64(pixels) * kTwipsPerPixelAt96Dpi, 0xFFFFFFFF));
}

// 1440 twips an inch, 0.0254 metres an inch.
std::uint32_t twips(int pixels, qint64 pixelsPerMetre) {
    if (pixelsPerMetre <= 0)
        return defaultTwips(pixels);
    const qint64 scaled = qint64(pixels) * 14'400'000;
    const qint64 t = (scaled + pixelsPerMetre * 127) / (pixelsPerMetre * 254);
    return t > 0 && t <= 0xFFFFFFFF ? std::uint32_t(t) : defaultTwips(pixels);
}

qint64 pixelsPerMetre(std::uint32_t twips, int pixels) {
    return twips ? (qint64(pixels) * 14'400'000 + qint64(twips) * 127) / (qint64(twips) * 254) : 0;
}

// Qt fills the rows missing from a cut-short file with whatever it has, so an uncompressed
// file's length is checked against what its header promises.
bool pixelDataComplete(const LeReader& r) {
    const auto dataOffset = r.u32At(10), headerSize = r.u32At(14);
    if (!dataOffset || !headerSize)
        return false;
    qint64 width = 0, height = 0, bpp = 0;
    LeReader h(r);
    if (*headerSize == 12) {
        h.seek(18);
        width = h.u16().value_or(0);
        height = h.u16().value_or(0);
        h.u16();
        bpp = h.u16().value_or(0);
    } else {
        h.seek(18);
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
    return start <= r.size() && std::abs(height) <= (r.size() - start) / stride;
}

} // namespace

std::optional<BitmapInput> readBmp(const QByteArray& bytes, QString* error) {
    LeReader r(bytes);
    const auto magic = r.bytes(2);
    if (!magic || *magic != QByteArrayView("BM")) {
        *error = QStringLiteral("not a BMP file");
        return std::nullopt;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    if (const QSize size = reader.size();
        size.isValid() && qint64(size.width()) * size.height() > kMaxBitmapPixels) {
        *error = QStringLiteral("BMP too large: %1 x %2 pixels, at most %3 pixels")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(kMaxBitmapPixels);
        return std::nullopt;
    }
    if (!pixelDataComplete(r)) {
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
    input.twipsWidth = twips(input.image.width(), xPpm);
    input.twipsHeight = twips(input.image.height(), yPpm);
    return input;
}

QByteArray writeBmp(const QImage& image, std::uint32_t twipsWidth, std::uint32_t twipsHeight) {
    QImage out = image;
    if (const qint64 x = pixelsPerMetre(twipsWidth, image.width()); x > 0 && x <= 0x7FFFFFFF)
        out.setDotsPerMeterX(int(x));
    if (const qint64 y = pixelsPerMetre(twipsHeight, image.height()); y > 0 && y <= 0x7FFFFFFF)
        out.setDotsPerMeterY(int(y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    return writer.write(out) ? bytes : QByteArray();
}

} // namespace sdk
