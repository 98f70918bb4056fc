#pragma once
// BMP files written: a 40-byte info header, no compression, bottom row first. The wizard's
// picture holder saves its bitmaps through here (bmpimage.h), and bmconv -u the bitmaps of an
// MBM file.

#include "bmp.h"
#include "failure.h"
#include "mbm.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>
#include <functional>

namespace sdk {

struct BmpFormat {
    int width = 0;
    int height = 0;
    int bpp = 24;       // 1, 4 or 8 with a palette; 16 as 5-6-5 bit fields; 24; 32 (fourth byte 0)
    QList<Rgb> palette; // the colours stored, as many as the header then counts
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t importantColours = 0;
};

// Everything before the rows: the file header, the info header, the bit masks of 16 bits and the
// palette. Refused (BmpTooLargeToWrite) when the file would pass what its header can count.
common::Result<QByteArray> bmpHead(const BmpFormat& format);

// One row in the file's form, padded with zeros to bmpStride: 0xAARRGGBB colours in 16, 24 or 32
// bits, or palette indices in 1, 4 or 8 bits.
void packBmpRow(const Rgb* pixels, int width, int bpp, std::uint8_t* row);
void packBmpIndices(const std::uint8_t* indices, int width, int bpp, std::uint8_t* row);

// A BMP file of one MBM bitmap, unpacked row by row: 24-bit for colour, 8-bit with a grey
// palette for grey; its resolution gives back the bitmap's twips. A failure when the bitmap's data
// is damaged (then `bitmap` is named by its index only when it has one, as the caller gives it).
common::Result<QByteArray> bmpOfBitmap(const MbmBitmap& bitmap);
// The same BMP handed to `put` a band of rows at a time, so that only a band is ever held. Stops
// at the first failure of `put` and returns it; returns the failure of the bitmap when its data is
// damaged. Nothing is handed on before the data is known to unpack.
common::Failure writeBmpOfBitmap(const MbmBitmap& bitmap,
                                 const std::function<common::Failure(QByteArrayView)>& put);

} // namespace sdk
