#include "mbmcontents.h"

#include "aif.h"
#include "mbmimage.h"

#include <QCoreApplication>

#include <algorithm>

namespace mbmview {

namespace {

QString compressionName(sdk::Compression c) {
    switch (c) {
    case sdk::NoCompression:
        return QCoreApplication::translate("MbmContents", "none");
    case sdk::ByteRle:
        return QCoreApplication::translate("MbmContents", "byte RLE");
    case sdk::TwelveBitRle:
        return QCoreApplication::translate("MbmContents", "12-bit RLE");
    case sdk::SixteenBitRle:
        return QCoreApplication::translate("MbmContents", "16-bit RLE");
    case sdk::TwentyFourBitRle:
        return QCoreApplication::translate("MbmContents", "24-bit RLE");
    }
    return {};
}

} // namespace

int zoomFor(QSize size) {
    constexpr int kZoom = 4;
    constexpr int kLargest = 4096;
    const int longest = std::max({size.width(), size.height(), 1});
    return std::clamp(kLargest / longest, 1, kZoom);
}

QImage applyMask(const QImage& icon, const QImage& mask) {
    QImage out = icon.convertToFormat(QImage::Format_ARGB32);
    const QImage m = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* maskLine = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = (line[x] & 0x00FFFFFF) | (std::uint32_t(255 - qGray(maskLine[x])) << 24);
    }
    return out;
}

common::Result<QList<BitmapView>> readContents(QByteArrayView file) {
    // An AIF file's icons are MBM bitmap records; they are shown as the MBM they make up.
    QByteArray fromAif;
    if (!sdk::isMbmFile(file)) {
        common::Result<sdk::AifFile> aif = sdk::readAif(file);
        if (!aif)
            return aif.failure();
        fromAif = std::move(aif->icons);
        file = fromAif;
    }
    const common::Result<sdk::MbmFile> mbm = sdk::parseMbm(file);
    if (!mbm)
        return mbm.failure();
    QList<BitmapView> views;
    for (const sdk::MbmBitmap& b : mbm->bitmaps) {
        BitmapView v;
        v.index = int(views.size());
        v.size = QSize(int(std::min<std::uint32_t>(b.width, INT_MAX)),
                       int(std::min<std::uint32_t>(b.height, INT_MAX)));
        v.depth = QCoreApplication::translate("MbmContents", "%1-bit %2")
                      .arg(b.depth.bpp)
                      .arg(b.depth.colour ? QCoreApplication::translate("MbmContents", "colour")
                                          : QCoreApplication::translate("MbmContents", "grey"));
        v.compression = compressionName(b.compression);
        if (common::Result<QImage> image = sdk::decodeBitmap(b))
            v.image = std::move(*image);
        else
            v.error = image.failure();
        views.append(v);
    }
    // Icons files hold icon and mask pairs; any other file simply shows no composites.
    if (views.size() % 2 == 0) {
        for (qsizetype i = 0; i + 1 < views.size(); i += 2) {
            BitmapView& icon = views[i];
            const BitmapView& mask = views[i + 1];
            if (!icon.image.isNull() && !mask.image.isNull() && icon.size == mask.size)
                icon.composite = applyMask(icon.image, mask.image);
        }
    }
    return views;
}

} // namespace mbmview
