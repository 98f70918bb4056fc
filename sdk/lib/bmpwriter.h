#pragma once
// BMP files written: a 40-byte info header, no compression, bottom row first. The wizard's
// picture holder saves its bitmaps through here, and bmconv -u the bitmaps of an MBM file.

#include "failure.h"
#include "mbm.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace sdk {

struct BmpFormat {
    int width = 0;
    int height = 0;
    int bpp = 24;        // 1, 4 or 8 with a palette; 16 as 5-6-5 bit fields; 24; 32 (fourth byte 0)
    QList<QRgb> palette; // the colours stored, as many as the header then counts
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t importantColours = 0;
};

qint64 bmpStride(qint64 width, int bpp);

// Everything before the rows: the file header, the info header, the bit masks of 16 bits and the
// palette. Refused (BmpTooLargeToWrite) when the file would pass what its header can count.
common::Result<QByteArray> bmpHead(const BmpFormat& format);

// One row in the file's form, padded with zeros to bmpStride: 0xAARRGGBB colours in 16, 24 or 32
// bits, or palette indices in 1, 4 or 8 bits.
void packBmpRow(const QRgb* pixels, int width, int bpp, std::uint8_t* row);
void packBmpIndices(const std::uint8_t* indices, int width, int bpp, std::uint8_t* row);

// A whole BMP file of `image` in `bpp` bits, with its resolution and, up to 8 bits, its colour
// table. At 1 and 8 bits the rows are the image's own, as it holds them, so that a bitmap read
// from a file is written back with the same rows.
common::Result<QByteArray> encodeBmp(const QImage& image, int bpp, std::uint32_t importantColours);

// A BMP file of one MBM bitmap, unpacked row by row: 24-bit for colour, 8-bit with a grey
// palette for grey; its resolution gives back the bitmap's twips. Empty, with `error` set, when
// the bitmap's data is damaged.
QByteArray bmpOfBitmap(const MbmBitmap& bitmap, QString* error);
// The same BMP handed to `put` a band of rows at a time, so that only a band is ever held. Stops
// when `put` returns false; returns false, with `error` set unless `put` stopped it, when the
// bitmap's data is damaged. Nothing is handed on before the data is known to unpack.
bool writeBmpOfBitmap(const MbmBitmap& bitmap, const std::function<bool(QByteArrayView)>& put,
                      QString* error);

} // namespace sdk
