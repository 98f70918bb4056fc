#include "thumbnail.h"

#include "aif.h"
#include "mbmimage.h"

#include <algorithm>

namespace thumbnailer {

namespace {

using Done = std::function<void(QByteArrayView)>;

// 24-bit RGB for colour, which Qt scales as it is, and 8-bit grey: the forms the PNGs have always
// been made from.
QImage decoded(const sdk::MbmBitmap& bitmap, const Done& done = {}) {
    const common::Result<QImage> image = sdk::decodeBitmap(bitmap, done);
    return image ? *image : QImage();
}

QImage firstBitmap(QByteArrayView file, const Done& done) {
    const common::Result<sdk::MbmFile> mbm = sdk::parseMbm(file);
    // A bitmap table of none is a whole file with no picture.
    return mbm && !mbm->bitmaps.isEmpty() ? decoded(mbm->bitmaps.first(), done) : QImage();
}

// Icons and masks alternate; an icon without a mask of its own size is shown as it is, but a mask
// that does not unpack leaves no picture.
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
    const sdk::MbmBitmap& icon = bitmaps[best];
    if (best + 1 >= bitmaps.size())
        return decoded(icon);
    const sdk::MbmBitmap& mask = bitmaps[best + 1];
    if (mask.width == icon.width && mask.height == icon.height) {
        const common::Result<QImage> masked = sdk::decodeMaskedIcon(icon, mask, 1);
        return masked ? *masked : QImage();
    }
    const QImage shown = decoded(icon);
    if (shown.isNull() || sdk::unpackRows(mask, [](int, const sdk::Rgb*) {}))
        return {};
    return shown;
}

} // namespace

QImage pictureOf(QByteArrayView file, const Done& done) {
    return sdk::isMbmFile(file) ? firstBitmap(file, done) : largestIcon(file);
}

QImage fitted(const QImage& picture, int size) {
    const int longest = std::max(picture.width(), picture.height());
    if (longest > size)
        return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int factor = size / longest;
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace thumbnailer
