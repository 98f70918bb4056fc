#pragma once

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QPushButton;

// "Edit text": one line of text for the caption list's Add and Edit.
class TFormAdd : public QDialog {
    Q_OBJECT

public:
    explicit TFormAdd(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* Button1;

    void FormActivate();
    // Enter confirms and Escape cancels; true when the key was taken.
    bool Edit1KeyDown(QKeyEvent* event);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
