#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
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

enum Compression : std::uint32_t {
    NoCompression = 0,
    ByteRle = 1,
    TwelveBitRle = 2,
    SixteenBitRle = 3,
    TwentyFourBitRle = 4,
};

Compression compressionFor(int bpp);
qint64 rowBytes(qint64 width, int bpp);

// The colour every conversion starts from: the two Windows system greys, exactly 808080 and
// C0C0C0, become the phone's greys 7F7F7F and BBBBBB.
inline QRgb sourceColour(QRgb colour) {
    const QRgb rgb = colour & 0xFFFFFF;
    return rgb == 0x808080 ? 0xFF7F7F7Fu : rgb == 0xC0C0C0 ? 0xFFBBBBBBu : colour;
}
// The palette index of a source colour at 4 bpp (16 colours) or 8 bpp (256 colours), picked from
// its coarse colour cell as the phone's own tools pick it.
int paletteIndex(QRgb colour, int paletteSize);
QRgb paletteColour(int index, int paletteSize);

// One row of 0xAARRGGBB pixels in the MBM form of `depth`, padded with one bits to rowBytes.
void encodeRow(const QRgb* pixels, int width, Depth depth, std::uint8_t* row);
// The inverse: grey levels come back as equal red, green and blue.
void decodeRow(const std::uint8_t* row, int width, Depth depth, QRgb* pixels);

// Pixels of `image` in the MBM form of `depth`: rows top to bottom, each padded to rowBytes.
QByteArray encodePixels(const QImage& image, Depth depth);
// The inverse; the image is 8-bit grey with a 256-level palette for grey depths, else RGB888.
QImage decodePixels(QByteArrayView pixels, int width, int height, Depth depth);

QByteArray compress(QByteArrayView raw, Compression scheme);
// Unpacks exactly `expected` bytes; nullopt when the data ends early or overruns.
std::optional<QByteArray> decompress(QByteArrayView packed, Compression scheme, qint64 expected);

// Reads a bitmap's stored pixel data piece by piece, unpacking it on the way, so that a large
// bitmap never needs a second whole copy.
class PixelReader {
public:
    PixelReader(QByteArrayView stored, Compression scheme);
    // The next `count` bytes of unpacked pixel data; false when the data ends early.
    bool read(std::uint8_t* out, qint64 count);
    // Passes over the next `count` bytes of unpacked pixel data without unpacking them; a copy
    // of the reader taken before goes on from there.
    bool skip(qint64 count);
    // Whether the last read ended on the end of a run rather than inside one.
    bool endsCleanly() const { return m_left == 0; }

private:
    bool nextSegment();

    QByteArrayView m_data;
    qint64 m_pos = 0;
    Compression m_scheme;
    int m_unit = 1;
    qint64 m_left = 0;    // bytes left in the current run or literal
    bool m_run = false;   // a run repeats m_value; a literal copies from the data
    char m_value[3] = {}; // one pixel of the run
    int m_phase = 0;      // byte of m_value that comes next
};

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

// The rows of an image in memory, converted a few at a time where its format needs it.
class ImageRows : public PixelRows {
public:
    explicit ImageRows(QImage image);
    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    const QRgb* row(int y) override;

private:
    enum Mode { Direct, Indexed, Converted };
    QImage m_image;
    Mode m_mode = Direct;
    std::array<QRgb, 256> m_table{};
    std::vector<QRgb> m_line;
    QImage m_band;
    int m_bandTop = 0;
};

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

// Whether a bitmap keeps its compressed form: byte RLE only when it is at most 3/4 of the raw
// data, 16- and 24-bit RLE at most 7/8; 12-bit RLE always.
bool keepsCompression(Compression scheme, qint64 packedBytes, qint64 rawBytes);

// Appends one bitmap record (the 40-byte header and the pixel data) to `out`, compressed where
// `compressed` allows and keepsCompression agrees. Returns the compression written, or nullopt
// with `error` set (and `out` as it was) when the rows could not be read.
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

// Checks the header, the trailer and every record's header; the views point into `file`.
// On failure returns nullopt and sets `error`.
std::optional<MbmFile> parseMbm(QByteArrayView file, QString* error);
// Whether a bitmap's size fits its data and the tools' limit; else false and `error` set.
bool checkBitmapSize(const MbmBitmap& bitmap, QString* error);
// Unpacks one bitmap row by row, top to bottom, handing each row on as 0xAARRGGBB pixels;
// false, with `error` set, when the bitmap is damaged or too large.
bool unpackRows(const MbmBitmap& bitmap, QString* error,
                const std::function<void(int y, const QRgb* pixels)>& take);
// Unpacks one bitmap's pixels; a null image and `error` set when the data is damaged.
QImage decodeBitmap(const MbmBitmap& bitmap, QString* error);

} // namespace sdk
