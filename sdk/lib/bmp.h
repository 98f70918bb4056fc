#pragma once
// BMP files read: the headers from the file's opening bytes, one rule for whether a file holds
// everything its headers promise, and the pixels. bmconv, the wizard's pages and its picture
// preview all read BMP files through here, so they take and refuse alike and see the same
// pixels. The pixels come out as Qt's own BMP decoder gave them when it decoded for all of them
// (the same form, colour table and bytes, damaged run-length streams included), so that nothing
// that was read before reads differently; no image library is needed for it.

#include "failure.h"
#include "mbm.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QFile;

namespace sdk {

// The largest BMP file that is read: an 8192 x 8192 bitmap of 32 bits a pixel, with room for
// the largest header and palette.
inline constexpr qint64 kMaxBmpBytes = kMaxBitmapPixels * 4 + 64 * 1024;
// The opening of a file that holds its headers: the file header and the longest info header.
inline constexpr qint64 kBmpHeadBytes = 14 + 124;

enum BmpCompression : std::uint32_t { BmpRgb = 0, BmpRle8 = 1, BmpRle4 = 2, BmpBitFields = 3 };

// The length of a stored row of uncompressed pixels, padded to a whole 32-bit word.
qint64 bmpStride(qint64 width, int bpp);

struct BmpHeader {
    std::uint32_t headerSize = 0; // the info header: 12 (OS/2 core), 40, 64, 108 or 124 bytes
    qint64 width = 0;
    qint64 height = 0;    // always positive
    bool topDown = false; // rows stored from the top down (a negative height in the file)
    int bpp = 0;          // 1, 4, 8, 16, 24 or 32
    std::uint32_t compression = BmpRgb;
    qint64 paletteEntries = 0; // 0 above 8 bits
    qint64 tablesEnd = 0;      // where the headers, the bit masks and the palette end
    qint64 rowsAt = 0;         // where the pixel data starts
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    // What the pixels are decoded into: one bit, one byte of palette index (4 and 8 bits), or
    // 0xAARRGGBB, with alpha where bit masks give one.
    PixelForm form = PixelForm::Rgb32;
    // Of 16 and 32 bits a pixel: the red, green, blue and alpha masks the pixels are read with.
    std::array<std::uint32_t, 4> masks{};

    bool runLength() const { return compression == BmpRle8 || compression == BmpRle4; }
    // The length of a stored row of uncompressed pixels.
    qint64 stride() const { return bmpStride(width, bpp); }
    // The length of a decoded row.
    qint64 decodedStride() const { return formRowBytes(form, width); }
};

// The headers, read from `head` (at least the file's first kBmpHeadBytes, or all of it) and
// checked against the file's size: headers, bit masks and palette lie inside the file, the pixel
// data starts inside it and, when uncompressed, holds every row. A run-length coded stream is
// checked by checkBmpStream.
common::Result<BmpHeader> parseBmpHeader(QByteArrayView head, qint64 fileSize);

// Walks a run-length coded stream in `file`, the whole file, and refuses it (BmpPixelsCut) when
// it stops before its last row is complete. A stream that reaches its end-of-bitmap mark is
// whole, and so is one whose every row is complete although the mark is missing. Uncompressed
// rows pass: parseBmpHeader has checked them.
common::Failure checkBmpStream(const BmpHeader& header, QByteArrayView file);

// The headers of a whole BMP file held in memory, once it is known to decode: parseBmpHeader,
// checkBmpStream and the programs' limit of kMaxBitmapPixels (BmpTooLarge), in that order.
common::Result<BmpHeader> checkBmpBytes(QByteArrayView bytes);

// The colour table of a bitmap of up to 8 bits, from `head` (at least up to the header's
// tablesEnd), as the pixels are decoded with it. A two-colour bitmap whose first colour is the
// darker one comes out with its colours swapped and its rows inverted, bit for bit.
struct BmpColours {
    std::vector<Rgb> table;
    bool inverted = false;
};
BmpColours bmpColours(const BmpHeader& header, QByteArrayView head);

// Decodes one stored row of uncompressed pixels into a row of header.decodedStride() bytes.
void decodeBmpRow(const BmpHeader& header, const BmpColours& colours, const std::uint8_t* stored,
                  std::uint8_t* row);
// Decodes every row of `file`, the whole file, into `rows`: header.height rows of
// header.decodedStride() bytes, top row first. A run-length stream's pixels that it passes over
// are 0. Refused only for a stream that a walk to its last row finds cut short.
common::Failure decodeBmpPixels(const BmpHeader& header, const BmpColours& colours,
                                QByteArrayView file, std::uint8_t* rows);

// A BMP file, opened and checked but not yet decoded: a regular file of at most kMaxBmpBytes
// whose headers, tables and pixel data are complete. A run-length coded one is read whole, since
// its stream has to be walked; uncompressed rows stay on the disk until they are asked for.
// Failures name the file.
class BmpFile {
public:
    static common::Result<BmpFile> open(const QString& path);

    const BmpHeader& header() const { return m_header; }
    const BmpColours& colours() const { return m_colours; }
    // Every row into `rows`, as decodeBmpPixels lays them out.
    common::Failure decode(std::uint8_t* rows);
    // The rows as bmconv packs them, for a file of at most kMaxBitmapPixels pixels: uncompressed
    // ones read from the disk a strip of rows at a time, a run-length stream decoded whole. The
    // open file goes with them.
    common::Result<std::shared_ptr<PixelRows>> pixelRows() &&;

private:
    QString m_path;
    std::shared_ptr<QFile> m_file;
    QByteArray m_head;
    QByteArray m_whole;
    BmpHeader m_header;
    BmpColours m_colours;
};

// A bitmap's size in twips from its BMP resolution, as the SDK's bmconv computes it: pixels *
// 1440000 / 254 / pixels-per-metre, truncated at each step; 0 without a resolution.
std::uint32_t twipsOf(int pixels, qint64 pixelsPerMetre);
// The pixels per metre that give back `twips` through twipsOf, or 0 when there are none: the
// resolution a BMP written of a bitmap states.
qint64 pixelsPerMetre(std::uint32_t twips, int pixels);

// A BMP file's bytes decoded for bmconv, with the bitmap's size in twips from the file's
// resolution; the depth is left for the caller to choose. A bitmap of more than
// kMaxBitmapPixels pixels is refused (BmpTooLarge).
common::Result<BitmapInput> readBmp(QByteArrayView bytes);
// The same for a file (see BmpFile); failures name the file.
common::Result<BitmapInput> readBmpFile(const QString& path);

} // namespace sdk
