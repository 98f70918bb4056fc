/*
 * Turns BMP bytes or a BMP file into a QImage, and a QImage back into BMP bytes. Both readers
 * check the input first and then hand imageOf a callable that decodes straight into the image's
 * own pixel memory. Writing goes the other way: the image is brought to a pixel form the packers
 * accept, bmpHead builds the headers, and the rows follow bottom row first.
 */
#include "bmpimage.h"

#include "mbmimage.h"

#include <cstring>

namespace sdk {

namespace {

// An image of the bitmap's size and form, with its colour table and resolution, whose rows
// `decode` fills.
template <typename Decode>
common::Result<QImage> imageOf(const BmpHeader& h, const BmpColours& colours, Decode decode) {
    QImage image(int(h.width), int(h.height), imageFormatOf(h.form));
    // The decoder lays rows end to end at decodedStride, so the image's line length has to match
    // exactly or the rows would shift.
    if (image.isNull() || image.bytesPerLine() != h.decodedStride())
        return common::Failure(common::Problem::BmpUndecodable);
    if (common::Failure f = decode(image.bits()))
        return f;
    if (h.bpp <= 8)
        image.setColorTable(QList<QRgb>(colours.table.begin(), colours.table.end()));
    image.setDotsPerMeterX(h.xPixelsPerMetre);
    image.setDotsPerMeterY(h.yPixelsPerMetre);
    return image;
}

} // namespace

common::Result<BmpPicture> readBmpPicture(const QString& path, qint64 maxPixels) {
    common::Result<BmpFile> bmp = BmpFile::open(path);
    if (!bmp)
        return bmp.failure();
    BmpPicture picture;
    picture.header = bmp->header();
    // The product is taken in 64 bits. A caller's larger limit does not lift kMaxBitmapPixels.
    if (picture.header.width * picture.header.height > std::min(maxPixels, kMaxBitmapPixels))
        return picture;
    common::Result<QImage> image =
        imageOf(picture.header, bmp->colours(), [&](uchar* rows) { return bmp->decode(rows); });
    // A decoding failure gets the path added here, whereas those of open already name the file.
    if (!image)
        return image.failure().of(path);
    picture.image = std::move(*image);
    return picture;
}

common::Result<QImage> bmpImage(QByteArrayView bytes) {
    const auto header = checkBmpBytes(bytes);
    if (!header)
        return header.failure();
    const BmpColours colours = bmpColours(*header, bytes);
    return imageOf(*header, colours,
                   [&](uchar* rows) { return decodeBmpPixels(*header, colours, bytes, rows); });
}

common::Result<QByteArray> encodeBmp(const QImage& image, int bpp, std::uint32_t importantColours) {
    QImage src = image;
    if (bpp == 1 && src.format() != QImage::Format_Mono)
        src = src.convertToFormat(QImage::Format_Mono);
    else if ((bpp == 4 || bpp == 8) && src.format() != QImage::Format_Indexed8)
        src = src.convertToFormat(QImage::Format_Indexed8);
    else if (bpp > 8 && src.format() != QImage::Format_RGB32 &&
             src.format() != QImage::Format_ARGB32)
        src = src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32
                                                        : QImage::Format_RGB32);
    // Four bits hold 16 colours; a picture of more keeps them all at 8 bits.
    if (bpp == 4 && src.colorCount() > 16)
        bpp = 8;
    // Filled only now because the palette and depth depend on the conversion and on the possible
    // change from 4 to 8 bits.
    BmpFormat format;
    format.width = src.width();
    format.height = src.height();
    format.bpp = bpp;
    if (bpp <= 8)
        format.palette = src.colorTable();
    format.xPixelsPerMetre = src.dotsPerMeterX();
    format.yPixelsPerMetre = src.dotsPerMeterY();
    format.importantColours = importantColours;
    auto head = bmpHead(format);
    if (!head)
        return head;
    const qint64 stride = bmpStride(format.width, bpp);
    QByteArray out = *head;
    out.resize(head->size() + stride * format.height);
    auto* row = reinterpret_cast<std::uint8_t*>(out.data()) + head->size();
    for (int y = format.height - 1; y >= 0; --y, row += stride) {
        const std::uint8_t* line = src.constScanLine(y);
        // The copy takes the padding along and relies on scan lines being padded to 32 bits as BMP
        // rows are: 10 pixels at 8 bits fill 12 bytes in both.
        if (bpp == 1 || bpp == 8)
            std::memcpy(row, line, size_t(stride));
        else if (bpp == 4)
            packBmpIndices(line, format.width, bpp, row);
        else
            packBmpRow(reinterpret_cast<const QRgb*>(line), format.width, bpp, row);
    }
    return out;
}

} // namespace sdk
