#include "PhonePictures.h"

#include "frame/Art.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace pictor {

namespace {

constexpr QSize kPictureSize(176, 143);
const QColor kInk(0x1b, 0x2a, 0x4a);

struct Word {
    qreal x; // the left end, or the centre of a centred word
    qreal baseLine;
    struct {
        const char* source;
        const char* comment; // tells the folder from the caption of the same name
    } text;
};

// The folders of the application screen's list, left-aligned beside their folder pictures.
const Word kListWords[] = {
    {30, 64, QT_TRANSLATE_NOOP3("Pictor", "Bilder", "a folder on the phone")},
    {30, 87, QT_TRANSLATE_NOOP3("Pictor", "Dokumente", "a folder on the phone")},
    {30, 110, QT_TRANSLATE_NOOP3("Pictor", "Klingeltöne", "a folder on the phone")},
    {30, 133, QT_TRANSLATE_NOOP3("Pictor", "Notizen", "a folder on the phone")},
};

// The captions of the menu, centred under their icons; the centre cell is the application's.
const Word kMenuWords[] = {
    {29.3, 42, QT_TRANSLATE_NOOP3("Pictor", "Kontakte", "a caption in the phone's menu")},
    {88, 42, QT_TRANSLATE_NOOP3("Pictor", "Mitteil.", "a caption in the phone's menu")},
    {146.7, 42, QT_TRANSLATE_NOOP3("Pictor", "Kalender", "a caption in the phone's menu")},
    {29.3, 89.7, QT_TRANSLATE_NOOP3("Pictor", "Kamera", "a caption in the phone's menu")},
    {146.7, 89.7, QT_TRANSLATE_NOOP3("Pictor", "Bilder", "a caption in the phone's menu")},
    {29.3, 137.3, QT_TRANSLATE_NOOP3("Pictor", "Extras", "a caption in the phone's menu")},
    {88, 137.3, QT_TRANSLATE_NOOP3("Pictor", "Spiele", "a caption in the phone's menu")},
    {146.7, 137.3, QT_TRANSLATE_NOOP3("Pictor", "Einstell.", "a caption in the phone's menu")},
};

// Draws each word in its language; a word wider than its room is set smaller, down to a size
// still readable, and shortened only beyond that.
template <std::size_t N>
QPixmap withWords(QPixmap picture, const Word (&words)[N], int pixelSize, qreal room,
                  bool centred) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kInk);
    for (const Word& word : words) {
        const QString text =
            QCoreApplication::translate("Pictor", word.text.source, word.text.comment);
        QFont font = PhoneFont(pixelSize);
        while (font.pixelSize() > 9 && QFontMetricsF(font).horizontalAdvance(text) > room)
            font.setPixelSize(font.pixelSize() - 1);
        const QFontMetricsF metrics(font);
        const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
        const qreal width = metrics.horizontalAdvance(shown);
        painter.setFont(font);
        painter.drawText(QPointF(centred ? word.x - width / 2 : word.x, word.baseLine), shown);
    }
    return picture;
}

} // namespace

QFont PhoneFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Nimbus Sans Narrow"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")});
    font.setStretch(QFont::Condensed);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QPixmap PhoneAppScreen() {
    // Room up to the scroll bar.
    return withWords(renderSvg(QStringLiteral(":/pages/art/phone_app.svg"), kPictureSize),
                     kListWords, 13, 168 - 30, false);
}

QPixmap PhoneMenuGrid() {
    // A cell is a third of the width, less a little on each side.
    return withWords(renderSvg(QStringLiteral(":/pages/art/phone_menu.svg"), kPictureSize),
                     kMenuWords, 11, 176.0 / 3 - 4, true);
}

} // namespace pictor
