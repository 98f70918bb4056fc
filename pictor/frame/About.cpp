/*
 * Builds the program's about box, a modal-style dialog of fixed size with a red band, a title
 * picture, the version and a scrolling text on the tools. The constructor places each child at
 * absolute pixels and calls FormCreate() last, which fills in the icon. OK ends in accept(), and
 * the destructor clears the global pointer.
 */
#include "About.h"

#include "Art.h"
#include "Seam.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// Not set by the constructor. The destructor clears it only when it points at the dialog being
// destroyed, so a second dialog's end leaves it alone.
TFrmAbout* FrmAbout = nullptr;

// CustomizeWindowHint switches off the default window decorations, so that just the title, system
// menu and close button named here are asked for.
TFrmAbout::TFrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QCoreApplication::translate("Pictor", "über Series 60 Pictor"));
    // The children's coordinates are all counted in this area, so a change of size means placing
    // them anew.
    setFixedSize(383, 258);
    // Set before the children are made: they inherit the font, and adjustSize() below measures
    // with it.
    setFont(pictor::wizardFont());
    setPalette(pictor::lightPalette());
    pictor::paintBackground(this, Qt::white);

    // Made before the icon, because later siblings lie on top: the icon spans 16 to 48 across,
    // inside the band's 65 pixels.
    PanBand = new QWidget(this);
    PanBand->setGeometry(0, 0, 65, 258);
    pictor::paintBackground(PanBand, QColor(170, 0, 0));

    ImIcon = new QLabel(this);
    ImIcon->setGeometry(16, 16, 32, 32);

    ImTitle = new QLabel(this);
    ImTitle->setGeometry(80, 25, 222, 22);
    ImTitle->setPixmap(pictor::renderArt(QStringLiteral("about_title"), QSize(222, 22)));

    // Right-aligned in a box whose right edge is at 303.
    LbVersion = new QLabel(QStringLiteral("(Version 1.2.1.12 - beta)"), this);
    LbVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LbVersion->setGeometry(80, 49, 223, 16);

    LbParts = new QLabel(QCoreApplication::translate("Pictor", "Programmteile:"), this);
    LbParts->move(80, 72);
    // The width follows the translated text, so a longer word is not cut off.
    LbParts->adjustSize();

    MemCredits = new QPlainTextEdit(this);
    MemCredits->setGeometry(80, 88, 289, 73);
    MemCredits->setReadOnly(true);
    // The text is longer than the 73-pixel box shows, and the bar makes that visible from the
    // start.
    MemCredits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemCredits->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The tools are built with the project and report its version, as their --version says.
    MemCredits->setPlainText(
        QCoreApplication::translate(
            "Pictor",
            "bmconv %1 (mbm.dll): Bitmap-Konverter\n"
            "genaif %1 (aif.dll): AIF-Erzeuger\n"
            "makesis %1 (sis.dll): Installationsdatei-Erzeuger\n"
            "\n"
            "Alle drei wurden für Series 60 Pictor geschrieben und werden mit dem Programm "
            "ausgeliefert. Sie stehen anstelle der gleichnamigen Werkzeuge des Symbian OS SDK "
            "für Series 60 und schreiben Dateien, die das Telefon annimmt.")
            .arg(QStringLiteral(PICTOR_TOOLS_VERSION)));

    Button1 = new QPushButton(QCoreApplication::translate("Pictor", "OK"), this);
    Button1->setGeometry(295, 222, 75, 25);
    // Enter presses this button.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this,
            [this] { pictor::guarded(this, [this] { Button1Click(); }); });

    // Needs ImIcon to exist, so it stays behind the creation of the children.
    FormCreate();
}

TFrmAbout::~TFrmAbout() {
    if (FrmAbout == this)
        FrmAbout = nullptr;
}

void TFrmAbout::FormCreate() {
    ImIcon->setPixmap(pictor::renderArt(QStringLiteral("app"), QSize(32, 32)));
}

void TFrmAbout::Button1Click() {
    // Closes the dialog with the result Accepted; this by itself does not delete it, so FrmAbout
    // is cleared only when the object is destroyed.
    accept();
}
