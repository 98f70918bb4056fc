#pragma once

#include "failure.h"
#include "mbm.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

namespace mbmview {

// One bitmap of an MBM file as the viewer shows it.
struct BitmapView {
    int index = 0;
    QSize size;
    QString depth;         // such as "12-bit colour" or "2-bit grey"
    QString compression;   // such as "12-bit RLE" or "none"
    sdk::MbmBitmap bitmap; // its record, inside the file's bytes
    int mask = -1;         // for the icon of an icon and mask pair, the mask's index
};

// Every bitmap of an MBM file, or the icons and masks of an AIF file; a failure when the file
// itself is damaged. The views point into the file's bytes, or into `icons` for an AIF file.
struct Contents {
    QByteArray icons;
    QList<BitmapView> bitmaps;
};
common::Result<Contents> readContents(QByteArrayView file);

// The enlargement at which the viewer shows a bitmap of this size: 4, or less where that would
// make the picture more than 4096 pixels wide or high (an 8192 x 8192 bitmap at 4 took 4 GB).
int zoomFor(QSize size);

// The picture the viewer shows of a bitmap, unpacked straight into its enlarged size as RGB32;
// a failure when its data is damaged. `done` hears of the stored data read (see unpackRows).
common::Result<QImage> shownPicture(const BitmapView& view,
                                    const std::function<void(QByteArrayView)>& done = {});

// An icon's picture drawn through its mask's over a checkerboard: white in the mask is
// transparent, black opaque, greys in between partly so. Both pictures have the same size.
QImage maskedOverCheckerboard(const QImage& icon, const QImage& mask);

} // namespace mbmview
