#pragma once
// An image control: a label showing its picture holder's picture at actual size from its
// top-left corner, never stretched.

#include "PictureHolder.h"

#include <QLabel>

class TPictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPictureLabel(QWidget* parent);

    TPictureHolder Picture;

    // Shows what Picture now holds; call after changing it.
    void Changed();
};
