#pragma once
// The about box: program name, version and the tools shipped with the program.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);
    ~TFrmAbout() override;

    QWidget* PanBand = nullptr;
    QLabel* ImIcon = nullptr;
    QLabel* ImTitle = nullptr;
    QLabel* LbVersion = nullptr;
    QLabel* LbParts = nullptr;
    QPlainTextEdit* MemCredits = nullptr;
    QPushButton* Button1 = nullptr;

    // Puts the application's icon into ImIcon.
    void FormCreate();
    void Button1Click();
};

// The one about box, created at program start after the main window.
extern TFrmAbout* FrmAbout;
