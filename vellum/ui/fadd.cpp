/*
 * Lets the user type one text and pick its language. The caller fills Edit1, calls setLanguage(),
 * runs the dialog modally, and reads Edit1 and language() back after acceptance. The language code
 * travels as item data in the combo box, apart from the translated name on show.
 */
#include "fadd.h"

#include "languagenames.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TFormAdd::TFormAdd(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("Edit text"));
    setFixedSize(197, 68);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 8, 121, 23);
    // Brings the field's key presses to eventFilter() before the field itself sees them.
    Edit1->installEventFilter(this);

    Button1 = new QPushButton(tr("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(134, 7, 57, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    Label1 = new QLabel(tr("Language:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // As wide as its text in the font the dialog ends up with; the list takes the rest.
    const int labelWidth = Label1->fontMetrics().horizontalAdvance(Label1->text()) + 4;
    Label1->setGeometry(8, 38, labelWidth, 23);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The right edge is at 191, as is the button's (134 + 57), however wide the translated label
    // turns out.
    ComboBox1->setGeometry(8 + labelWidth, 38, 191 - 8 - labelWidth, 23);
    ComboBox1->setMaxVisibleItems(16);
    setTabOrder(Edit1, ComboBox1);
    setTabOrder(ComboBox1, Button1);
}

void TFormAdd::setLanguage(std::uint16_t code) {
    // The same dialog is used repeatedly; without this the languages would pile up, and a foreign
    // code from an earlier call would stay.
    ComboBox1->clear();
    for (const vellum::Language& language : vellum::languages())
        ComboBox1->addItem(vellum::languageName(language.code), language.code);
    int index = ComboBox1->findData(code);
    if (index < 0) {
        // A code that a file brought along stays what it was.
        ComboBox1->insertItem(0, vellum::languageName(code), code);
        index = 0;
    }
    // Set explicitly, because filling the box would otherwise leave its first entry chosen.
    ComboBox1->setCurrentIndex(index);
}

std::uint16_t TFormAdd::language() const {
    return static_cast<std::uint16_t>(ComboBox1->currentData().toUInt());
}

void TFormAdd::FormActivate() {
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

bool TFormAdd::Edit1KeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key is then reported as taken, so it does not also reach the dialog's default
        // button.
        accept();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

bool TFormAdd::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

bool TFormAdd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress &&
        Edit1KeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TFormAdd::showEvent(QShowEvent* event) {
    // Centred on the desktop, not on the main window.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Focus returns to the text each time the dialog is shown, wherever it was left before.
    FormActivate();
    QDialog::showEvent(event);
}
