#pragma once
// The common frame of the five wizard pages: a borderless white form of 634 x 339 pixels inside
// the main window's page area, with the shared page background picture at 0,8.

#include <QWidget>

class QLabel;
class QPushButton;
class TWizardMain;

class TWizardPage : public QWidget {
    Q_OBJECT
public:
    explicit TWizardPage(QWidget* pageArea);

    QLabel* ImPageBg = nullptr;

protected:
    // The page's show handler; runs each time the main window shows the page.
    virtual void FormShow() = 0;

    // What every page does first when shown: move to 0,0 of the page area and let the main
    // window release the page shown before.
    void EnterPage();

    // Sets one of the main window's bottom-row buttons.
    static void SetButton(QPushButton* button, bool visible, bool enabled, bool inFront);

    void showEvent(QShowEvent* event) override;
};
