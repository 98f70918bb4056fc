#pragma once
// The multi-bitmap file: its bitmap records, built one by one and read back.

#include "failure.h"
#include "palette.h"
#include "pixels.h"
#include "rle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace sdk {

// Unpacked pixels in the MBM form of `depth` as an image: 8-bit grey with a 256-level palette
// for grey depths, else RGB888.
QImage decodePixels(QByteArrayView pixels, int width, int height, Depth depth);

struct BitmapInput {
    BitmapInput() = default;
    BitmapInput(QImage image, std::uint32_t twipsWidth, std::uint32_t twipsHeight, Depth depth)
        : image(std::move(image)), twipsWidth(twipsWidth), twipsHeight(twipsHeight), depth(depth) {}

    QImage image;
    std::uint32_t twipsWidth = 0;
    std::uint32_t twipsHeight = 0;
    Depth depth;
    // When set, the rows come from here instead of `image` (a large file read a strip at a time).
    std::shared_ptr<PixelRows> rows;
    int width() const { return rows ? rows->width() : image.width(); }
    int height() const { return rows ? rows->height() : image.height(); }
};

// Appends one bitmap record (the 40-byte header and the pixel data) to `out`, compressed where
// `compressed` allows and the rules of its scheme do not store it raw. Returns the compression
// written, or nullopt with `error` set (and `out` as it was) when the rows could not be read.
std::optional<Compression> appendRecord(QByteArray& out, const BitmapInput& input, bool compressed,
                                        QString* error);
QByteArray makeRecord(const BitmapInput& input, bool compressed);

// An MBM file built one record at a time, so that only the file itself is held in memory.
class MbmBuilder {
public:
    MbmBuilder();
    std::optional<Compression> add(const BitmapInput& input, bool compressed, QString* error);
    QByteArray finish();

private:
    QByteArray m_bytes;
    QList<std::uint32_t> m_offsets;
};

// A whole MBM file from its records, in order.
QByteArray makeMbm(const QList<QByteArray>& records);

struct MbmBitmap {
    qint64 offset = 0;
    std::uint32_t length = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t twipsWidth = 0;
    std::uint32_t twipsHeight = 0;
    Depth depth;
    Compression compression = NoCompression;
    QByteArrayView data; // pixel data as stored, inside the file's bytes
};

struct MbmFile {
    std::uint32_t trailer = 0;
    QList<MbmBitmap> bitmaps;
};

// Checks the header, the trailer and every record's header; the views point into `file`. Any
// number of bitmaps is a whole MBM, none included.
common::Result<MbmFile> parseMbm(QByteArrayView file);
// Whether a bitmap's size fits its data and the programs' limit of kMaxBitmapPixels.
common::Failure checkBitmapSize(const MbmBitmap& bitmap);
// Whether a bitmap's data holds all of it: its size fits its data and the programs' limit, and a
// packed stream unpacks to exactly its rows. The one completeness rule for MBM bitmaps, checked
// without unpacking any pixel; decodeBitmap and unpackRows refuse what it refuses.
common::Failure checkBitmap(const MbmBitmap& bitmap);
// checkBitmap for every bitmap of a file; the failure names the bitmap (`index`).
common::Failure checkBitmaps(const MbmFile& mbm);
// Unpacks one bitmap row by row, top to bottom, handing each row on as 0xAARRGGBB pixels; a
// failure when the bitmap is damaged or too large.
common::Failure unpackRows(const MbmBitmap& bitmap,
                           const std::function<void(int y, const QRgb* pixels)>& take);
// Unpacks one bitmap's pixels.
common::Result<QImage> decodeBitmap(const MbmBitmap& bitmap);

} // namespace sdk
