#pragma once
// An image control: a label showing its picture holder's picture at actual size from its
// top-left corner, never stretched. On a scaled screen each pixel becomes a block of whole
// device pixels, never a blur.

#include "PictureHolder.h"

#include <QLabel>

class TPictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPictureLabel(QWidget* parent);

    TPictureHolder Picture;

    // Shows what Picture now holds; call after changing it.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
};
