/*
 * Gives each wizard page its fixed size, background and entry steps. A show event from within the
 * program runs the page's FormShow, where EnterPage places the page and has the main window
 * release the previous one.
 */
#include "WizardPage.h"

#include "Art.h"
#include "Seam.h"
#include "Wizard.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TWizardPage::TWizardPage(QWidget* pageArea) : QWidget(pageArea) {
    setFixedSize(634, 339);
    pictor::paintBackground(this, Qt::white);

    ImPageBg = new QLabel(this);
    ImPageBg->setObjectName(QStringLiteral("ImPageBg"));
    // Without a main window the label simply stays without a picture.
    if (WizardMain)
        ImPageBg->setPixmap(WizardMain->ImBg);
    ImPageBg->setGeometry(0, 8, 315, 331);
}

void TWizardPage::EnterPage() {
    move(0, 0);
    if (WizardMain)
        WizardMain->FreePreviousPage();
}

// With inFront false the stacking order stays as it was; the button is not lowered.
void TWizardPage::SetButton(QPushButton* button, bool visible, bool enabled, bool inFront) {
    button->setVisible(visible);
    button->setEnabled(enabled);
    if (inFront)
        button->raise();
}

void TWizardPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window coming back from the task bar shows its children again; that is no page entry.
    if (!event->spontaneous())
        pictor::guarded(this, [this] { FormShow(); });
}
