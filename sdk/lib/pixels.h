#pragma once
// A bitmap's pixels in the row form of an MBM: depths, row lengths, and the conversion of rows
// of 0xAARRGGBB pixels to and from it. No image library is needed here: the tools that only
// pack and unpack rows start without one.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "failure.h"

namespace sdk {

// A pixel as 0xAARRGGBB, laid out as Qt's QRgb, so that rows of an image pass as they are.
using Rgb = std::uint32_t;
constexpr int redOf(Rgb c) {
    return int((c >> 16) & 0xFF);
}
constexpr int greenOf(Rgb c) {
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(Rgb c) {
    return int(c & 0xFF);
}
constexpr int alphaOf(Rgb c) {
    return int(c >> 24);
}
constexpr Rgb rgbOf(int r, int g, int b) {
    return 0xFF000000u | (Rgb(r & 0xFF) << 16) | (Rgb(g & 0xFF) << 8) | Rgb(b & 0xFF);
}
constexpr Rgb rgbaOf(int r, int g, int b, int a) {
    return (Rgb(a & 0xFF) << 24) | (Rgb(r & 0xFF) << 16) | (Rgb(g & 0xFF) << 8) | Rgb(b & 0xFF);
}
// The grey level Qt gives a colour (qGray): (11 red + 16 green + 5 blue) / 32.
constexpr int greyOf(Rgb c) {
    return (redOf(c) * 11 + greenOf(c) * 16 + blueOf(c) * 5) / 32;
}
// How opaque a mask's pixel makes its icon's: black opaque, white transparent, greys between.
constexpr int maskAlphaOf(Rgb c) {
    return 255 - greyOf(c);
}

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
void encodeRow(const Rgb* pixels, int width, Depth depth, std::uint8_t* row);
// The inverse: grey levels come back as equal red, green and blue.
void decodeRow(const std::uint8_t* row, int width, Depth depth, Rgb* pixels);

// The rows of a bitmap on their way into an MBM, as 0xAARRGGBB pixels. Rows are asked for from
// the top down, perhaps more than once.
class PixelRows {
public:
    virtual ~PixelRows() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Row y, valid until the next call; null, with failure() saying why, when it cannot be read.
    virtual const Rgb* row(int y) = 0;
    virtual common::Failure failure() const { return {}; }
};

// How a row of pixels is laid out in memory, as Qt's images of the same names lay it out: one bit
// a pixel with the leftmost in the high or the low bit, one byte a pixel indexing a colour table,
// or 0xAARRGGBB (the alpha ignored in Rgb32).
enum class PixelForm { Mono, MonoLsb, Indexed8, Rgb32, Argb32 };
// The bytes of such a row, padded to whole 32-bit words as Qt pads them.
qint64 formRowBytes(PixelForm form, qint64 width);

// Rows of a PixelForm as 0xAARRGGBB pixels. A colour table's missing entries are black, but for
// a one-bit row's second colour, white, as Qt's own conversion has them. Direct rows come back as
// they are; the others go through one line that every row reuses.
class RowColours {
public:
    RowColours(PixelForm form, const std::vector<Rgb>& table, int width);
    const Rgb* row(const std::uint8_t* in);

private:
    PixelForm m_form;
    int m_width;
    std::array<Rgb, 256> m_table{};
    std::vector<Rgb> m_line;
};

} // namespace sdk
