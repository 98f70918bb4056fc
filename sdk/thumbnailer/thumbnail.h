#pragma once

#include <QByteArrayView>
#include <QImage>

namespace thumbnailer {

// The picture a file manager shows for a file: an MBM's first bitmap, or an AIF's largest icon
// with its mask as transparency. A null image when the file is neither or is damaged.
QImage pictureOf(QByteArrayView file);

// `picture` fitted into a square of `size` pixels, keeping its proportions. A small icon grows by
// the largest whole factor that fits, pixel for pixel, so that it stays sharp; a large one shrinks
// smoothly.
QImage fitted(const QImage& picture, int size);

} // namespace thumbnailer
