/*
 * Turns a file's bytes into a list of bitmaps to show, and each of those into a picture.
 * readContents comes first; its views carry records that shownPicture later unpacks, and the
 * pictures of an icon and its mask then meet in maskedOverCheckerboard. The bytes must therefore
 * outlive the views.
 */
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
    // The 1 keeps an empty size from dividing by zero.
    const int longest = std::max({size.width(), size.height(), 1});
    // A longest side of 1500 gives 4096 / 1500 = 2; one of 5000 gives 0, raised to 1, so a picture
    // is never shrunk.
    return std::clamp(kLargest / longest, 1, kZoom);
}

common::Result<QImage> shownPicture(const BitmapView& view,
                                    const std::function<void(QByteArrayView)>& done) {
    return sdk::decodeBitmap(view.bitmap, QImage::Format_RGB32, zoomFor(view.size), done);
}

QImage maskedOverCheckerboard(const QImage& icon, const QImage& mask) {
    constexpr int kChecker = 8;
    QImage out(icon.size(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* colours = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
        // Rows are read as 32-bit pixels at the icon's width, so both pictures must be RGB32 and
        // the mask no smaller.
        const auto* levels = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int back = (x / kChecker + y / kChecker) % 2 ? 0xCC : 0xFF;
            const int alpha = sdk::maskAlphaOf(levels[x]);
            // Adding 127 rounds to the nearest: colour 100 at alpha 128 over 0xCC is 38708 / 255,
            // about 151.8, and gives 152 rather than 151.
            const auto mix = [&](int c) { return (c * alpha + back * (255 - alpha) + 127) / 255; };
            line[x] = qRgb(mix(qRed(colours[x])), mix(qGreen(colours[x])), mix(qBlue(colours[x])));
        }
    }
    return out;
}

common::Result<Contents> readContents(QByteArrayView file) {
    // An AIF file's icons are MBM bitmap records; they are shown as the MBM they make up.
    Contents contents;
    if (!sdk::isMbmFile(file)) {
        common::Result<sdk::AifFile> aif = sdk::readAif(file);
        if (!aif)
            return aif.failure();
        // The bytes move into the result before they are parsed, so that the views point at memory
        // that lives on with it, not at the local `aif`.
        contents.icons = std::move(aif->icons);
        file = contents.icons;
    }
    const common::Result<sdk::MbmFile> mbm = sdk::parseMbm(file);
    if (!mbm)
        return mbm.failure();
    QList<BitmapView>& views = contents.bitmaps;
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
        v.bitmap = b;
        views.append(v);
    }
    // Icons files hold icon and mask pairs; any other file simply shows no composites.
    if (views.size() % 2 == 0) {
        // Pairs go by position, 0 with 1 and 2 with 3. Only the icon gets a mask index, and only
        // when sizes agree, since equal sizes also mean equal zoom.
        for (qsizetype i = 0; i + 1 < views.size(); i += 2) {
            if (views[i].size == views[i + 1].size)
                views[i].mask = int(i + 1);
        }
    }
    return contents;
}

} // namespace mbmview
