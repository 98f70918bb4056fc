#include "thumbnail.h"

#include "aif.h"
#include "mbmimage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace thumbnailer {

namespace {

using Done = std::function<void(QByteArrayView)>;

// 24-bit RGB for colour, which Qt scales as it is, and 8-bit grey: the forms the PNGs have always
// been made from.
QImage decoded(const sdk::MbmBitmap& bitmap, const Done& done = {}) {
    const common::Result<QImage> image = sdk::decodeBitmap(bitmap, done);
    return image ? *image : QImage();
}

// A bitmap larger than the thumbnail, reduced while it is unpacked: each pixel of the thumbnail
// is the mean of the bitmap's pixels that fall on it, so that the bitmap is never held whole.
QImage reduced(const sdk::MbmBitmap& bitmap, QSize to, const Done& done) {
    const int width = int(bitmap.width), height = int(bitmap.height);
    QImage out(to, QImage::Format_RGB888);
    if (out.isNull())
        return {};
    // The thumbnail's column of each of the bitmap's columns, and how many fall on each.
    std::vector<int> columnOf(static_cast<size_t>(width));
    std::vector<std::uint32_t> columns(static_cast<size_t>(to.width()));
    for (int x = 0; x < width; ++x) {
        columnOf[size_t(x)] = int(qint64(x) * to.width() / width);
        ++columns[size_t(columnOf[size_t(x)])];
    }
    std::vector<std::uint64_t> sums(size_t(to.width()) * 3);
    int rows = 0;
    const auto put = [&](int line) {
        std::uint8_t* pixel = out.scanLine(line);
        for (size_t i = 0; i < sums.size(); ++i) {
            const std::uint64_t n = std::uint64_t(columns[i / 3]) * rows;
            pixel[i] = std::uint8_t((sums[i] + n / 2) / n);
        }
        std::fill(sums.begin(), sums.end(), 0);
        rows = 0;
    };
    const common::Failure failure = sdk::unpackRows(
        bitmap,
        [&](int y, const sdk::Rgb* line) {
            for (int x = 0; x < width; ++x) {
                std::uint64_t* sum = &sums[size_t(columnOf[size_t(x)]) * 3];
                sum[0] += std::uint64_t(sdk::redOf(line[x]));
                sum[1] += std::uint64_t(sdk::greenOf(line[x]));
                sum[2] += std::uint64_t(sdk::blueOf(line[x]));
            }
            ++rows;
            const int at = int(qint64(y) * to.height() / height);
            if (y + 1 == height || int(qint64(y + 1) * to.height() / height) != at)
                put(at);
        },
        done);
    return failure ? QImage() : out;
}

// The size a picture takes in a square of `size` pixels, its proportions kept, at least a pixel
// each way.
QSize shrunk(QSize picture, int size) {
    const QSize to = picture.scaled(size, size, Qt::KeepAspectRatio);
    return {std::max(1, to.width()), std::max(1, to.height())};
}

// `picture` fitted into a square of `size` pixels, keeping its proportions. A small icon grows by
// the largest whole factor that fits, pixel for pixel, so that it stays sharp; a large one shrinks
// smoothly.
QImage fitted(const QImage& picture, int size) {
    if (picture.isNull())
        return {};
    const int longest = std::max(picture.width(), picture.height());
    if (longest > size)
        return picture.scaled(shrunk(picture.size(), size), Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
    const int factor = size / longest;
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage firstBitmap(QByteArrayView file, int size, const Done& done) {
    const common::Result<sdk::MbmFile> mbm = sdk::parseMbm(file);
    // A bitmap table of none is a whole file with no picture.
    if (!mbm || mbm->bitmaps.isEmpty())
        return {};
    const sdk::MbmBitmap& bitmap = mbm->bitmaps.first();
    if (sdk::checkBitmapSize(bitmap))
        return {};
    const QSize whole(int(bitmap.width), int(bitmap.height));
    if (std::max(whole.width(), whole.height()) > size)
        return reduced(bitmap, shrunk(whole, size), done);
    return fitted(decoded(bitmap, done), size);
}

// Icons and masks alternate; an icon without a mask of its own size is shown as it is. readAif
// has checked that every bitmap unpacks.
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
    return decoded(icon);
}

} // namespace

QImage pictureOf(QByteArrayView file, int size, const Done& done) {
    return sdk::isMbmFile(file) ? firstBitmap(file, size, done) : fitted(largestIcon(file), size);
}

} // namespace thumbnailer
