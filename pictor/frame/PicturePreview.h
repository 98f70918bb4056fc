#pragma once
// The picture preview of the open-picture dialog: the highlighted file at its actual size, with
// its size in pixels and its colour depth, or a plain word when it cannot be read.

#include <QWidget>

class QLabel;

namespace pictor {

class PicturePreview : public QWidget {
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);

    // Shows the file at path; an empty path or a folder shows nothing.
    void showFile(const QString& path);

    // What the preview says under the picture.
    QString description() const;
    // The picture shown, null when none.
    QPixmap picture() const;

    // The room for the picture; a larger one is shrunk to fit, and says so.
    static constexpr int kRoom = 160;

private:
    QLabel* image_ = nullptr;
    QLabel* text_ = nullptr;
};

} // namespace pictor
