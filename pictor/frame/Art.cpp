/*
 * Renders the built-in SVG sources to pixmaps and supplies the windows' palette, font and icon.
 * renderArt turns a bare name into a resource path for renderSvg, and applicationIcon goes the
 * same way once per icon size. Two other helpers work on finished pictures: one makes a key colour
 * transparent, the other enlarges for a scaled screen. No result is kept here between calls, so
 * each render loads its SVG again.
 */
#include "Art.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <QWidget>

namespace pictor {

QPixmap renderArt(const QString& name, QSize size) {
    return renderSvg(QStringLiteral(":/frame/art/%1.svg").arg(name), size);
}

void paintBackground(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    // A plain child widget does not paint its Window colour unasked; without this flag the new
    // palette entry would not show.
    widget->setAutoFillBackground(true);
}

QPixmap renderSvg(const QString& resource, QSize size) {
    // Before an application object exists the ratio is 1. At ratio 2 a 16 x 16 request gets a 32 x
    // 32 image, yet the painter below still works in 16 x 16 logical units because the image
    // carries the ratio.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised memory, and an invalid SVG leaves this fill as the whole
    // result.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return QPixmap::fromImage(image);
}

QPixmap pixelForPixel(const QPixmap& picture, qreal deviceRatio) {
    // The test for a ratio of 1 keeps an already enlarged picture from being enlarged again.
    if (picture.isNull() || deviceRatio <= 1.0 || picture.devicePixelRatio() != 1.0)
        return picture;
    QPixmap large =
        picture.scaled(picture.size() * deviceRatio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // At ratio 1.5 a 32 x 32 icon now has 48 x 48 pixels and still occupies 32 x 32 logical ones.
    large.setDevicePixelRatio(deviceRatio);
    return large;
}

QPalette lightPalette() {
    const QColor text(0, 0, 0);
    const QColor button(240, 240, 240);
    QPalette palette(text, button, Qt::white, QColor(160, 160, 160), QColor(200, 200, 200), text,
                     Qt::white, Qt::white, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(110, 110, 110));
    // The Disabled entries must follow the calls above: setColor without a group writes to all
    // groups and would overwrite, for example, the disabled Highlight.
    const QColor disabled(120, 120, 120);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(200, 200, 200));
    return palette;
}

QPixmap transparentByBottomLeft(QImage image) {
    if (image.isNull())
        return {};
    // Converted before the key is read, so that key and pixels compare in one format, and because
    // setPixel on an indexed image would take a table index instead of a colour.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == key)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return QPixmap::fromImage(image);
}

QFont wizardFont() {
    // The pages are laid out for a narrow 8-point face; the common Linux default (DejaVu Sans)
    // is so wide that labels run into the edits beside them, so Arial's metric twins come first.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    for (const char* family : {"MS Sans Serif", "Arial", "Liberation Sans", "Nimbus Sans"}) {
        if (QFontDatabase::hasFamily(QLatin1String(family))) {
            font = QFont(QLatin1String(family));
            break;
        }
    }
    // Set after the search, so the system font gets 8 points too when none of the families is
    // installed.
    font.setPointSize(8);
    return font;
}

QIcon applicationIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(renderArt(QStringLiteral("app"), QSize(side, side)));
    return icon;
}

} // namespace pictor
