#pragma once
// Drives the wizard the way a user does: the clicks and keys land on the controls the user
// sees, and dialogs are answered through the test seam.

#include "../pictor/ScriptedSeam.h"

#include "frame/Wizard.h"
#include "masks/Page_3_Icon.h"
#include "masks/Page_4_Mask.h"
#include "pages/Page_1_Welcome.h"
#include "pages/Page_2_New.h"
#include "pages/Page_5_Build.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

struct WizardDriver {
    TWizardMain& w;
    ScriptedSeam& seam;

    template <class Page> Page* page(int n) const { return qobject_cast<Page*>(w.Pages[n].data()); }
    TPageWelcome* welcome() const { return page<TPageWelcome>(1); }
    TPageNew* details() const { return page<TPageNew>(2); }
    TPageIcon* icons() const { return page<TPageIcon>(3); }
    TPageMask* masks() const { return page<TPageMask>(4); }
    TPageBuild* result() const { return page<TPageBuild>(5); }

    // The button the user sees at a place of the button row, since several share one place.
    QWidget* inFront(QPushButton* place) const {
        return w.PanButtons->childAt(place->geometry().center());
    }

    void newIcon() const { QTest::mouseClick(welcome()->BtNeu, Qt::LeftButton); }

    void typeDetails(const QString& uid, const QString& folder, const QString& caption) const {
        TPageNew* p = details();
        QTest::mouseClick(p->EdUIN, Qt::LeftButton); // clears the default "FFFFFF"
        QTest::keyClicks(p->EdUIN, uid);
        QTest::keyClicks(p->EdDir, folder);
        QTest::keyClicks(p->EdName, caption);
    }

    void chooseIcons(const QString& menuIcon, const QString& programIcon) const {
        seam.openAnswers << menuIcon << programIcon;
        QTest::mouseClick(icons()->BtDurchsuchenMenu, Qt::LeftButton);
        QTest::mouseClick(icons()->BtDurchsuchenProg, Qt::LeftButton);
    }

    void next() const { QTest::mouseClick(w.BtVor, Qt::LeftButton); }
    void build() const { QTest::mouseClick(w.BtBuild, Qt::LeftButton); }
    void exit() const { QTest::mouseClick(w.BtClose, Qt::LeftButton); }
};
