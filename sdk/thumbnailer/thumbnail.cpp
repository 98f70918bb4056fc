#include "thumbnail.h"

#include "aif.h"
#include "mbmimage.h"
#include "mbmcontents.h"

#include <algorithm>

namespace thumbnailer {

namespace {

QImage decoded(const sdk::MbmBitmap& bitmap) {
    common::Result<QImage> image = sdk::decodeBitmap(bitmap);
    return image ? *image : QImage();
}

QImage firstBitmap(QByteArrayView file) {
    const common::Result<sdk::MbmFile> mbm = sdk::parseMbm(file);
    // A bitmap table of none is a whole file with no picture.
    return mbm && !mbm->bitmaps.isEmpty() ? decoded(mbm->bitmaps.first()) : QImage();
}

// Icons and masks alternate; an icon without a mask of its own size is shown as it is.
QImage largestIcon(QByteArrayView file) {
    const common::Result<sdk::AifFile> aif = sdk::readAif(file);
    if (!aif)
        return {};
    const common::Result<sdk::MbmFile> mbm = sdk::parseMbm(aif->icons);
    if (!mbm || mbm->bitmaps.isEmpty())
        return {};
    const QList<sdk::MbmBitmap>& bitmaps = mbm->bitmaps;
    qsizetype best = 0;
    for (qsizetype i = 2; i < bitmaps.size(); i += 2) {
        if (quint64(bitmaps[i].width) * bitmaps[i].height >
            quint64(bitmaps[best].width) * bitmaps[best].height)
            best = i;
    }
    const QImage icon = decoded(bitmaps[best]);
    if (icon.isNull() || best + 1 >= bitmaps.size())
        return icon;
    const QImage mask = decoded(bitmaps[best + 1]);
    if (mask.isNull())
        return {};
    return mask.size() == icon.size() ? mbmview::applyMask(icon, mask) : icon;
}

} // namespace

QImage pictureOf(QByteArrayView file) {
    return sdk::isMbmFile(file) ? firstBitmap(file) : largestIcon(file);
}

QImage fitted(const QImage& picture, int size) {
    const int longest = std::max(picture.width(), picture.height());
    if (longest > size)
        return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int factor = size / longest;
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace thumbnailer
