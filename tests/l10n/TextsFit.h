#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>

// The room a label has for its text: its own width, and for a label that sizes itself to its text,
// no further than the next widget to its right on its line or the edge of its parent.
inline int labelRoom(const QLabel& label) {
    int room = label.contentsRect().width() - 2 * label.margin();
    const QWidget* parent = label.parentWidget();
    if (!parent || !(label.alignment() & Qt::AlignLeft))
        return room;
    const QRect own = label.geometry();
    room = std::min(room, parent->width() - own.x());
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = other->geometry();
        if (other != &label && other->isVisibleTo(parent) && r.x() > own.x() &&
            r.top() < own.bottom() && r.bottom() > own.top())
            room = std::min(room, r.x() - own.x());
    }
    return room;
}

// The texts of `window`'s labels, buttons and group titles that are wider than the room their
// widget gives them at its own font, each described for a failure message. The widgets are
// placed at fixed sizes, so a text that does not fit is cut on the screen.
inline QStringList cutTexts(const QWidget& window) {
    QStringList cut;
    const auto check = [&](const QWidget& widget, const QString& text, int room) {
        const QFontMetrics metrics(widget.font());
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const int width = metrics.horizontalAdvance(line);
            if (width > room)
                cut.append(QStringLiteral("%1 \"%2\": %3 px of text in %4 px")
                               .arg(widget.objectName(), line)
                               .arg(width)
                               .arg(room));
        }
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->wordWrap() || !label->isVisibleTo(&window) ||
            label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            continue;
        check(*label, label->text(), labelRoom(*label));
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty() || !button->isVisibleTo(&window))
            continue;
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        // A push button's frame and a check box's box take their share of the width.
        const int room =
            button->width() - (button->icon().isNull() ? 4 : button->iconSize().width() + 8);
        check(*button, text, room);
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (!group->title().isEmpty() && group->isVisibleTo(&window))
            check(*group, group->title(), group->width() - 8);
    }
    return cut;
}
