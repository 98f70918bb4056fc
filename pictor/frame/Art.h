#pragma once
// The frame's artwork and look: pictures rendered from the SVG sources built into the program,
// the window font and the application icon.

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QColor;
class QPalette;
class QWidget;

namespace pictor {

// Renders an SVG resource at exactly the given size (in the screen's device pixels, so that it
// stays sharp when the desktop scales); a transparent pixmap of that size when the
// picture is missing, so that a broken resource never shifts the layout.
QPixmap renderSvg(const QString& resource, QSize size);
// The frame's own picture art/<name>.svg.
QPixmap renderArt(const QString& name, QSize size);

// Fills the widget's background with a plain colour.
void paintBackground(QWidget* widget, const QColor& colour);

// The colour of the image's bottom-left pixel counts as transparent: every pixel of exactly that
// colour becomes fully transparent.
QPixmap transparentByBottomLeft(QImage image);

// A bitmap enlarged pixel for pixel (nearest neighbour) to the device pixels of a scaled
// desktop, so that an icon never blurs; drawn at its own size in logical pixels.
QPixmap pixelForPixel(const QPixmap& picture, qreal deviceRatio);

// The fixed light colours of the wizard's windows: their text stands on white artwork and must
// stay dark whatever the desktop's theme.
QPalette lightPalette();

// "MS Sans Serif" 8 point where installed, else the system's sans-serif at 8 point.
QFont wizardFont();

// The program's icon in the usual window icon sizes.
QIcon applicationIcon();

} // namespace pictor
