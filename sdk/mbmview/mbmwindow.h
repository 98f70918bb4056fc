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

    // The first size and place of the window's own area within a screen's available area, with
    // the frame around it: 640 x 720 where there is room, else as much as there is, so that no
    // part of the window opens off the screen.
    static QRect firstGeometry(const QRect& available, const QMargins& frame);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void OpenClick();

private:
    void showMessage(const QString& text);

    QScrollArea* m_scroll;
    QLabel* m_status;
    bool m_placed = false;
};
