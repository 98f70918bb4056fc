#pragma once
// The multi-bitmap file: its bitmap records, built one by one and read back.

#include "failure.h"
#include "mappedfile.h"
#include "palette.h"
#include "pixels.h"
#include "rle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace sdk {

// A bitmap on its way into an MBM: its rows, its size in twips and the depth it is stored in.
struct BitmapInput {
    std::shared_ptr<PixelRows> rows;
    std::uint32_t twipsWidth = 0;
    std::uint32_t twipsHeight = 0;
    Depth depth;
    int width() const { return rows->width(); }
    int height() const { return rows->height(); }
};

// Appends one bitmap record (the 40-byte header and the pixel data) to `out`, compressed where
// `compressed` allows and the rules of its scheme do not store it raw. Returns the compression
// written, or the failure of the rows (`out` as it was) when they could not be read.
common::Result<Compression> appendRecord(QByteArray& out, const BitmapInput& input,
                                         bool compressed);
// The record alone; empty when the rows cannot be read. For rows that cannot fail, such as an
// image's, and for comparing records.
QByteArray makeRecord(const BitmapInput& input, bool compressed);

// The head of an MBM file: its UIDs and the place of the bitmap table's offset. Its records follow
// it, and finishMbm ends the file with the table of their offsets.
QByteArray mbmHead();
void finishMbm(QByteArray& file, const QList<std::uint32_t>& offsets);

// The largest MBM (or AIF) file that is read: bmconv -u, genaif, mbmview and the thumbnailer
// all take what fits, several bitmaps of the largest size.
inline constexpr qint64 kMaxMbmBytes = 512 * 1024 * 1024;

// An MBM file built one record at a time, so that only the file itself is held in memory. A
// bitmap that would make the file larger than `maxBytes` is refused (MbmTooLarge), and the file
// stays as it was: no MBM is written that the readers refuse or whose offsets would wrap.
class MbmBuilder {
public:
    explicit MbmBuilder(qint64 maxBytes = kMaxMbmBytes);
    common::Result<Compression> add(const BitmapInput& input, bool compressed);
    QByteArray finish();

private:
    qint64 m_maxBytes;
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

// Whether bytes 4 to 7 name a multi-bitmap file: such a file is read as an MBM, anything else
// that the viewers are given as an AIF.
bool isMbmFile(QByteArrayView file);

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
// failure when the bitmap is damaged or too large. `done`, when given, is handed each piece of the
// stored data once the rows have been unpacked from it, a few megabytes at a time, so that the
// memory of a mapped file can be given back on the way.
common::Failure unpackRows(const MbmBitmap& bitmap,
                           const std::function<void(int y, const Rgb* pixels)>& take,
                           const std::function<void(QByteArrayView read)>& done = {});

// Opens an MBM or AIF file for reading, mapped rather than read, so that only the pages the
// bitmaps' data occupy are ever loaded and a large file that is not one costs nothing. Failures
// name the file.
common::Failure openMbmFile(common::MappedFile& file, const QString& path);

} // namespace sdk
