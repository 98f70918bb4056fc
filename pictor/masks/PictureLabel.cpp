#include "PictureLabel.h"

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
