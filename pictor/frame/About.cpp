#include "About.h"

TFrmAbout* FrmAbout = nullptr;

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("über Series 60 Pictor"));
    setFixedSize(383, 258);
}

void TFrmAbout::Button1Click() {
    accept();
}
