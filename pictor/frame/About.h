#pragma once
#include <QDialog>

class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);
    void Button1Click();
};

extern TFrmAbout* FrmAbout;
