#pragma once

#include <QMainWindow>

class QLabel;
class QScrollArea;

// Shows every bitmap of an MBM file enlarged, with the icons of icon and mask pairs also drawn
// through their masks over a checkerboard.
class MbmWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MbmWindow(QWidget* parent = nullptr);

    // False, after telling the user why, when the file cannot be shown.
    bool openFile(const QString& path);

private slots:
    void OpenClick();

private:
    void showMessage(const QString& text);

    QScrollArea* m_scroll;
    QLabel* m_status;
};
