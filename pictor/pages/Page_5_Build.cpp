#include "Page_5_Build.h"

#include "PhonePictures.h"
#include "frame/Art.h"
#include "frame/FailureText.h"
#include "frame/Seam.h"
#include "frame/Wizard.h"
#include "masks/PageWidgets.h"
#include "masks/PictureHolder.h"
#include "bmpimage.h"
#include "safefile.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A bitmap drawn transparently: every pixel of the bottom-left pixel's colour is left out.
QPixmap transparentPicture(const QString& path) {
    const auto read = sdk::readBmpPicture(path, TPictureHolder::kMaxDecodedPixels);
    if (!read || read->image.isNull())
        return {};
    return pictor::transparentByBottomLeft(read->image);
}

// Right edge of the room left of the phone preview inside the group box.
constexpr int kRoomRight = 267 - 6;

// A value label that would run under the phone preview gets a smaller font; a value too long
// even then is shortened in the middle and shown whole as a tool tip.
void fitValue(QLabel* l, const QString& text, QFont font) {
    const int room = kRoomRight - l->x();
    l->setToolTip(QString());
    l->setText(text);
    // Never below 7 points: smaller type is no longer readable.
    for (qreal size = font.pointSizeF();
         size > 7 && QFontMetrics(font).horizontalAdvance(text) > room;) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    l->setFont(font);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) > room) {
        l->setText(metrics.elidedText(text, Qt::ElideMiddle, room));
        l->setToolTip(text);
    }
    l->adjustSize();
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

} // namespace

TPageBuild::TPageBuild(QWidget* pageArea) : TWizardPage(pageArea) {
    setObjectName(QStringLiteral("TPageBuild"));

    GroupBox1 = new QGroupBox(QCoreApplication::translate("Pictor", "Build  Icon"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(160, 31, 457, 290);
    QFont titleFont = GroupBox1->font();
    titleFont.setBold(true);
    GroupBox1->setFont(titleFont);
    QFont plain = titleFont;
    plain.setBold(false);

    Label1 = new QLabel(QCoreApplication::translate("Pictor", "Press Build"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 24, 241, 65);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(plain);

    Label2 = label(GroupBox1, "Label2", QCoreApplication::translate("Pictor", "Name"), 32, 104);
    LbName = label(GroupBox1, "LbName", QString(), 128, 104);
    Label5 = label(GroupBox1, "Label5", QCoreApplication::translate("Pictor", "UID:"), 32, 120);
    LbUIN = label(GroupBox1, "LbUIN", QString(), 128, 120);
    Label7 =
        label(GroupBox1, "Label7", QCoreApplication::translate("Pictor", "Program/Dir."), 32, 136);
    LbDir = label(GroupBox1, "LbDir", QString(), 128, 136);
    for (QLabel* l : {Label2, LbName, Label5, LbUIN, Label7, LbDir})
        l->setFont(plain);

    BtSaveIcon = new QPushButton(QIcon(QStringLiteral(":/pages/art/save.svg")),
                                 QCoreApplication::translate("Pictor", "Save Icon"), GroupBox1);
    BtSaveIcon->setObjectName(QStringLiteral("BtSaveIcon"));
    BtSaveIcon->setGeometry(29, 160, 124, 29);
    BtSaveIcon->setIconSize(QSize(20, 20));
    BtSaveIcon->setFont(plain);
    BtSaveIcon->setEnabled(false);
    connect(BtSaveIcon, &QPushButton::clicked, this,
            [this] { pictor::guarded(this, [this] { BtSaveIconClick(BtSaveIcon); }); });

    BtBluetooth = new QPushButton(QIcon(QStringLiteral(":/pages/art/bluetooth.svg")),
                                  QCoreApplication::translate("Pictor", "Icon senden"), GroupBox1);
    BtBluetooth->setObjectName(QStringLiteral("BtBluetooth"));
    BtBluetooth->setGeometry(29, 192, 124, 29);
    BtBluetooth->setIconSize(QSize(20, 20));
    BtBluetooth->setFont(plain);
    BtBluetooth->hide();
    connect(BtBluetooth, &QPushButton::clicked, this,
            [this] { pictor::guarded(this, [this] { BtBluetoothClick(); }); });

    // "Status:" and the status text stand at 16,240 and 55,240. A status longer than the room
    // left of the preview takes a second line: the pair then moves up by one line, so that
    // nothing runs under the preview or the progress bar.
    auto* statusRow = new QWidget(GroupBox1);
    // Some faces (Nimbus Sans) have a negative leading: a line is never less than the font's
    // height.
    const QFontMetrics metrics(plain);
    const int line = std::max(metrics.lineSpacing(), metrics.height());
    statusRow->setGeometry(16, 240 + line - 2 * line, kRoomRight - 16, 2 * line);
    Label3 = new QLabel(QCoreApplication::translate("Pictor", "Status:"), statusRow);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(plain);
    LbBuildStatus = new QLabel(QCoreApplication::translate("Pictor", "Stand by"), statusRow);
    LbBuildStatus->setObjectName(QStringLiteral("LbBuildStatus"));
    LbBuildStatus->setFont(plain);
    LbBuildStatus->setWordWrap(true);
    LbBuildStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* row = new QHBoxLayout;
    // A wider system font than the form's must not run "Status:" into the text.
    row->setSpacing(std::max(4, 55 - 16 - Label3->sizeHint().width()));
    row->addWidget(Label3, 0, Qt::AlignTop);
    row->addWidget(LbBuildStatus, 1);
    auto* column = new QVBoxLayout(statusRow);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    column->addLayout(row);

    ProgressBar1 = new QProgressBar(GroupBox1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(16, 256, 236, 17);
    ProgressBar1->setRange(0, 60);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Panel1 = pictor::NewLoweredPanel(GroupBox1, "Panel1", QRect(267, 16, 177, 265), Qt::white);

    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(1, 1, 176, 143);
    Image2->setPixmap(pictor::PhoneAppScreen());

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 122, 176, 143);
    Image1->setPixmap(pictor::PhoneMenuGrid());

    ImMenu = new QLabel(Panel1);
    ImMenu->setObjectName(QStringLiteral("ImMenu"));
    ImMenu->setGeometry(68, 172, 42, 29);
    ImMenu->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ImProg = new QLabel(Panel1);
    ImProg->setObjectName(QStringLiteral("ImProg"));
    ImProg->setGeometry(13, 0, 44, 44);
    ImProg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    LbProgTitle = new QLabel(QCoreApplication::translate("Pictor", "Programm"), Panel1);
    LbProgTitle->setObjectName(QStringLiteral("LbProgTitle"));
    LbProgTitle->setGeometry(58, 6, 113, 23);
    LbProgTitle->setFont(pictor::PhoneFont(19, true));
    LbProgTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LbProgTitle->setIndent(3);
    QPalette titleColours = LbProgTitle->palette();
    titleColours.setColor(QPalette::WindowText, Qt::white);
    LbProgTitle->setPalette(titleColours);

    LbMenuCaption = new QLabel(QCoreApplication::translate("Pictor", "Programm"), Panel1);
    LbMenuCaption->setObjectName(QStringLiteral("LbMenuCaption"));
    LbMenuCaption->setGeometry(61, 199, 56, 16);
    LbMenuCaption->setFont(pictor::PhoneFont(13));
    LbMenuCaption->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    FormCreate();
}

TPageBuild::~TPageBuild() {
    stopOwnBuild();
}

void TPageBuild::FormCreate() {
    if (WizardMain)
        ImPageBg->setPixmap(WizardMain->ImBg);
}

void TPageBuild::FormShow() {
    EnterPage();
    // On a scaled desktop the icons are enlarged pixel for pixel, as the phone shows them.
    const qreal ratio = devicePixelRatioF();
    ImMenu->setPixmap(pictor::pixelForPixel(
        transparentPicture(WizardMain->WorkFile(QStringLiteral("menu.bmp"))), ratio));
    ImProg->setPixmap(pictor::pixelForPixel(
        transparentPicture(WizardMain->WorkFile(QStringLiteral("prog.bmp"))), ratio));
    QFont plain = GroupBox1->font();
    plain.setBold(false);
    fitValue(LbName, WizardMain->ProgCaption, plain);
    fitValue(LbDir, QStringLiteral("!:\\system\\apps\\") + WizardMain->ProgDir, plain);
    fitValue(LbUIN, QStringLiteral("0x") + WizardMain->ProgUID, plain);
    LbProgTitle->setText(WizardMain->ProgCaption);
    LbMenuCaption->setText(WizardMain->ProgCaption);
    BtSaveIcon->setEnabled(false);
    BtBluetooth->hide();

    SetButton(WizardMain->BtZur, true, true, true);
    SetButton(WizardMain->BtBuild, true, true, true);
    WizardMain->BtClose->setEnabled(false);
    WizardMain->BtSend->setEnabled(false);
    WizardMain->BtVor->setEnabled(false);
    // Next, which had the focus, is gone: Return must build, not open the help menu.
    WizardMain->BtBuild->setFocus();
}

void TPageBuild::ShowFinished() {
    // The prompt's own words for a finished build; without a translation the form's stand.
    const bool sending = BtBluetooth->isVisibleTo(this);
    Label1->setText(
        sending ? QCoreApplication::translate("Pictor", "Press Build",
                                              "prompt once built, sending offered")
                : QCoreApplication::translate("Pictor", "Press Build", "prompt once built"));
    (sending ? BtBluetooth : BtSaveIcon)->setFocus();
}

void TPageBuild::SetStatus(const QString& text) {
    // The status row holds two lines; a longer text is cut at the end of the second and shown
    // whole as a tool tip.
    const int left = std::max(55 - 16, Label3->sizeHint().width() + 4);
    const int width = LbBuildStatus->parentWidget()->width() - left;
    QTextLayout layout(text, LbBuildStatus->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    int secondStart = -1;
    int lines = 0;
    while (line.isValid() && lines < 3) {
        line.setLineWidth(width);
        if (++lines == 2)
            secondStart = line.textStart();
        line = layout.createLine();
    }
    layout.endLayout();
    LbBuildStatus->setToolTip(QString());
    if (lines < 3) {
        LbBuildStatus->setText(text);
        return;
    }
    const QFontMetrics metrics(LbBuildStatus->font());
    LbBuildStatus->setText(text.left(secondStart) +
                           metrics.elidedText(text.mid(secondStart), Qt::ElideRight, width));
    LbBuildStatus->setToolTip(text);
}

void TPageBuild::hideEvent(QHideEvent* event) {
    TWizardPage::hideEvent(event);
    // Minimising the window is no leaving of the page.
    if (!event->spontaneous())
        stopOwnBuild();
}

// The build writes into this page's controls: once the page is left, it must not go on.
void TPageBuild::stopOwnBuild() {
    if (WizardMain && WizardMain->Pages[5] == this)
        WizardMain->StopBuild();
}

void TPageBuild::BtSaveIconClick(QObject* sender) {
    if (sender != BtSaveIcon)
        return;
    // The dialog lists the installation files, under the description the wizard has always shown.
    const QString target = pictor::seam().saveFile(
        this, WizardMain->ProgDir + QStringLiteral("_Icon.sis"),
        QCoreApplication::translate("Pictor", "(*.sis) Symbian Installations Datei (*.sis)"));
    if (target.isEmpty())
        return;
    // The user's own file: a link the user chose is written through, as editors do.
    if (const common::Failure failure = safefile::copy(
            WizardMain->WorkFile(WizardMain->ProgDir + QStringLiteral(".sis")), target)) {
        pictor::seam().showMessage(
            this, QCoreApplication::translate(
                      "Pictor", "Die Installationsdatei konnte nicht gespeichert werden.\n") +
                      pictor::FailureText(failure));
        return;
    }
    pictor::seam().fileSaved(target);
    WizardMain->SisUnsaved = false;
    WizardMain->SisKeptBySend = false;
}

void TPageBuild::BtBluetoothClick() {
    // The copy that a running send tool reads is never replaced under it.
    if (WizardMain->SendRunning()) {
        pictor::seam().showMessage(
            this, QCoreApplication::translate(
                      "Pictor", "Das Bluetooth-Sendeprogramm %1 läuft noch. Bitte senden Sie "
                                "erneut, wenn es beendet ist.")
                      .arg(WizardMain->SendTool.name()));
        return;
    }
    const QString copy = WizardMain->WorkFile(WizardMain->ProgDir + QStringLiteral("_Icon.sis"));
    if (const common::Failure failure =
            safefile::copy(WizardMain->WorkFile(WizardMain->ProgDir + QStringLiteral(".sis")), copy,
                           safefile::Links::Replace)) {
        pictor::seam().showMessage(
            this,
            QCoreApplication::translate(
                "Pictor", "Die Installationsdatei konnte nicht zum Senden kopiert werden.\n") +
                pictor::FailureText(failure));
        return;
    }
    if (const common::Failure failure = WizardMain->StartSend(copy))
        pictor::seam().showMessage(
            this, QCoreApplication::translate(
                      "Pictor", "Das Bluetooth-Sendeprogramm %1 konnte nicht gestartet werden:\n%2")
                      .arg(QDir::toNativeSeparators(failure.path), failure.system));
}
