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

    // The first size and place within a screen's available area: 640 x 720 where it has room,
    // else as much as it has, so that no part of the window opens off the screen.
    static QRect firstGeometry(const QRect& available, int titleBar);

private slots:
    void OpenClick();

private:
    void showMessage(const QString& text);

    QScrollArea* m_scroll;
    QLabel* m_status;
};
