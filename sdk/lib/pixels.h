#pragma once
// A bitmap's pixels in the row form of an MBM: depths, row lengths, and the conversion of rows
// of 0xAARRGGBB pixels to and from it.

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sdk {

// The largest bitmap the tools read or unpack.
inline constexpr int kMaxBitmapSide = 8192;
inline constexpr qint64 kMaxBitmapPixels = qint64(kMaxBitmapSide) * kMaxBitmapSide;

// A bitmap's depth in an MBM: 1, 2, 4, 8 bits of grey, or 4, 8, 12, 16, 24 bits of colour.
struct Depth {
    int bpp = 2;
    bool colour = false;
    bool operator==(const Depth&) const = default;
};

// "1", "c12" and so on, as they follow the "/" of a bmconv option.
std::optional<Depth> depthFromName(QStringView name);
QString depthName(Depth depth);

qint64 rowBytes(qint64 width, int bpp);

// One row of 0xAARRGGBB pixels in the MBM form of `depth`, padded with one bits to rowBytes.
void encodeRow(const QRgb* pixels, int width, Depth depth, std::uint8_t* row);
// The inverse: grey levels come back as equal red, green and blue.
void decodeRow(const std::uint8_t* row, int width, Depth depth, QRgb* pixels);

// Pixels of `image` in the MBM form of `depth`: rows top to bottom, each padded to rowBytes.
QByteArray encodePixels(const QImage& image, Depth depth);
// The rows of a bitmap on their way into an MBM, as 0xAARRGGBB pixels. Rows are asked for from
// the top down, perhaps more than once.
class PixelRows {
public:
    virtual ~PixelRows() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Row y, valid until the next call; null, with error() saying why, when it cannot be read.
    virtual const QRgb* row(int y) = 0;
    virtual QString error() const { return {}; }
};

// The rows of an image in memory. Indexed and two-colour rows go through their colour table into
// one line that every row reuses; formats other than 32-bit RGB are converted by Qt a row
// at a time, small enough for the allocator to hand the same memory back for every row (a band
// of a large image would go back to the system and be faulted in again).
class ImageRows : public PixelRows {
public:
    explicit ImageRows(QImage image);
    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    const QRgb* row(int y) override;

private:
    enum Mode { Direct, Indexed, MonoMsb, MonoLsb, Converted };
    QImage m_image;
    Mode m_mode = Direct;
    std::array<QRgb, 256> m_table{};
    std::vector<QRgb> m_line;
};

} // namespace sdk
