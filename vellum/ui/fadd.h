#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// "Edit text": one caption and its language, for the caption list's Add and Edit.
class TFormAdd : public QDialog {
    Q_OBJECT

public:
    explicit TFormAdd(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* Button1;
    QLabel* Label1;
    QComboBox* ComboBox1; // the caption's language

    // Offers every installer language, and `code` selected even when it is none of them.
    void setLanguage(std::uint16_t code);
    std::uint16_t language() const;

    void FormActivate();
    // Enter confirms and Escape cancels; true when the key was taken.
    bool Edit1KeyDown(QKeyEvent* event);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
