/*
 * Creates each control as a child of the given parent, which deletes it under Qt's ownership rule,
 * so callers need not free it. NewGroupBox makes its box bold and Qt hands that font down to child
 * widgets, so the label, edit and button builders undo it through KeepPlainFont.
 */
#include "PageWidgets.h"

#include "frame/Art.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pictor {

namespace {

// Inside a bold group box, a control would inherit the bold title font.
void KeepPlainFont(QWidget* w) {
    // Starting from the inherited font keeps its family and size; setting the weight explicitly is
    // what stops the parent's bold.
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

} // namespace

QGroupBox* NewGroupBox(QWidget* parent, const char* name, const QString& title, const QRect& r) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    box->setGeometry(r);
    return box;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    KeepPlainFont(label);
    label->move(x, y);
    // Must follow KeepPlainFont, or the bold text would be measured.
    label->adjustSize();
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const QRect& r, const QString& text,
                   bool readOnly) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    KeepPlainFont(edit);
    edit->setGeometry(r);
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    KeepPlainFont(button);
    button->setGeometry(r);
    return button;
}

QFrame* NewLoweredPanel(QWidget* parent, const char* name, const QRect& r, const QColor& fill) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The bevel takes one pixel on each side, so a 44 x 31 panel leaves 42 x 29 inside.
    panel->setLineWidth(1);
    panel->setGeometry(r);
    pictor::paintBackground(panel, fill);
    return panel;
}

} // namespace pictor
