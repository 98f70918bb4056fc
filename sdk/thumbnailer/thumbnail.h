#pragma once

#include <QByteArrayView>
#include <QImage>
#include <functional>

namespace thumbnailer {

// The picture a file manager shows for a file: an MBM's first bitmap, or an AIF's largest icon
// with its mask as transparency. A null image when the file is neither or is damaged. `done`
// hears of an MBM's stored data once it has been read (see sdk::unpackRows).
QImage pictureOf(QByteArrayView file, const std::function<void(QByteArrayView)>& done = {});

// `picture` fitted into a square of `size` pixels, keeping its proportions. A small icon grows by
// the largest whole factor that fits, pixel for pixel, so that it stays sharp; a large one shrinks
// smoothly.
QImage fitted(const QImage& picture, int size);

} // namespace thumbnailer
