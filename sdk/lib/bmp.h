#pragma once

#include "mbm.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace sdk {

// The largest BMP file the tools read: an 8192 x 8192 bitmap of 32 bits a pixel, with room for
// the largest header and palette.
inline constexpr qint64 kMaxBmpBytes = kMaxBitmapPixels * 4 + 64 * 1024;

// A bitmap's size in twips from its BMP resolution, as the SDK's bmconv computes it: pixels *
// 1440000 / 254 / pixels-per-metre, truncated at each step; 0 without a resolution.
std::uint32_t twipsOf(int pixels, qint64 pixelsPerMetre);

// Decodes a BMP file's bytes, with the bitmap's size in twips from the file's resolution. The
// depth is left for the caller to choose.
std::optional<BitmapInput> readBmp(const QByteArray& bytes, QString* error);
// The same for a file: only a regular file of at most kMaxBmpBytes is read, and it is decoded
// from the disk rather than read whole first. The error names the file.
std::optional<BitmapInput> readBmpFile(const QString& path, QString* error);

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
