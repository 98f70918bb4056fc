#include "Art.h"

#include <QFontDatabase>
#include <QPainter>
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
    widget->setAutoFillBackground(true);
}

QPixmap renderSvg(const QString& resource, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return QPixmap::fromImage(image);
}

QPixmap transparentByBottomLeft(QImage image) {
    if (image.isNull())
        return {};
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
