#include "PictureLabel.h"

#include <QPainter>
#include <QPixmap>

TPictureLabel::TPictureLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void TPictureLabel::Changed() {
    if (Picture.isEmpty())
        clear();
    else
        setPixmap(QPixmap::fromImage(Picture.picture()));
}

void TPictureLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    // Scaled to the screen by whole pixels, so an icon's edges stay as the user drew them.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QPoint(0, 0), shown);
}
