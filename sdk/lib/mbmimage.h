#pragma once
// MBM bitmaps and Qt images: pictures made into bitmap records, and bitmaps unpacked into the
// images that the viewers show. Only the programs that show pictures link this; the tools pack
// and unpack rows without an image library (mbm.h).

#include "mbm.h"

#include <QByteArrayView>
#include <QImage>
#include <functional>
#include <type_traits>

namespace sdk {

static_assert(std::is_same_v<QRgb, Rgb>,
              "rows of 0xAARRGGBB pass between Qt and the core as they are");

// The Qt image format of the same name as a PixelForm, and the form of a format that has one.
QImage::Format imageFormatOf(PixelForm form);
std::optional<PixelForm> pixelFormOf(QImage::Format format);

// The rows of an image in memory. Indexed and one-bit rows go through their colour table into one
// line that every row reuses; formats other than those and 32-bit RGB are converted by Qt a row at
// a time, small enough for the allocator to hand the same memory back for every row (a band of a
// large image would go back to the system and be faulted in again).
class ImageRows : public PixelRows {
public:
    explicit ImageRows(QImage image);
    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    const Rgb* row(int y) override;

private:
    QImage m_image;
    std::optional<RowColours> m_colours; // unless Qt converts the rows
    std::vector<Rgb> m_line;
};

// A picture on its way into an MBM.
struct ImageInput {
    QImage image;
    std::uint32_t twipsWidth = 0;
    std::uint32_t twipsHeight = 0;
    Depth depth;
};
BitmapInput bitmapInput(const ImageInput& input);
QByteArray makeRecord(const ImageInput& input, bool compressed);

// Pixels of `image` in the MBM form of `depth`: rows top to bottom, each padded to rowBytes.
QByteArray encodePixels(const QImage& image, Depth depth);
// Unpacks one bitmap's pixels into an image: 8-bit grey with a 256-level palette for grey
// depths, else RGB888. `done` is handed the stored data once it has been read (see unpackRows).
common::Result<QImage> decodeBitmap(const MbmBitmap& bitmap,
                                    const std::function<void(QByteArrayView)>& done = {});
// Unpacks one bitmap straight into the image that is shown of it: RGB888 or RGB32, each pixel
// `zoom` x `zoom`. `done` is handed the stored data once it has been read (see unpackRows).
common::Result<QImage> decodeBitmap(const MbmBitmap& bitmap, QImage::Format format, int zoom,
                                    const std::function<void(QByteArrayView)>& done = {});
// An icon with its mask as alpha, ARGB32, each pixel `zoom` x `zoom`: white in the mask is
// transparent, black opaque, greys in between partly so. Both must have the same size.
common::Result<QImage> decodeMaskedIcon(const MbmBitmap& icon, const MbmBitmap& mask, int zoom,
                                        const std::function<void(QByteArrayView)>& done = {});

} // namespace sdk
