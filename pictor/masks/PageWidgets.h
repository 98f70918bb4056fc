#pragma once
// Small builders for the controls that the wizard's form pages share, so that each page's
// constructor reads as its list of controls with their places.

#include <QColor>
#include <QRect>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pictor {

// A group box whose title is bold while its contents keep the page's font.
QGroupBox* NewGroupBox(QWidget* parent, const char* name, const QString& title, const QRect& r);
// A label sized to its text, its top-left corner at x, y.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, int x, int y);
QLineEdit* NewEdit(QWidget* parent, const char* name, const QRect& r, const QString& text,
                   bool readOnly);
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QRect& r);
// A panel with a lowered one-pixel bevel, filled with a colour.
QFrame* NewLoweredPanel(QWidget* parent, const char* name, const QRect& r, const QColor& fill);

} // namespace pictor
