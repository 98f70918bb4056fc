/*
 * Shows one picture file as an image label above a text label. showFile blanks both and then fills
 * them as far as the file allows: nothing, a message alone, the measurements alone, or the picture
 * with its measurements. The labels are the only state, and description and picture read straight
 * back from them.
 */
#include "PicturePreview.h"

#include "Art.h"
#include "masks/PictureHolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace pictor {

PicturePreview::PicturePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PicturePreview"));
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("PreviewImage"));
    image_->setAlignment(Qt::AlignCenter);
    // The full room is reserved even while empty, so the panel does not jump as files are
    // highlighted.
    image_->setMinimumSize(kRoom, kRoom);
    image_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("PreviewText"));
    text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text_->setWordWrap(true);
    text_->setMinimumWidth(kRoom);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 0, 0);
    column->addWidget(image_);
    column->addWidget(text_);
    // Takes up the spare height, which keeps both labels at the top.
    column->addStretch(1);
}

QString PicturePreview::description() const {
    return text_->text();
}

QPixmap PicturePreview::picture() const {
    return image_->pixmap();
}

void PicturePreview::showFile(const QString& path) {
    // Cleared ahead of the checks, so an early return cannot leave the previous file's picture or
    // text standing.
    image_->clear();
    text_->clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return;
    // Read as the page reads it: by the name's extension, with the same checks. The size and
    // depth of a bitmap come from its headers, also for one too large to decode.
    TPictureHolder holder;
    if (!holder.loadFromFile(path)) {
        text_->setText(QCoreApplication::translate("Pictor", "Kein lesbares Bild"));
        return;
    }
    if (holder.kind() == TPictureHolder::Kind::Metafile) {
        text_->setText(QCoreApplication::translate("Pictor", "Metadatei, ohne Vorschau"));
        return;
    }
    const QImage& picture = holder.picture();
    // The depth of a decoded QImage need not match the file's, so a bitmap reports the depth held
    // for the file.
    const int depth =
        holder.kind() == TPictureHolder::Kind::Bitmap ? holder.fileBits() : picture.depth();
    QString text = QCoreApplication::translate("Pictor", "%1 x %2 Pixel, %3 Bit Farbtiefe")
                       .arg(holder.width())
                       .arg(holder.height())
                       .arg(depth);
    // The holder can load successfully and still have no decoded image; the measurements then
    // stand alone.
    if (picture.isNull()) {
        text_->setText(text);
        return;
    }
    QPixmap shown = QPixmap::fromImage(picture);
    // A 320 x 200 picture becomes 160 x 100 and is marked as reduced; one of exactly 160 x 160
    // stays as it is.
    if (picture.width() > kRoom || picture.height() > kRoom) {
        shown = shown.scaled(kRoom, kRoom, Qt::KeepAspectRatio, Qt::FastTransformation);
        text += QCoreApplication::translate("Pictor", "\n(verkleinert)");
    } else {
        shown = pixelForPixel(shown, devicePixelRatioF());
    }
    image_->setPixmap(shown);
    text_->setText(text);
}

} // namespace pictor
