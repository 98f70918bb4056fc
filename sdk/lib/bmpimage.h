#pragma once
// BMP files as Qt images, for the wizard: read through the core's one decoder (bmp.h) into the
// very image Qt's own decoder made of them (form, colour table, resolution and every byte of the
// rows), and written through the core's one writer (bmpwriter.h).

#include "bmp.h"
#include "bmpwriter.h"

#include <QImage>

namespace sdk {

// A BMP file as a picture to show: its headers, and its pixels unless it has more than
// `maxPixels` of them. A file too large to decode is still checked whole, so that it is known
// to be a good bitmap that is merely large.
struct BmpPicture {
    BmpHeader header;
    QImage image; // null when the bitmap has more than the pixels asked for
};
common::Result<BmpPicture> readBmpPicture(const QString& path, qint64 maxPixels);
// A BMP file's bytes as an image; refused as readBmp refuses them.
common::Result<QImage> bmpImage(QByteArrayView bytes);

// A whole BMP file of `image` in `bpp` bits, with its resolution and, up to 8 bits, its colour
// table. At 1 and 8 bits the rows are the image's own, as it holds them, so that a bitmap read
// from a file is written back with the same rows. Asked for 4 bits, a picture of more than 16
// colours is written in 8.
common::Result<QByteArray> encodeBmp(const QImage& image, int bpp, std::uint32_t importantColours);

} // namespace sdk
