/*
 * Builds a page with two buttons in a group box and hands the enabled one's click to the wizard's
 * own forward handler. The constructor creates the controls and finishes with the background
 * picture; FormShow then sets the wizard's navigation buttons, which the pages share, so it must
 * set them anew.
 */
#include "Page_1_Welcome.h"

#include "frame/Seam.h"
#include "frame/Wizard.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TPageWelcome::TPageWelcome(QWidget* pageArea) : TWizardPage(pageArea) {
    setObjectName(QStringLiteral("TPageWelcome"));

    GroupBox1 =
        new QGroupBox(QCoreApplication::translate("Pictor", "Pleas select  menu ?    "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(344, 63, 201, 177);
    QFont titleFont = GroupBox1->font();
    titleFont.setBold(true);
    GroupBox1->setFont(titleFont);
    // Child widgets inherit the group box's bold font, so the buttons need this non-bold copy set
    // explicitly.
    QFont plain = titleFont;
    plain.setBold(false);

    // The group box owns each button. Tops at 32 and 72 with a height of 29 leave an 11-pixel gap.
    auto button = [&](const char* name, const QString& icon, const QString& caption, int y) {
        auto* b = new QPushButton(QIcon(icon), caption, GroupBox1);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(21, y, 124, 29);
        b->setIconSize(QSize(20, 20));
        b->setFont(plain);
        return b;
    };
    BtNeu = button("BtNeu", QStringLiteral(":/pages/art/new.svg"),
                   QCoreApplication::translate("Pictor", "New Icon  "), 32);
    connect(BtNeu, &QPushButton::clicked, this,
            [this] { pictor::guarded(this, [this] { BtNeuClick(); }); });
    BitBtn2 = button("BitBtn2", QStringLiteral(":/pages/art/project.svg"),
                     QCoreApplication::translate("Pictor", "Project        "), 72);
    BitBtn2->setEnabled(false);

    FormCreate();
}

void TPageWelcome::FormCreate() {
    // Without a wizard the page still constructs, just without a background; FormShow and
    // BtNeuClick use WizardMain unchecked, so it must exist by then.
    if (WizardMain)
        ImPageBg->setPixmap(WizardMain->ImBg);
}

void TPageWelcome::FormShow() {
    EnterPage();
    BtNeu->setFocus();
    SetButton(WizardMain->BtZur, true, false, true);
    SetButton(WizardMain->BtClose, true, true, true);
    WizardMain->BtVor->setEnabled(false);
    WizardMain->BtBuild->setEnabled(false);
    WizardMain->BtSend->setEnabled(false);
}

// Next is disabled on this page, and a disabled button ignores a click: call its handler.
void TPageWelcome::BtNeuClick() {
    WizardMain->BtVorClick();
}
