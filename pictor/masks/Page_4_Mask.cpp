#include "Page_4_Mask.h"

#include "frame/FailureText.h"
#include "frame/Seam.h"
#include "frame/Wizard.h"
#include "masks/MaskRoutines.h"
#include "masks/PageWidgets.h"
#include "masks/PictureLabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace pictor;

namespace {

TPictureLabel* NewImage(QWidget* panel, const char* name, int width, int height) {
    auto* image = new TPictureLabel(panel);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(1, 1, width, height);
    return image;
}

} // namespace

TPageMask::TPageMask(QWidget* pageArea) : TWizardPage(pageArea) {
    setObjectName(QStringLiteral("TPageMask"));

    GroupBox1 =
        NewGroupBox(this, "GroupBox1", QCoreApplication::translate("Pictor", "Transparent Mask "),
                    {160, 31, 457, 290});

    Label4 = NewLabel(GroupBox1, "Label4",
                      QCoreApplication::translate("Pictor", "Mask  (42x29 Pixel)"), 128, 96);
    EdMenuIcon =
        NewEdit(GroupBox1, "EdMenuIcon", {128, 112, 223, 21}, QStringLiteral("C:\\"), true);
    BtDurchsuchenMenu =
        NewButton(GroupBox1, "BtDurchsuchenMenu", QCoreApplication::translate("Pictor", "Select"),
                  {352, 111, 92, 25});
    connect(BtDurchsuchenMenu, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { BtDurchsuchenMenuClick(); }); });
    Label2 =
        NewLabel(GroupBox1, "Label2", QCoreApplication::translate("Pictor", "Sample"), 40, 122);
    PanMenuIcon = NewLoweredPanel(GroupBox1, "PanMenuIcon", {40, 140, 44, 31}, QColor(0, 255, 0));
    ImMenuBack = NewImage(PanMenuIcon, "ImMenuBack", 42, 29);
    ImMenu = NewImage(PanMenuIcon, "ImMenu", 42, 29);
    Panel3 = NewLoweredPanel(GroupBox1, "Panel3", {128, 140, 44, 31}, Qt::white);
    ImMenuMask = NewImage(Panel3, "ImMenuMask", 42, 29);

    Label5 = NewLabel(GroupBox1, "Label5",
                      QCoreApplication::translate("Pictor", "Mask  (44x44 Pixel)"), 128, 184);
    EdProgIcon =
        NewEdit(GroupBox1, "EdProgIcon", {128, 200, 223, 21}, QStringLiteral("C:\\"), true);
    BtDurchsuchenProg =
        NewButton(GroupBox1, "BtDurchsuchenProg", QCoreApplication::translate("Pictor", "Select"),
                  {352, 199, 92, 25});
    connect(BtDurchsuchenProg, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { BtDurchsuchenProgClick(); }); });
    Label3 =
        NewLabel(GroupBox1, "Label3", QCoreApplication::translate("Pictor", "Sample"), 40, 208);
    PanProgIcon = NewLoweredPanel(GroupBox1, "PanProgIcon", {40, 226, 46, 46}, QColor(0, 255, 0));
    ImProgBack = NewImage(PanProgIcon, "ImProgBack", 44, 44);
    ImProg = NewImage(PanProgIcon, "ImProg", 44, 44);
    Panel4 = NewLoweredPanel(GroupBox1, "Panel4", {128, 226, 46, 46}, Qt::white);
    ImProgMask = NewImage(Panel4, "ImProgMask", 44, 44);

    // The first tick comes as soon as the page is up; TiTransTimer slows it to 500 ms.
    TiTrans = new QTimer(this);
    TiTrans->setObjectName(QStringLiteral("TiTrans"));
    TiTrans->setInterval(1);
    connect(TiTrans, &QTimer::timeout, this, [this] { guarded(this, [this] { TiTransTimer(); }); });
    TiTrans->start();
}

TPageMask::MaskSlot TPageMask::MenuSlot() const {
    return {ImMenuMask, EdMenuIcon, "menum.bmp", 42, 29, "menui.bmp", ImMenu, "menu.bmp", true};
}
TPageMask::MaskSlot TPageMask::ProgSlot() const {
    return {ImProgMask, EdProgIcon, "progm.bmp", 44, 44, "progi.bmp", ImProg, "prog.bmp", false};
}

void TPageMask::FormShow() {
    EnterPage();
    SampleColor = SampleLime;

    ImMenu->Picture.loadFromFile(WizardMain->WorkFile(QStringLiteral("menui.bmp")));
    ImProg->Picture.loadFromFile(WizardMain->WorkFile(QStringLiteral("progi.bmp")));
    ImMenuBack->Picture.setBitmap(ImMenu->Picture.bitmap());
    ImProgBack->Picture.setBitmap(ImProg->Picture.bitmap());

    // On a full disk every file fails alike; the first failure is the one reported.
    common::Failure failure = ProvideMask(MenuSlot());
    const common::Failure progFailure = ProvideMask(ProgSlot());
    if (!failure)
        failure = progFailure;

    EdMenuIcon->setText(
        QDir::toNativeSeparators(WizardMain->WorkFile(QStringLiteral("menum.bmp"))));
    EdProgIcon->setText(
        QDir::toNativeSeparators(WizardMain->WorkFile(QStringLiteral("progm.bmp"))));

    // Until the first tick the samples show the plain icons.
    for (const MaskSlot& slot : {MenuSlot(), ProgSlot()}) {
        const common::Failure previewFailure = SavePreview(slot);
        if (!failure)
            failure = previewFailure;
    }
    for (TPictureLabel* image : {ImMenu, ImMenuBack, ImMenuMask, ImProg, ImProgBack, ImProgMask})
        image->Changed();

    SetButton(WizardMain->BtZur, true, true, true);
    SetButton(WizardMain->BtVor, true, MaskInPlace(MenuSlot()) && MaskInPlace(ProgSlot()), true);
    WizardMain->BtClose->setEnabled(false);
    WizardMain->BtSend->setEnabled(false);
    WizardMain->BtBuild->setEnabled(false);
    // The way on from here is a mask of the user's own, or Next once both are in place.
    BtDurchsuchenMenu->setFocus();
    if (failure)
        seam().showMessage(this, FailureText(failure));
}

common::Failure TPageMask::ProvideMask(const MaskSlot& slot) {
    const QString file = WizardMain->WorkFile(QLatin1String(slot.maskName));
    // A mask kept from an earlier visit is used as it is, and not written back.
    if (QFile::exists(file)) {
        slot.mask->Picture.loadFromFile(file);
        ThresholdMask(slot.mask->Picture);
        return {};
    }
    // Without a readable icon there is nothing to make a mask from, and Next stays off.
    if (slot.sample->Picture.isEmpty())
        return {};
    MakeMask(slot.sample->Picture, slot.mask->Picture);
    ThresholdMask(slot.mask->Picture);
    return slot.mask->Picture.saveToFile(file);
}

bool TPageMask::MaskInPlace(const MaskSlot& slot) const {
    const TPictureHolder& mask = slot.mask->Picture;
    return !mask.isEmpty() && mask.width() == slot.width && mask.height() == slot.height &&
           QFile::exists(WizardMain->WorkFile(QLatin1String(slot.maskName)));
}

common::Failure TPageMask::SavePreview(const MaskSlot& slot) {
    if (slot.sample->Picture.isEmpty()) // no icon to preview; Next is off then
        return {};
    return slot.sample->Picture.saveToFile(WizardMain->WorkFile(QLatin1String(slot.previewName)));
}

void TPageMask::TiTransTimer() {
    TiTrans->setInterval(500);
    SampleColor = NextSampleColor(SampleColor);
    RepaintSample(MenuSlot());
    RepaintSample(ProgSlot());
}

bool TPageMask::RepaintSample(const MaskSlot& slot) {
    // The icon is read anew each time; an unreadable one leaves the sample as it is.
    TPictureHolder icon;
    if (!icon.loadFromFile(WizardMain->WorkFile(QLatin1String(slot.iconName))))
        return false;
    PaintSample(icon, slot.mask->Picture, slot.sample->Picture, SampleColor);
    slot.sample->Changed();
    return true;
}

void TPageMask::BtDurchsuchenMenuClick() {
    ChooseMask(MenuSlot());
}
void TPageMask::BtDurchsuchenProgClick() {
    ChooseMask(ProgSlot());
}

void TPageMask::ChooseMask(const MaskSlot& slot) {
    const QString chosen = seam().openPicture(this, PictureFileFilter());
    if (chosen.isEmpty())
        return;

    TPictureHolder& mask = slot.mask->Picture;
    const TPictureHolder maskBefore = mask;
    if (!mask.loadFromFile(chosen)) {
        Refuse(slot, QCoreApplication::translate("Pictor", "Kein BMP"));
    } else {
        // An icon or a metafile ends up as an empty bitmap here and fails the size check.
        ThresholdMask(mask);
        // An empty bitmap cannot be written; its refusal below removes the old mask anyway.
        const QString maskFile = WizardMain->WorkFile(QLatin1String(slot.maskName));
        if (const common::Failure failure =
                mask.isEmpty() ? common::Failure() : mask.saveToFile(maskFile)) {
            // The mask file still holds the earlier mask, so the page goes on showing it.
            mask = maskBefore;
            seam().showMessage(this, FailureText(failure));
            return;
        }
        slot.mask->Changed();
        slot.edit->setText(QDir::toNativeSeparators(chosen));
        if (mask.width() != slot.width || mask.height() != slot.height)
            Refuse(slot, QCoreApplication::translate("Pictor", "Falsche Größe"));
        else if (!RepaintSample(slot))
            Refuse(slot, QCoreApplication::translate("Pictor", "Kein BMP"));
        else // the build needs both masks
            WizardMain->BtVor->setEnabled(MaskInPlace(slot.menu ? ProgSlot() : MenuSlot()));
    }
    if (const common::Failure failure = SavePreview(slot))
        seam().showMessage(this, FailureText(failure));
}

void TPageMask::Refuse(const MaskSlot& slot, const QString& message) {
    WizardMain->BtVor->setEnabled(false);
    seam().showMessage(this, message);
    slot.mask->Picture.clear();
    slot.mask->Changed();
    slot.edit->setText(QString());
    QFile::remove(WizardMain->WorkFile(QLatin1String(slot.maskName)));
}
