#pragma once
// BMP files read: the headers from the file's opening bytes, one rule for whether a file holds
// everything its headers promise, and then the pixels, decoded by Qt. bmconv, the wizard's pages
// and its picture preview all read BMP files through here, so they take and refuse alike.

#include "failure.h"
#include "mbm.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <cstdint>

namespace sdk {

// The largest BMP file that is read: an 8192 x 8192 bitmap of 32 bits a pixel, with room for
// the largest header and palette.
inline constexpr qint64 kMaxBmpBytes = kMaxBitmapPixels * 4 + 64 * 1024;
// The opening of a file that holds its headers: the file header and the longest info header.
inline constexpr qint64 kBmpHeadBytes = 14 + 124;

enum BmpCompression : std::uint32_t { BmpRgb = 0, BmpRle8 = 1, BmpRle4 = 2, BmpBitFields = 3 };

struct BmpHeader {
    std::uint32_t headerSize = 0; // the info header: 12 (OS/2 core), 40, 64, 108 or 124 bytes
    qint64 width = 0;
    qint64 height = 0;    // always positive
    bool topDown = false; // rows stored from the top down (a negative height in the file)
    int bpp = 0;          // 1, 4, 8, 16, 24 or 32
    std::uint32_t compression = BmpRgb;
    bool alpha = false;        // bit fields with an alpha mask
    qint64 paletteEntries = 0; // 0 above 8 bits
    qint64 tablesEnd = 0;      // where the headers, the bit masks and the palette end
    qint64 rowsAt = 0;         // where the pixel data starts
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;

    bool runLength() const { return compression == BmpRle8 || compression == BmpRle4; }
    // The length of a stored row of uncompressed pixels.
    qint64 stride() const { return (width * bpp + 31) / 32 * 4; }
};

// The headers, read from `head` (the file's first kBmpHeadBytes, or all of a shorter file) and
// checked against the file's size: headers, bit masks and palette lie inside the file, the pixel
// data starts inside it and, when uncompressed, holds every row. A run-length coded stream is
// checked by checkBmpStream.
common::Result<BmpHeader> parseBmpHeader(QByteArrayView head, qint64 fileSize);

// Walks a run-length coded stream in `file`, the whole file, and refuses it (BmpPixelsCut) when
// it stops before its last row is complete. A stream that reaches its end-of-bitmap mark is
// whole, and so is one whose every row is complete although the mark is missing. Uncompressed
// rows pass: parseBmpHeader has checked them.
common::Failure checkBmpStream(const BmpHeader& header, QByteArrayView file);

// A bitmap's size in twips from its BMP resolution, as the SDK's bmconv computes it: pixels *
// 1440000 / 254 / pixels-per-metre, truncated at each step; 0 without a resolution.
std::uint32_t twipsOf(int pixels, qint64 pixelsPerMetre);

// A BMP file's bytes decoded for bmconv, with the bitmap's size in twips from the file's
// resolution; the depth is left for the caller to choose. A bitmap of more than
// kMaxBitmapPixels pixels is refused (BmpTooLarge).
common::Result<BitmapInput> readBmp(QByteArrayView bytes);
// The same for a file, which must be a regular file of at most kMaxBmpBytes. A tall bitmap of
// uncompressed rows is decoded from the disk a strip of rows at a time rather than read whole.
// Failures name the file.
common::Result<BitmapInput> readBmpFile(const QString& path);

// A BMP file as a picture to show: its headers, and its pixels unless it has more than
// `maxPixels` of them. A file too large to decode is still checked whole, so that it is known
// to be a good bitmap that is merely large.
struct BmpPicture {
    BmpHeader header;
    QImage image; // null when the bitmap has more than the pixels asked for
};
common::Result<BmpPicture> readBmpPicture(const QString& path, qint64 maxPixels);

} // namespace sdk
