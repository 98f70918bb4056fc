/*
 * Runs both icons through one path: a click handler passes its IconSlot to ChooseIcon, which
 * copies the picked file to the working folder, loads that copy and checks its size. Refuse is the
 * common way back, emptying the slot's picture, path and file. FormShow restores the page from the
 * working files, so they carry the choice from one visit to the next. BtVor depends on both icons,
 * which is why each slot also names the other's picture and width.
 */
#include "Page_3_Icon.h"

#include "frame/FailureText.h"
#include "frame/Seam.h"
#include "frame/Wizard.h"
#include "masks/PageWidgets.h"
#include "masks/PictureLabel.h"
#include "safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace pictor;

TPageIcon::TPageIcon(QWidget* pageArea) : TWizardPage(pageArea) {
    setObjectName(QStringLiteral("TPageIcon"));

    GroupBox1 = NewGroupBox(this, "GroupBox1", QCoreApplication::translate("Pictor", "Image icon."),
                            {160, 31, 457, 290});

    Label2 = NewLabel(GroupBox1, "Label2",
                      QCoreApplication::translate("Pictor", "Menu -Icon (42x29 Pixel)"), 40, 99);
    EdMenuIcon = NewEdit(GroupBox1, "EdMenuIcon", {40, 115, 241, 21}, QStringLiteral("C:\\"), true);
    BtDurchsuchenMenu =
        NewButton(GroupBox1, "BtDurchsuchenMenu", QCoreApplication::translate("Pictor", "Select"),
                  {282, 113, 92, 25});
    connect(BtDurchsuchenMenu, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { BtDurchsuchenMenuClick(); }); });
    Panel1 = NewLoweredPanel(GroupBox1, "Panel1", {40, 142, 44, 31}, Qt::white);
    ImMenu = new TPictureLabel(Panel1);
    ImMenu->setObjectName(QStringLiteral("ImMenu"));
    ImMenu->setGeometry(1, 1, 42, 29);

    Label3 =
        NewLabel(GroupBox1, "Label3",
                 QCoreApplication::translate("Pictor", "Program -Icon (44x44 Pixel)"), 40, 187);
    EdProgIcon = NewEdit(GroupBox1, "EdProgIcon", {40, 203, 241, 21}, QStringLiteral("C:\\"), true);
    BtDurchsuchenProg =
        NewButton(GroupBox1, "BtDurchsuchenProg", QCoreApplication::translate("Pictor", "Select"),
                  {282, 201, 92, 25});
    connect(BtDurchsuchenProg, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { BtDurchsuchenProgClick(); }); });
    Panel2 = NewLoweredPanel(GroupBox1, "Panel2", {40, 230, 46, 46}, Qt::white);
    ImProg = new TPictureLabel(Panel2);
    ImProg->setObjectName(QStringLiteral("ImProg"));
    ImProg->setGeometry(1, 1, 44, 44);
}

// The last two values describe the partner: the menu icon opens the way on only if ImProg is 44
// wide. Width alone is enough there, because Refuse clears a picture of the wrong height and its
// width then reads 0.
TPageIcon::IconSlot TPageIcon::MenuSlot() const {
    return {EdMenuIcon, ImMenu, "menui.bmp", 42, 29, ImProg, 44};
}
TPageIcon::IconSlot TPageIcon::ProgSlot() const {
    return {EdProgIcon, ImProg, "progi.bmp", 44, 44, ImMenu, 42};
}

void TPageIcon::FormShow() {
    EnterPage();
    SetButton(WizardMain->BtZur, true, true, true);
    SetButton(WizardMain->BtVor, true, false, true);
    WizardMain->BtClose->setEnabled(false);
    WizardMain->BtSend->setEnabled(false);
    WizardMain->BtBuild->setEnabled(false);
    BtDurchsuchenMenu->setFocus();

    // After a return to the page the edit shows the working copy's path, not that of the file
    // first picked.
    const QString menu = WizardMain->WorkFile(QStringLiteral("menui.bmp"));
    if (QFile::exists(menu)) {
        EdMenuIcon->setText(QDir::toNativeSeparators(menu));
        ImMenu->Picture.loadFromFile(menu);
        ImMenu->Changed();
    }
    const QString prog = WizardMain->WorkFile(QStringLiteral("progi.bmp"));
    if (QFile::exists(prog)) {
        EdProgIcon->setText(QDir::toNativeSeparators(prog));
        ImProg->Picture.loadFromFile(prog);
        ImProg->Changed();
        // The menu picture has to be loaded before this test; an empty holder has width 0 and
        // leaves BtVor as it was set above.
        if (ImMenu->Picture.width() == 42)
            WizardMain->BtVor->setEnabled(true);
    }
}

void TPageIcon::BtDurchsuchenMenuClick() {
    ChooseIcon(MenuSlot());
}
void TPageIcon::BtDurchsuchenProgClick() {
    ChooseIcon(ProgSlot());
}

void TPageIcon::ChooseIcon(const IconSlot& slot) {
    const QString chosen = seam().openPicture(this, PictureFileFilter());
    if (chosen.isEmpty())
        return;
    // The new path is shown before the copy is tried, so the old text is kept for a failed copy.
    const QString shownBefore = slot.edit->text();
    slot.edit->setText(QDir::toNativeSeparators(chosen));

    // A file that cannot be read is no bitmap, and its refusal removes the earlier copy. A copy
    // that cannot be written is reported as such and changes nothing: the earlier copy stays,
    // and so do its picture and path.
    const QString work = WizardMain->WorkFile(QLatin1String(slot.workName));
    const QFileInfo source(chosen);
    if (!source.isFile() || !source.isReadable()) {
        Refuse(slot, QCoreApplication::translate("Pictor", "Kein BMP"));
        return;
    }
    if (const common::Failure failure = safefile::copy(chosen, work, safefile::Links::Replace)) {
        slot.edit->setText(shownBefore);
        seam().showMessage(this, FailureText(failure));
        return;
    }

    // Read as a bitmap because of the working copy's name, whatever the chosen file's extension.
    if (!slot.image->Picture.loadFromFile(work)) {
        // A failed load leaves the earlier picture in the holder, although its file has just been
        // overwritten; Refuse brings the two back in step by dropping both.
        Refuse(slot, QCoreApplication::translate("Pictor", "Kein BMP"));
        return;
    }
    slot.image->Changed();
    // The size check has to come after this, since Refuse switches BtVor off again. A 48 x 44
    // program icon beside a 42 wide menu icon enables it here and loses it two lines on.
    if (slot.other->Picture.width() == slot.otherWidth)
        WizardMain->BtVor->setEnabled(true);
    // A valid bitmap too large to decode, say 5000 x 5000, still loads with its size and no
    // pixels, so it is refused here for its size.
    if (slot.image->Picture.width() != slot.width || slot.image->Picture.height() != slot.height)
        Refuse(slot, QCoreApplication::translate("Pictor", "Falsche Größe"));
}

void TPageIcon::Refuse(const IconSlot& slot, const QString& message) {
    WizardMain->BtVor->setEnabled(false);
    seam().showMessage(this, message);
    // Clearing also sets the width to 0, so a later choice in the other slot cannot enable BtVor
    // until this one is filled again.
    slot.image->Picture.clear();
    slot.image->Changed();
    slot.edit->setText(QString());
    // A copy left behind would be loaded by the next FormShow. When nothing was copied yet, the
    // removal simply fails without effect.
    QFile::remove(WizardMain->WorkFile(QLatin1String(slot.workName)));
}
