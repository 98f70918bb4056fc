#pragma once

#include "failure.h"

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>

namespace mbmview {

// One bitmap of an MBM file as the viewer shows it.
struct BitmapView {
    int index = 0;
    QSize size;
    QString depth;         // such as "12-bit colour" or "2-bit grey"
    QString compression;   // such as "12-bit RLE" or "none"
    QImage image;          // null when the bitmap's data is damaged
    common::Failure error; // why the image is null
    QImage composite;      // for the icon of an icon and mask pair: the icon with its mask applied
};

// Every bitmap of an MBM file, or the icons and masks of an AIF file; a failure when the file
// itself is damaged.
common::Result<QList<BitmapView>> readContents(QByteArrayView file);

// The enlargement at which the viewer shows a bitmap of this size: 4, or less where that would
// make the picture more than 4096 pixels wide or high (an 8192 x 8192 bitmap at 4 took 4 GB).
int zoomFor(QSize size);

// The icon with the mask as its alpha: white in the mask is transparent, black opaque, greys
// in between partly so. Both must have the same size.
QImage applyMask(const QImage& icon, const QImage& mask);

} // namespace mbmview
