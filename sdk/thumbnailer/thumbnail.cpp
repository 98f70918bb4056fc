#include "thumbnail.h"

#include "aifreader.h"
#include "mbm.h"
#include "mbmcontents.h"

#include <algorithm>

namespace thumbnailer {

namespace {

// Bytes 4 to 7 of an MBM file: the multi-bitmap file UID 0x10000042.
bool isMbm(QByteArrayView file) {
    static constexpr char kMbmUid2[] = {0x42, 0x00, 0x00, 0x10};
    return file.size() >= 8 && file.sliced(4, 4) == QByteArrayView(kMbmUid2, 4);
}

QImage decoded(const sdk::MbmBitmap& bitmap) {
    QString error;
    return sdk::decodeBitmap(bitmap, &error);
}

QImage firstBitmap(QByteArrayView file) {
    QString error;
    const auto mbm = sdk::parseMbm(file, &error);
    // A bitmap table of none is a whole file with no picture.
    return mbm && !mbm->bitmaps.isEmpty() ? decoded(mbm->bitmaps.first()) : QImage();
}

// Icons and masks alternate; an icon without a mask of its own size is shown as it is.
QImage largestIcon(QByteArrayView file) {
    const vellum::AifReadResult aif = vellum::readAif(file);
    if (!aif.ok() || aif.aif.mbm.isEmpty())
        return {};
    QString error;
    const auto mbm = sdk::parseMbm(aif.aif.mbm, &error);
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
    return isMbm(file) ? firstBitmap(file) : largestIcon(file);
}

QImage fitted(const QImage& picture, int size) {
    const int longest = std::max(picture.width(), picture.height());
    if (longest > size)
        return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int factor = size / longest;
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace thumbnailer
