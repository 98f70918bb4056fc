#pragma once
// The picture that an image control holds: nothing, a bitmap, an icon or a metafile. It loads a
// file by its name's extension and saves its bitmap as a Windows bitmap file.

#include "failure.h"

#include <QImage>
#include <QString>

class TPictureHolder {
public:
    enum class Kind { Nothing, Bitmap, Icon, Metafile };

    Kind kind() const { return kind_; }
    // True when there is nothing to show or the bitmap has no pixels.
    bool isEmpty() const { return image_.isNull(); }
    // A well-formed bitmap too large to be held in memory here has its size but no pixels, so
    // that it is refused for its size rather than as damaged.
    int width() const { return image_.isNull() ? unreadSize_.width() : image_.width(); }
    int height() const { return image_.isNull() ? unreadSize_.height() : image_.height(); }
    // The bits per pixel of the BMP file the bitmap was read from; 0 for other pictures.
    int fileBits() const { return fileBits_; }

    // A bitmap of more pixels is held by its size alone, its file checked whole but not decoded:
    // the wizard takes icons of 44 x 44 pixels, and its preview shrinks anything above 160.
    static constexpr qint64 kMaxDecodedPixels = qint64(4096) * 4096;

    // Loads by the extension, in any letter case: "bmp" a Windows bitmap, "ico" an icon, "emf" and
    // "wmf" metafiles. Content that does not match its extension, or any other extension, fails:
    // then the holder keeps what it held and the result is false.
    bool loadFromFile(const QString& path);
    // The bitmap as an uncompressed BMP file: in the colour depth of the file it was read from
    // while it still holds that file's pixels (1, 4, 8, 16, 24 or 32 bits), else in 24 bits.
    // Empty when the holder holds no bitmap with pixels.
    QByteArray toBmp() const;
    // Replaces one of the wizard's working files with toBmp(); a symbolic link in its place is
    // replaced, not written through. On failure the old file stays.
    common::Failure saveToFile(const QString& path) const;

    // The bitmap. Asked while the holder holds another kind or nothing, it drops that picture and
    // holds an empty bitmap (0 x 0) from then on.
    QImage& bitmap();
    void setBitmap(const QImage& image);
    void clear();

    // What an image control draws: the bitmap or the icon; metafiles cannot be drawn here.
    const QImage& picture() const { return image_; }

private:
    // toBmp(), or why there is nothing to write.
    common::Result<QByteArray> encoded() const;

    Kind kind_ = Kind::Nothing;
    QImage image_;
    int fileBits_ = 0;       // bits per pixel of the BMP file image_ was read from; 0 for none
    QSize unreadSize_{0, 0}; // the size of a valid bitmap too large to read
};

// The open-picture dialog's file types: all picture kinds together and each alone.
QString PictureFileFilter();
