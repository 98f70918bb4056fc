#pragma once

#include <QByteArrayView>
#include <QImage>
#include <functional>

namespace thumbnailer {

// The picture a file manager shows for a file, fitted into a square of `size` pixels: an MBM's
// first bitmap, or an AIF's largest icon with its mask as transparency. A small picture grows by
// the largest whole factor that fits, pixel for pixel, so that it stays sharp; a large one
// shrinks smoothly, a large bitmap while it is unpacked. A null image when the file is neither or
// is damaged. `done` hears of an MBM's stored data once it has been read (see sdk::unpackRows).
QImage pictureOf(QByteArrayView file, int size,
                 const std::function<void(QByteArrayView)>& done = {});

} // namespace thumbnailer
