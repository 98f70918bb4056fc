#pragma once
// Page 5, the result: the program details, the icons on pictures of the phone's screens, the
// build's progress, and saving or sending the installation file once it is built.
#include "frame/WizardPage.h"

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TPageBuild : public TWizardPage {
    Q_OBJECT
public:
    explicit TPageBuild(QWidget* pageArea);
    ~TPageBuild() override;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LbName = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* LbUIN = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* LbDir = nullptr;
    QPushButton* BtSaveIcon = nullptr;
    QPushButton* BtBluetooth = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LbBuildStatus = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Image2 = nullptr; // the application screen
    QLabel* Image1 = nullptr; // the menu grid
    QLabel* ImMenu = nullptr;
    QLabel* ImProg = nullptr;
    QLabel* LbProgTitle = nullptr;
    QLabel* LbMenuCaption = nullptr;

    // Saves the installation file under a name the user chooses; acts only for BtSaveIcon, which
    // the build also passes when it opens the dialog by itself.
    void BtSaveIconClick(QObject* sender);
    // The build's status line; a text longer than its two lines is cut, with a tool tip.
    void SetStatus(const QString& text);
    // Hands a copy of the installation file to the Bluetooth stack's send tool.
    void BtBluetoothClick();
    // Once the build has run: the prompt says what is left to do, and the focus stands on the
    // button that does it, sending where that is offered.
    void ShowFinished();

protected:
    void FormCreate();
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;

private:
    void stopOwnBuild();
};
