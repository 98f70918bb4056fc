#pragma once
// The picture that an image control holds: nothing, a bitmap, an icon or a metafile. It loads a
// file by its name's extension and saves its bitmap as a Windows bitmap file.

#include <QImage>
#include <QString>

class TPictureHolder {
public:
    enum class Kind { Nothing, Bitmap, Icon, Metafile };

    Kind kind() const { return kind_; }
    // True when there is nothing to show or the bitmap has no pixels.
    bool isEmpty() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // Loads by the extension, in any letter case: "bmp" a Windows bitmap, "ico" an icon, "emf" and
    // "wmf" metafiles. Content that does not match its extension, or any other extension, fails:
    // then the holder keeps what it held and the result is false.
    bool loadFromFile(const QString& path);
    // Writes the bitmap as an uncompressed BMP file, replacing the file as a whole. False when
    // the holder holds no bitmap with pixels or the file cannot be written.
    bool saveToFile(const QString& path) const;

    // The bitmap. Asked while the holder holds another kind or nothing, it drops that picture and
    // holds an empty bitmap (0 x 0) from then on.
    QImage& bitmap();
    void setBitmap(const QImage& image);
    void clear();

    // What an image control draws: the bitmap or the icon; metafiles cannot be drawn here.
    const QImage& picture() const { return image_; }

private:
    Kind kind_ = Kind::Nothing;
    QImage image_;
};

// The open-picture dialog's file types: all picture kinds together and each alone.
QString PictureFileFilter();
