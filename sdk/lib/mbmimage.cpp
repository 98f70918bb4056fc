/*
 * Converts between Qt images and MBM bitmaps in both directions. On the way in, ImageRows serves
 * an image's rows as 0xAARRGGBB pixels, which encodeRow turns into the stored depth. On the way
 * out, a decoder checks the bitmap's claimed size, allocates the image and lets unpackRows hand it
 * one row at a time to write into the scan lines. A failure partway through drops the half-filled
 * image, so callers get a whole picture or none.
 */
#include "mbmimage.h"

#include <cstring>

namespace sdk {

namespace {

// Read in both directions, by imageFormatOf and pixelFormOf. A format without an entry, such as
// RGB888, is left to Qt's own conversion in ImageRows.
constexpr std::pair<PixelForm, QImage::Format> kForms[] = {
    {PixelForm::Mono, QImage::Format_Mono},         {PixelForm::MonoLsb, QImage::Format_MonoLSB},
    {PixelForm::Indexed8, QImage::Format_Indexed8}, {PixelForm::Rgb32, QImage::Format_RGB32},
    {PixelForm::Argb32, QImage::Format_ARGB32},
};

// An image of `width` x `height` pixels each `zoom` x `zoom`, or the failure to make one.
common::Result<QImage> imageFor(int width, int height, QImage::Format format, int zoom) {
    // Qt leaves the pixels of a new image uninitialised; the decoders fill them all, row by row,
    // before they return it.
    QImage image(width * zoom, height * zoom, format);
    // Qt gives a null image when the size is invalid or the memory cannot be had. The failure
    // quotes the bitmap's own size, not the zoomed one.
    if (image.isNull())
        return common::Failure(common::Problem::BitmapTooLarge).quoting(width, height);
    return image;
}

// Writes a row of `width` pixels into rows y * zoom to y * zoom + zoom - 1 of `image`, through
// `pixel`, which stores one pixel of `bytes` bytes.
template <typename Put>
void putRow(QImage& image, int y, int width, int zoom, int bytes, Put pixel) {
    // With a zoom of 3, row 2 of the bitmap fills image rows 6, 7 and 8. Only row 6 is built pixel
    // by pixel.
    std::uint8_t* out = image.scanLine(y * zoom);
    for (int x = 0; x < width; ++x, out += zoom * bytes) {
        pixel(out, x);
        // Repeats the pixel just stored to its right; at a zoom of 1 there is nothing to repeat.
        for (int i = 1; i < zoom; ++i)
            std::memcpy(out + i * bytes, out, size_t(bytes));
    }
    // The finished row is copied downwards whole, without the padding at the end of the scan line.
    for (int i = 1; i < zoom; ++i)
        std::memcpy(image.scanLine(y * zoom + i), image.constScanLine(y * zoom),
                    size_t(width) * zoom * bytes);
}

} // namespace

QImage::Format imageFormatOf(PixelForm form) {
    for (const auto& [pixels, format] : kForms) {
        if (pixels == form)
            return format;
    }
    return QImage::Format_RGB32;
}

// An empty result is what makes ImageRows fall back on Qt's conversion.
std::optional<PixelForm> pixelFormOf(QImage::Format format) {
    for (const auto& [form, image] : kForms) {
        if (image == format)
            return form;
    }
    return std::nullopt;
}

// Settles once how row() works: through m_colours for a form that RowColours reads, or else
// through m_line and Qt. Only one of the two is set up.
ImageRows::ImageRows(QImage image) : m_image(std::move(image)) {
    const std::optional<PixelForm> form = pixelFormOf(m_image.format());
    if (!form) {
        m_line.resize(size_t(m_image.width()));
        return;
    }
    const QList<QRgb> table = m_image.colorTable();
    m_colours.emplace(*form, std::vector<Rgb>(table.begin(), table.end()), m_image.width());
}

// The pointer may lead into a line that the next call overwrites, so a caller must finish with one
// row before asking for another.
const Rgb* ImageRows::row(int y) {
    const std::uint8_t* in = m_image.constScanLine(y);
    if (m_colours)
        return m_colours->row(in);
    // The row as an image of its own over the image's data: only that row is converted.
    const int width = m_image.width();
    const QImage source(in, width, 1, m_image.bytesPerLine(), m_image.format());
    // The converted line owns its pixels and is gone when this call returns, hence the copy into
    // m_line.
    const QImage line = source.convertToFormat(QImage::Format_ARGB32);
    std::memcpy(m_line.data(), line.constScanLine(0), std::size_t(width) * sizeof(Rgb));
    return m_line.data();
}

// QImage shares its data between copies, so no pixels are duplicated here, and the rows stay valid
// after `input` is gone.
BitmapInput bitmapInput(const ImageInput& input) {
    BitmapInput bitmap;
    bitmap.rows = std::make_shared<ImageRows>(input.image);
    bitmap.twipsWidth = input.twipsWidth;
    bitmap.twipsHeight = input.twipsHeight;
    bitmap.depth = input.depth;
    return bitmap;
}

QByteArray makeRecord(const ImageInput& input, bool compressed) {
    return makeRecord(bitmapInput(input), compressed);
}

QByteArray encodePixels(const QImage& image, Depth depth) {
    const int width = image.width(), height = image.height();
    const qint64 stride = rowBytes(width, depth.bpp);
    // The buffer can start uninitialised because encodeRow writes every byte of a stride, padding
    // included. Five pixels at 8 bpp take 8 bytes: 5 of pixels and 3 of padding.
    QByteArray out(stride * height, Qt::Uninitialized);
    ImageRows rows(image);
    for (int y = 0; y < height; ++y)
        encodeRow(rows.row(y), width, depth,
                  reinterpret_cast<std::uint8_t*>(out.data()) + stride * y);
    return out;
}

common::Result<QImage> decodeBitmap(const MbmBitmap& bitmap,
                                    const std::function<void(QByteArrayView)>& done) {
    // Grey depths continue below with one byte a pixel, a third of what RGB888 would take.
    if (bitmap.depth.colour)
        return decodeBitmap(bitmap, QImage::Format_RGB888, 1, done);
    // Checked before the image is allocated, so that a damaged header cannot ask for memory its
    // data could never fill. unpackRows repeats the check for its other callers.
    if (common::Failure failure = checkBitmapSize(bitmap))
        return failure;
    common::Result<QImage> image =
        imageFor(int(bitmap.width), int(bitmap.height), QImage::Format_Indexed8, 1);
    if (!image)
        return image;
    // Entry i is grey level i, so a level can be stored directly as its palette index.
    QList<QRgb> greys(256);
    for (int i = 0; i < 256; ++i)
        greys[i] = qRgb(i, i, i);
    image->setColorTable(greys);
    const int width = int(bitmap.width);
    if (common::Failure failure = unpackRows(
            bitmap,
            [&](int y, const Rgb* line) {
                // decodeRow gives grey depths equal red, green and blue, so red alone is the
                // level.
                std::uint8_t* out = image->scanLine(y);
                for (int x = 0; x < width; ++x)
                    out[x] = std::uint8_t(redOf(line[x]));
            },
            done))
        return failure;
    return image;
}

// Every format except RGB888 is written as four bytes a pixel, so `format` must be either RGB888
// or a 32-bit one laid out as 0xAARRGGBB.
common::Result<QImage> decodeBitmap(const MbmBitmap& bitmap, QImage::Format format, int zoom,
                                    const std::function<void(QByteArrayView)>& done) {
    if (common::Failure failure = checkBitmapSize(bitmap))
        return failure;
    const int width = int(bitmap.width);
    common::Result<QImage> image = imageFor(width, int(bitmap.height), format, zoom);
    if (!image)
        return image;
    const bool rgb888 = format == QImage::Format_RGB888;
    const common::Failure failure = unpackRows(
        bitmap,
        [&](int y, const Rgb* line) {
            if (rgb888) {
                putRow(*image, y, width, zoom, 3, [&](std::uint8_t* out, int x) {
                    // RGB888 is defined by byte order in memory, red first, whereas an Rgb is one
                    // integer; the components are therefore stored one by one.
                    out[0] = std::uint8_t(redOf(line[x]));
                    out[1] = std::uint8_t(greenOf(line[x]));
                    out[2] = std::uint8_t(blueOf(line[x]));
                });
            } else {
                putRow(*image, y, width, zoom, 4,
                       [&](std::uint8_t* out, int x) { std::memcpy(out, &line[x], 4); });
            }
        },
        done);
    if (failure)
        return failure;
    return image;
}

common::Result<QImage> decodeMaskedIcon(const MbmBitmap& icon, const MbmBitmap& mask, int zoom,
                                        const std::function<void(QByteArrayView)>& done) {
    // The alpha buffer is sized and indexed by the icon's dimensions while the mask's rows fill
    // it, so differing sizes would write outside it.
    if (mask.width != icon.width || mask.height != icon.height)
        return common::Failure(common::Problem::BitmapSizeMismatch);
    // Comes before the alpha buffer, whose size is taken from the icon's header. The mask's own
    // data is checked inside unpackRows.
    if (common::Failure failure = checkBitmapSize(icon))
        return failure;
    const int width = int(icon.width);
    // The mask first, as one alpha byte a pixel.
    std::vector<std::uint8_t> alpha(size_t(width) * icon.height);
    // The whole mask is unpacked before the icon, so `done` hears of the mask's data first and the
    // icon's after it.
    if (common::Failure failure = unpackRows(
            mask,
            [&](int y, const Rgb* line) {
                std::uint8_t* out = alpha.data() + size_t(y) * width;
                for (int x = 0; x < width; ++x)
                    out[x] = std::uint8_t(maskAlphaOf(line[x]));
            },
            done))
        return failure;
    common::Result<QImage> image = imageFor(width, int(icon.height), QImage::Format_ARGB32, zoom);
    if (!image)
        return image;
    const common::Failure failure = unpackRows(
        icon,
        [&](int y, const Rgb* line) {
            const std::uint8_t* levels = alpha.data() + size_t(y) * width;
            putRow(*image, y, width, zoom, 4, [&](std::uint8_t* out, int x) {
                // Replaces the top byte and keeps the colour: 0xFF112233 with level 0x80 becomes
                // 0x80112233. ARGB32 is not premultiplied, so the components are not scaled.
                const Rgb pixel = (line[x] & 0x00FFFFFFu) | (Rgb(levels[x]) << 24);
                std::memcpy(out, &pixel, 4);
            });
        },
        done);
    if (failure)
        return failure;
    return image;
}

} // namespace sdk
