#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace sdk {

// A bitmap's depth in an MBM: 1, 2, 4, 8 bits of grey, or 4, 8, 12, 16, 24 bits of colour.
// The largest bitmap the tools read or unpack: each pixel passes through 32 bits on its way,
// which keeps that within 256 MB.
inline constexpr qint64 kMaxBitmapPixels = qint64(8192) * 8192;

struct Depth {
    int bpp = 2;
    bool colour = false;
    bool operator==(const Depth&) const = default;
};

// "1", "c12" and so on, as they follow the "/" of a bmconv option.
std::optional<Depth> depthFromName(QStringView name);
QString depthName(Depth depth);

enum Compression : std::uint32_t {
    NoCompression = 0,
    ByteRle = 1,
    TwelveBitRle = 2,
    SixteenBitRle = 3,
    TwentyFourBitRle = 4,
};

Compression compressionFor(int bpp);
qint64 rowBytes(qint64 width, int bpp);

// Pixels of `image` in the MBM form of `depth`: rows top to bottom, each padded to rowBytes.
QByteArray encodePixels(const QImage& image, Depth depth);
// The inverse; the image is 8-bit grey with a 256-level palette for grey depths, else RGB888.
QImage decodePixels(QByteArrayView pixels, int width, int height, Depth depth);

int nearestPaletteIndex(QRgb colour, int paletteSize);
QRgb paletteColour(int index, int paletteSize);

QByteArray compress(QByteArrayView raw, Compression scheme);
// Unpacks exactly `expected` bytes; nullopt when the data ends early or overruns.
std::optional<QByteArray> decompress(QByteArrayView packed, Compression scheme, qint64 expected);

struct BitmapInput {
    QImage image;
    std::uint32_t twipsWidth = 0;
    std::uint32_t twipsHeight = 0;
    Depth depth;
};

// One bitmap record: the 40-byte header and the pixel data, compressed unless told otherwise.
QByteArray makeRecord(const BitmapInput& input, bool compressed);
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

// Checks the header, the trailer and every record's header; the views point into `file`.
// On failure returns nullopt and sets `error`.
std::optional<MbmFile> parseMbm(QByteArrayView file, QString* error);
// Unpacks one bitmap's pixels; a null image and `error` set when the data is damaged.
QImage decodeBitmap(const MbmBitmap& bitmap, QString* error);

} // namespace sdk
