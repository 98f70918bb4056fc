/*
 * Derives a two-colour mask from an icon, reduces a mask to black and white, and previews an icon
 * over a chosen colour. Throughout, black marks opaque pixels and white transparent ones. Source
 * holders are converted to 24 bits in place, so their bitmaps change format too.
 */
#include "MaskRoutines.h"

namespace {

constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);

// Brings a holder's bitmap to 24 bits per pixel; a palette is expanded to its colours.
QImage& To24Bit(TPictureHolder& holder) {
    QImage& image = holder.bitmap();
    if (!image.isNull() && image.format() != QImage::Format_RGB888)
        image.convertTo(QImage::Format_RGB888);
    return image;
}

bool SameColour(QRgb a, QRgb b) {
    return qRed(a) == qRed(b) && qGreen(a) == qGreen(b) && qBlue(a) == qBlue(b);
}

} // namespace

void MakeMask(TPictureHolder& Icon, TPictureHolder& Mask) {
    const QImage& icon = To24Bit(Icon);
    QImage mask = icon.copy();
    // A null icon has no pixel 0,0 to read; the mask is then null as well.
    if (!icon.isNull()) {
        // The top left pixel sets the transparent colour, so equal pixels inside the motif turn
        // white too.
        const QRgb key = icon.pixel(0, 0);
        for (int x = 0; x < icon.width(); ++x)
            for (int y = 0; y < icon.height(); ++y)
                mask.setPixel(x, y, SameColour(icon.pixel(x, y), key) ? White : Black);
    }
    Mask.setBitmap(mask);
}

void ThresholdMask(TPictureHolder& Mask) {
    QImage& image = To24Bit(Mask);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            // Integer division rounds down: 150, 150 and 152 give 150, which stays black, while
            // 151 turns white.
            const int grey = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
            image.setPixel(x, y, grey > 150 ? White : Black);
        }
}

void PaintSample(TPictureHolder& Icon, TPictureHolder& Mask, TPictureHolder& Sample,
                 const QColor& Color) {
    const QImage icon = To24Bit(Icon);
    const QImage& mask = To24Bit(Mask);
    QImage sample = icon.copy();
    const QRgb colour = Color.rgb();
    for (int x = 0; x < icon.width(); ++x)
        for (int y = 0; y < icon.height(); ++y) {
            // Where the mask has no pixel, the place counts as transparent.
            const bool opaque = mask.valid(x, y) && SameColour(mask.pixel(x, y), Black);
            if (!opaque)
                sample.setPixel(x, y, colour);
        }
    Sample.setBitmap(sample);
}

// The index wraps, so yellow at 3 leads to (3 + 1) % 4 = 0, green. A colour outside the cycle
// comes back unchanged.
QColor NextSampleColor(const QColor& current) {
    static const QRgb cycle[] = {qRgb(0, 255, 0), qRgb(255, 0, 255), qRgb(255, 255, 255),
                                 qRgb(255, 255, 0)};
    const QRgb c = current.rgb();
    for (std::size_t i = 0; i < std::size(cycle); ++i)
        if (SameColour(c, cycle[i]))
            return QColor(cycle[(i + 1) % std::size(cycle)]);
    return current;
}
