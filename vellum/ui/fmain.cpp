/*
 * The editor's main window: it opens an AIF file, shows its UIDs, captions and MIME text, and
 * writes them back together with an icons file. OpenAIF() reads the file, fills the fields and
 * extracts the icons to a file of their own, whose path Edit1 holds; Save() reads that path again
 * and joins it with the fields. The widgets themselves are the document, and m_saved is a snapshot
 * of them against which unsaved changes are found. Clicks, shortcuts, activation and closing run
 * through guarded(), which turns exceptions into an error box.
 */
#include "fmain.h"

#include "aifreader.h"
#include "aifwriter.h"
#include "dialogs.h"
#include "fadd.h"
#include "languagenames.h"
#include "mbm.h"
#include "messages.h"
#include "readfile.h"
#include "safefile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <exception>

namespace {

// Built when asked, so that they speak the language installed by then.
QString aifFilter() {
    // Names and patterns alternate between the bars, and qtNameFilters() depends on that, so a
    // translation has to keep the bars and patterns in place.
    return TFormMain::tr("AIF files|*.aif|All files|*.*");
}
FileDialogRequest openDialog() {
    return {TFormMain::tr("Open AIF file"), aifFilter(), QStringLiteral("aif"), {}};
}
// The file being edited, where there is one, is proposed: its folder and its name.
FileDialogRequest saveDialog(const QString& edited) {
    return {TFormMain::tr("Save AIF file as"), aifFilter(), QStringLiteral("aif"), edited};
}
FileDialogRequest iconsDialog() {
    return {TFormMain::tr("Choose icons file"),
            TFormMain::tr("MBM files|*.mbm|All files|*.*"),
            QStringLiteral("mbm"),
            {}};
}

// Where a list row keeps its language code. The delegate, captions(), the duplicate check and the
// row exchange read it under this role.
constexpr int kLanguageRole = Qt::UserRole;

// Rendered here rather than through the SVG icon plugin, so that the pictures do not depend on
// which plugins an installation carries.
QIcon svgIcon(const QString& name, int size) {
    QSvgRenderer renderer(QStringLiteral(":/vellum/icons/%1.svg").arg(name));
    QIcon icon;
    // Two pixmaps go into one icon: for size 24 they have 24 and 48 pixels a side, so the picture
    // stays sharp on a screen scaled to 200%.
    for (int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        // Painting has to end before the pixmap is changed and copied into the icon.
        painter.end();
        // Set after drawing, so that the renderer fills the full pixel size. The 48-pixel picture
        // then counts as 24 units wide at a ratio of 2.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& hint,
                        const QString& picture, int pictureSize, QSize buttonSize) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(svgIcon(picture, pictureSize));
    button->setIconSize(QSize(pictureSize, pictureSize));
    button->setFixedSize(buttonSize);
    button->setAutoRaise(true);
    return button;
}

QToolBar* flatToolBar(QWidget* parent, const char* name, Qt::Orientation orientation) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setOrientation(orientation);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setStyleSheet(QStringLiteral("QToolBar { border: 0; spacing: 0; padding: 0; }"));
    return bar;
}

QWidget* panel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QLineEdit* edit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* line = new QLineEdit(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(geometry);
    return line;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// Each caption with its language on the right of its row.
class CaptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws a row in two steps: the style paints background and selection without text, then the
    // caption goes to the left and the language to the right.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Kept before opt.text is emptied, since the style would otherwise draw the caption too
        // and it would appear twice.
        const QString caption = opt.text;
        const QString language =
            vellum::languageName(static_cast<std::uint16_t>(index.data(kLanguageRole).toUInt()));
        opt.text.clear();
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget)
                               .adjusted(2, 0, -2, 0);
        const int languageWidth = opt.fontMetrics.horizontalAdvance(language);
        const bool selected = opt.state & QStyle::State_Selected;
        const QPalette::ColorGroup group =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(
            opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        // The caption gets what the language leaves, less a gap of 8. In a text area of 200 with a
        // language 50 wide that is 142, and a longer caption ends in an ellipsis instead of
        // running into the language.
        painter->drawText(
            text.adjusted(0, 0, -languageWidth - 8, 0), Qt::AlignLeft | Qt::AlignVCenter,
            opt.fontMetrics.elidedText(caption, Qt::ElideRight, text.width() - languageWidth - 8));
        painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText
                                                          : QPalette::PlaceholderText));
        painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, language);
        // The view paints its rows with the same painter, so font and pen must go back to what
        // they were.
        painter->restore();
    }
};

} // namespace

// Builds the controls at fixed places, then connects them, and takes the first snapshot last. The
// dialogs object is held by reference and has to outlive the window.
TFormMain::TFormMain(VellumDialogs& dialogs, const QString& commandLineFile, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_dialogs(dialogs), m_commandLineFile(commandLineFile) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Vellum"));
    setWindowIcon(QIcon(QStringLiteral(":/vellum/vellum.svg")));
    setFixedSize(310, 453);
    // The window manager's frame is known once the window is shown (placeInFrame); until then
    // a title bar of the style's height stands for it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(firstPlace(screen->availableGeometry(),
                        QMargins(0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0),
                        m_icons.slot()));
    else
        move(335, 162);
    // The fixed geometry below leaves little room for wider text, so the small 8-point size
    // applies to the fallback font as well.
    QFont font = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                     ? QFont(QStringLiteral("MS Sans Serif"))
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    setFont(font);

    constexpr int statusHeight = 20;
    // 433 units for the body and 20 for the status bar fill the window's fixed height of 453.
    // Changing one of these numbers means changing the others.
    constexpr int bodyHeight = 453 - statusHeight;

    Panel1 = panel(this, "Panel1", QRect(0, 0, 36, bodyHeight));

    ToolBar1 = flatToolBar(Panel1, "ToolBar1", Qt::Vertical);
    ToolBar1->setGeometry(1, 1, 34, bodyHeight - 2);
    ToolButton1 = toolButton(ToolBar1, "ToolButton1", tr("Open file"), QStringLiteral("open"), 24,
                             QSize(33, 33));
    ToolBar1->addWidget(ToolButton1);
    ToolButton2 = toolButton(ToolBar1, "ToolButton2", tr("Save file as"), QStringLiteral("save"),
                             24, QSize(33, 33));
    ToolBar1->addWidget(ToolButton2);

    Panel2 = panel(this, "Panel2", QRect(36, 0, 310 - 36, bodyHeight));
    const int width2 = Panel2->width();

    Panel3 = panel(Panel2, "Panel3", QRect(0, 0, width2, 36));
    Edit1 = edit(Panel3, "Edit1", QRect(4, 7, 205, 22));
    // Not typed into: the path is set by opening an AIF file or by choosing an icons file, and
    // Save() reads it from here.
    Edit1->setEnabled(false);
    SpeedButton2 = toolButton(Panel3, "SpeedButton2", tr("Choose an icons file"),
                              QStringLiteral("folder-open"), 16, QSize(23, 22));
    SpeedButton2->move(212, 7);
    SpeedButton1 = toolButton(Panel3, "SpeedButton1", tr("Open the icons file"),
                              QStringLiteral("shell-open"), 16, QSize(23, 22));
    SpeedButton1->move(width2 - 23 - 4, 7);

    Panel4 = panel(Panel2, "Panel4", QRect(0, 36, width2, bodyHeight - 36));

    ListBox1 = new QListWidget(Panel4);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list gives up one line to the UIDs as the phone names them, below their fields.
    constexpr int listHeight = 263 - 16;
    // List and fields together stay at 319 (247 + 72). The tool bar follows from 319 to 344, and
    // the memo panel begins at 345, so height added here must be taken from the list.
    constexpr int fieldsHeight = 56 + 16;
    ListBox1->setGeometry(0, 0, width2, listHeight);
    ListBox1->setItemDelegate(new CaptionDelegate(ListBox1));

    Panel6 = panel(Panel4, "Panel6", QRect(0, listHeight, width2, fieldsHeight));
    Label1 = label(Panel6, "Label1", tr("AIF ID:"), QRect(6, 6, 44, 20));
    Edit2 = edit(Panel6, "Edit2", QRect(50, 4, 81, 22));
    Label2 = label(Panel6, "Label2", tr("App ID:"), QRect(138, 6, 44, 20));
    Edit3 = edit(Panel6, "Edit3", QRect(182, 4, 81, 22));
    Label4 = label(Panel6, "Label4", {}, QRect(50, 26, 88, 16));
    Label5 = label(Panel6, "Label5", {}, QRect(182, 26, 92, 16));
    for (QLabel* hint : {Label4, Label5})
        hint->setForegroundRole(QPalette::PlaceholderText);
    Label3 = label(Panel6, "Label3", tr("MIME:"), QRect(6, 47, 44, 20));
    Edit4 = edit(Panel6, "Edit4", QRect(50, 46, 217, 22));

    ToolBar3 = flatToolBar(Panel4, "ToolBar3", Qt::Horizontal);
    ToolBar3->setGeometry(0, listHeight + fieldsHeight, width2, 25);
    const QSize listButton(23, 22);
    ToolButton7 =
        toolButton(ToolBar3, "ToolButton7", tr("Add"), QStringLiteral("add"), 16, listButton);
    ToolButton8 =
        toolButton(ToolBar3, "ToolButton8", tr("Edit"), QStringLiteral("edit"), 16, listButton);
    ToolButton9 =
        toolButton(ToolBar3, "ToolButton9", tr("Delete"), QStringLiteral("delete"), 16, listButton);
    ToolButton10 =
        toolButton(ToolBar3, "ToolButton10", tr("Move up"), QStringLiteral("up"), 16, listButton);
    ToolButton11 = toolButton(ToolBar3, "ToolButton11", tr("move down"), QStringLiteral("down"), 16,
                              listButton);
    for (QToolButton* button : {ToolButton7, ToolButton8, ToolButton9, ToolButton10, ToolButton11})
        ToolBar3->addWidget(button);

    Panel5 = panel(Panel4, "Panel5", QRect(0, Panel4->height() - 52, width2, 52));
    Memo1 = new QPlainTextEdit(Panel5);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, width2, 52);
    Memo1->setReadOnly(true);
    Memo1->setEnabled(false);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, bodyHeight, 310, statusHeight);
    StatusPanel = new QLabel(StatusBar1);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusBar1->addWidget(StatusPanel, 1);

    // One dialog serves both adding and editing, so each of those handlers sets its text before
    // showing it.
    FormAdd = new TFormAdd(this);

    connectClick(ToolButton1, &TFormMain::ToolButton1Click);
    connectClick(ToolButton2, &TFormMain::ToolButton2Click);
    connectClick(SpeedButton1, &TFormMain::SpeedButton1Click);
    connectClick(SpeedButton2, &TFormMain::SpeedButton2Click);
    connectClick(ToolButton7, &TFormMain::ToolButton7Click);
    connectClick(ToolButton8, &TFormMain::ToolButton8Click);
    connectClick(ToolButton9, &TFormMain::ToolButton9Click);
    connectClick(ToolButton10, &TFormMain::ToolButton10Click);
    connectClick(ToolButton11, &TFormMain::ToolButton11Click);
    // Runs the same handler as the button, through guarded() as well, so a shortcut differs from a
    // click in nothing.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
            [this] { guarded([this] { ToolButton1Click(); }); });
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            [this] { guarded([this] { ToolButton2Click(); }); });
    for (QLineEdit* uid : {Edit2, Edit3}) {
        // Fires on text set by the program too, so the hints are right after OpenAIF() without a
        // call of their own.
        connect(uid, &QLineEdit::textChanged, this, &TFormMain::updateUidHints);
        // Waits for Return or the loss of focus. Rewriting the field on each change would turn the
        // bytes round while the user is still typing.
        connect(uid, &QLineEdit::editingFinished, this, [this, uid] { spellUidInFileOrder(uid); });
    }
    // Nothing has changed the fields yet, so the first tooltips have to be set by hand.
    updateUidHints();

    // The file is opened only at the first activation; an absolute path still names the same file
    // if the working directory changes before that.
    if (!m_commandLineFile.isEmpty())
        m_commandLineFile = QFileInfo(m_commandLineFile).absoluteFilePath();
    // The untouched window is the first saved state, so closing it at once asks nothing.
    // contents() reads the widgets and can only be called once they exist.
    m_saved = contents();
}

template <typename Handler> void TFormMain::guarded(Handler handler) {
    // An unexpected failure ends the handler in the error box; the program goes on.
    try {
        // Exceptions must not leave a handler, because Qt does not support them passing through
        // its signal and event delivery.
        handler();
    } catch (const std::exception& e) {
        m_dialogs.error(this, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        m_dialogs.error(this, tr("An unexpected error occurred."));
    }
}

void TFormMain::connectClick(QToolButton* button, void (TFormMain::*handler)()) {
    // The inner lambda may capture by reference because guarded() runs it before returning; the
    // outer one is kept by the connection and copies the handler.
    connect(button, &QToolButton::clicked, this,
            [this, handler] { guarded([&] { (this->*handler)(); }); });
}

// Computes the place of the frame's top left corner, which is what move() takes for a window.
// Editors count from 1, and a lower number is treated like the first.
QPoint TFormMain::firstPlace(const QRect& area, const QMargins& frame, int editor) {
    // 335, 162, moved in where a small or scaled screen would cut off the frame there. Each
    // further editor stands a title bar lower and further right, so that none hides another,
    // and starts again at the screen's edge where the frame would leave it.
    const QSize outer = QSize(310, 453).grownBy(frame);
    // The first editor is not shifted. With a title bar of 30 the third one is shifted by 2 * 30 =
    // 60; a frame with a lower top edge than 20 still gives steps of 20.
    const int step = std::max(frame.top(), 20) * std::max(editor - 1, 0);
    const auto along = [step](int first, int low, int last) {
        // The window is as large as the area or larger, so it goes to the area's start. This also
        // keeps the divisor below at 2 or more.
        if (last <= low)
            return low;
        // Wraps within the places that fit. From 0 to 1610, a start of 335 and a step of 60 give
        // 395; from 0 to 700, a step of 400 gives 735 % 701 = 34.
        return low + (std::clamp(first, low, last) - low + step) % (last - low + 1);
    };
    // QRect's right() and bottom() name the last pixel inside, so 1 is added to get the edge
    // before the frame's size is taken off.
    return {along(335, area.left(), area.right() + 1 - outer.width()),
            along(162, area.top(), area.bottom() + 1 - outer.height())};
}

void TFormMain::placeInFrame() {
    // Once the window manager has framed the window, its first place is taken again with the
    // frame as it is, so that none of the frame lies past the screen's edge.
    if (m_placedInFrame || !windowHandle() || !screen())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    // Empty margins are taken as no frame yet. The flag stays unset, so the next move or
    // activation tries again.
    if (frame.isNull())
        return;
    // Set before move(), whose Move event leads back into this method. It also leaves the window
    // alone once the user has moved it.
    m_placedInFrame = true;
    const QPoint place = firstPlace(screen()->availableGeometry(), frame, m_icons.slot());
    if (place != pos())
        move(place);
}

QString TFormMain::extractionPath() const {
    return m_icons.path();
}

// Reads the captions from the list rows from top to bottom, so the order on screen is the order
// handed to the writer.
QList<vellum::Caption> TFormMain::captions() const {
    QList<vellum::Caption> list;
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QListWidgetItem* item = ListBox1->item(i);
        list.append({item->text(), static_cast<std::uint16_t>(item->data(kLanguageRole).toUInt())});
    }
    return list;
}

TFormMain::Contents TFormMain::contents() const {
    // Two spellings of one UID ("0x10005B8F", "8F5B0010") save the same bytes.
    const auto uid = [](const QLineEdit* field) {
        // Text that is no UID is compared just as typed, so an unfinished entry still counts as a
        // change.
        const auto value = vellum::uidOfText(field->text());
        return value ? vellum::uidText(*value) : field->text();
    };
    // What the user can change, and nothing else: the capabilities are carried along unseen and
    // are not part of the comparison.
    return {uid(Edit2), uid(Edit3), Edit4->text(), Edit1->text(), captions()};
}

bool TFormMain::isModified() const {
    // Compares states instead of noting edits, so a change that is undone by hand leaves nothing
    // to save.
    return contents() != m_saved;
}

// Gives the text shown under a UID field: nothing for an empty field, the number for a valid UID,
// and otherwise a short reason.
QString TFormMain::uidHint(const QString& text) {
    if (text.isEmpty())
        return {};
    const auto value = vellum::uidOfText(text);
    if (!value) {
        // Skips a leading "0x" or "0X", whose x would otherwise count as a wrong character.
        const QStringView digits = QStringView(text).sliced(
            text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? 2 : 0);
        const bool digitsOnly =
            !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
                const char16_t u = c.toUpper().unicode();
                return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F');
            });
        // Among texts that uidOfText() refuses, "0x123456789" has nothing but hex digits and is
        // called too long, while "12G4" is called not hex. A bare "0x" has no digits left and is
        // not hex either.
        return digitsOnly ? tr("too long") : tr("not hex");
    }
    return vellum::hexNumber(*value, 8);
}

void TFormMain::spellUidInFileOrder(QLineEdit* field) {
    // A UID typed as the SDK names it stands in the field as its bytes, once the typing is done;
    // the hint below it goes on naming it as it was typed.
    const QString text = field->text();
    // Without the prefix the text is already read in file byte order and stays as typed.
    if (!text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return;
    // A UID that cannot be parsed is left for the user to correct. Setting the text fires
    // textChanged, which refreshes the hints.
    if (const auto value = vellum::uidOfText(text))
        field->setText(vellum::uidText(*value));
}

void TFormMain::updateUidHints() {
    // Each hint is used twice, in the label below the field and in the field's tooltip, where
    // "..." stands for an empty one.
    const QString uid2 = uidHint(Edit2->text());
    const QString uid3 = uidHint(Edit3->text());
    Label4->setText(uid2.isEmpty() ? QString() : QStringLiteral("= ") + uid2);
    Label5->setText(uid3.isEmpty() ? QString() : QStringLiteral("= ") + uid3);
    Edit2->setToolTip(tr("UID2 in file byte order; the phone names it %1")
                          .arg(uid2.isEmpty() ? QStringLiteral("...") : uid2));
    Edit3->setToolTip(tr("UID3, the application's UID, in file byte order; the "
                         "phone names it %1")
                          .arg(uid3.isEmpty() ? QStringLiteral("...") : uid3));
}

void TFormMain::addCaption(const vellum::Caption& caption) {
    auto* item = new QListWidgetItem(caption.text);
    // The code is the row's real language; the tooltip is only its name for display and has to be
    // set along with it, as ToolButton8Click() does.
    item->setData(kLanguageRole, caption.language);
    item->setToolTip(vellum::languageName(caption.language));
    ListBox1->addItem(item);
}

// Returns true when the caller may go on and replace or close the document, and false when it must
// stop.
bool TFormMain::keepOrSaveEdits(const QString& question) {
    if (!isModified())
        return true;
    const QString file = m_openedFile.isEmpty()
                             ? tr("The new AIF file")
                             : tr("The AIF file %1").arg(QFileInfo(m_openedFile).fileName());
    switch (m_dialogs.askToSave(this,
                                tr("%1 has changes that are not saved. %2").arg(file, question))) {
    case VellumDialogs::Answer::Save:
        // A save that fails or is cancelled in its file dialog returns false, so the edits stay
        // and the caller does not go on to lose them.
        return Save();
    case VellumDialogs::Answer::Discard:
        return true;
    case VellumDialogs::Answer::Cancel:
        break;
    }
    return false;
}

// Works in two stages: reading and parsing touch nothing in the window, and only a file that
// passed both replaces its contents. The last stage writes the icons out, and it can still fail.
void TFormMain::OpenAIF(const QString& path) {
    // A file that cannot be read or is refused changes nothing: the window goes on showing what
    // it showed, which is what a save would write.
    // The largest AIF or icons file is the one the tools and the viewer take.
    const common::Result<QByteArray> bytes = common::readFile(path, sdk::kMaxMbmBytes);
    if (!bytes) {
        m_dialogs.error(
            this, tr("The file %1 cannot be read: %2")
                      .arg(QDir::toNativeSeparators(path), vellum::failureReason(bytes.failure())));
        return;
    }
    // Parsed in full before the first widget changes, so a refused file needs nothing to be put
    // back.
    const common::Result<vellum::AifContents> read = vellum::readAif(*bytes);
    if (!read) {
        m_dialogs.warning(this, vellum::refusalText(read.failure(), vellum::Refused::OpenedFile));
        return;
    }
    const vellum::AifContents& aif = *read;
    // Whatever this ends with, it is what the window now holds and nothing the user typed.
    struct Settle {
        TFormMain* w;
        // A destructor takes the snapshot on each way out, including the early return after a
        // failed extraction and an exception. Without it the loaded values would count as unsaved
        // edits.
        ~Settle() { w->m_saved = w->contents(); }
    } settle{this};
    ListBox1->clear();
    StatusPanel->setText(QDir::toNativeSeparators(path));
    m_openedFile = path;
    // The window has no field for these; they are kept so that Save() can write them back.
    m_capabilities = aif.capabilities;
    Edit2->setText(vellum::uidText(aif.uid2));
    Edit3->setText(vellum::uidText(aif.uid3));
    for (const vellum::Caption& caption : aif.captions)
        addCaption(caption);
    Edit4->setText(aif.mime);

    // The icons file names only what was written: after a failure an earlier extraction may
    // still lie there, and a save must not take those icons for these.
    const common::Failure claimed = m_icons.claim();
    const QString mbmPath = extractionPath();
    // Emptied before the attempt, so that after a failure the path is blank and Save() stops there
    // with the stored explanation.
    Edit1->clear();
    m_extractionFailure.clear();
    if (const common::Failure failure =
            claimed ? claimed : safefile::write(mbmPath, aif.mbm, safefile::Links::Replace)) {
        m_extractionFailure =
            tr("The icons of %1 could not be taken out into their icons file, so "
               "there are no icons to save. %2 Open the file again once that is "
               "mended, or choose an icons file with the folder button.")
                .arg(QFileInfo(path).fileName(), vellum::fileFailureText(failure));
        // Said now, with what it means for the next save and what to do about it.
        m_dialogs.error(this, m_extractionFailure);
        return;
    }
    // Set only once the icons are on disk, as Save() takes a path found here for the current
    // icons.
    Edit1->setText(QDir::toNativeSeparators(mbmPath));

    Memo1->setPlainText(
        tr("%1 icon(s) found\n%2 string(s) found").arg(aif.bitmapCount).arg(aif.captions.size()));
}

void TFormMain::ToolButton1Click() {
    // Asked before the file dialog, so that a user who wants to keep the edits need not choose a
    // file first.
    if (!keepOrSaveEdits(tr("Save them before opening another file?")))
        return;
    const QString path = m_dialogs.openFileName(this, openDialog());
    if (!path.isEmpty())
        OpenAIF(path);
}

void TFormMain::ToolButton2Click() {
    Save();
}

// Returns true only when the file has been written. Cancelling and each failure return false and
// leave m_saved alone, so the edits still count as unsaved.
bool TFormMain::Save() {
    const QString iconsPath = QDir::fromNativeSeparators(Edit1->text());
    if (iconsPath.isEmpty()) {
        // An empty path has two causes: the icons of the opened file could not be extracted, or
        // nothing has been opened or chosen yet. The stored failure tells them apart.
        m_dialogs.warning(this, !m_extractionFailure.isEmpty()
                                    ? m_extractionFailure
                                    : tr("There is nothing to save yet. Open an AIF "
                                         "file, or choose an icons file with the "
                                         "folder button, first."));
        return false;
    }
    // Only a name that stands for nothing is "not there"; a folder or a pipe in its place is
    // refused, with what it is, when the file is read.
    if (!QFileInfo::exists(iconsPath)) {
        m_dialogs.warning(this, tr("The icons file %1 does not exist. Choose an icons "
                                   "file with the folder button.")
                                    .arg(QDir::toNativeSeparators(iconsPath)));
        return false;
    }
    // Asked for before the icons are read, so cancelling here costs no work and shows no error.
    const QString target = m_dialogs.saveFileName(this, saveDialog(m_openedFile));
    if (target.isEmpty())
        return false;

    vellum::AifWriteInput input;
    // Read whole into memory with the same size limit that OpenAIF() uses, and before the target
    // is touched.
    common::Result<QByteArray> icons = common::readFile(iconsPath, sdk::kMaxMbmBytes);
    if (!icons) {
        m_dialogs.error(this, tr("The icons file %1 cannot be read: %2")
                                  .arg(QDir::toNativeSeparators(iconsPath),
                                       vellum::failureReason(icons.failure())));
        return false;
    }
    input.iconsFile = std::move(*icons);
    // The raw text goes to the writer, which may refuse it; contents() normalises UIDs only for
    // its comparison.
    input.uid2Text = Edit2->text();
    input.uid3Text = Edit3->text();
    input.captions = captions();
    input.mime = Edit4->text();
    // Unset until a file has been opened. A new file keeps the default that AifWriteInput brings.
    if (m_capabilities)
        input.capabilities = *m_capabilities;
    // The complete file is built in memory first, so a refusal, for a bad UID for example, comes
    // before the target is opened.
    const common::Result<QByteArray> written = vellum::writeAif(input);
    if (!written) {
        m_dialogs.warning(this, vellum::refusalText(written.failure(), vellum::Refused::Saving));
        return false;
    }
    if (const common::Failure failure = safefile::write(target, *written)) {
        m_dialogs.error(this, vellum::fileFailureText(failure));
        return false;
    }
    // The window now shows the file just written, and a later question names that one; the
    // status bar names only a file that was really written.
    StatusPanel->setText(QDir::toNativeSeparators(target));
    m_openedFile = target;
    // The new baseline comes after the write, so a failed save cannot make the edits look saved.
    m_saved = contents();
    return true;
}

// Checks the file before handing it on, so that a missing or unreadable one gets an answer at once
// and not after a program was started.
void TFormMain::ShellOpenFile(const QString& path) {
    // The checks the shell would make first, answered with the system's own texts.
    const QFileInfo info(QDir::fromNativeSeparators(path));
    if (path.isEmpty() || !info.exists()) {
        m_dialogs.message(this, qt_error_string(ENOENT));
        return;
    }
    if (!info.isReadable()) {
        m_dialogs.message(this, qt_error_string(EACCES));
        return;
    }
    // The failure may be reported after the window is gone. The QPointer turns null when the
    // window is destroyed, and the message is then dropped.
    QPointer<TFormMain> window(this);
    m_dialogs.openDocument(this, info.absoluteFilePath(), [window](const QString& failure) {
        if (window)
            window->m_dialogs.message(window, failure);
    });
}

void TFormMain::SpeedButton1Click() {
    ShellOpenFile(Edit1->text());
}

// Replaces only the path. The captions and UIDs stay, and the chosen file is not read until
// Save().
void TFormMain::SpeedButton2Click() {
    const QString path = m_dialogs.openFileName(this, iconsDialog());
    if (!path.isEmpty())
        Edit1->setText(QDir::toNativeSeparators(path));
}

int TFormMain::selectedRow() const {
    // Looks for the selected row and not the current one, as Qt keeps these apart and a current
    // row need not be selected. With none selected the result is -1.
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected())
            return i;
    return -1;
}

// Proposes a language for a new caption: the first one in the installer's order without a caption.
// With captions in 1 and 2 it proposes 3.
std::uint16_t TFormMain::unusedLanguage() const {
    const QList<vellum::Caption> list = captions();
    for (const vellum::Language& language : vellum::languages())
        if (std::none_of(list.begin(), list.end(),
                         [&](const vellum::Caption& c) { return c.language == language.code; }))
            return language.code;
    // Every installer language has a caption: the next code behind them all.
    std::uint16_t code = 1;
    // Ends one above the highest code in use: with 98 as the highest, the proposal is 99, which
    // languageName() shows by its number.
    for (const vellum::Caption& c : list)
        code = std::max<std::uint16_t>(code, c.language + 1);
    return code;
}

// Runs the dialog until the caption has a language of its own or the user gives up. The list is
// not changed here; the caller takes the values from FormAdd when the result is true.
bool TFormMain::askCaption(int row, std::uint16_t proposed) {
    // Done once before the loop, so that a second round keeps the language the user chose last.
    FormAdd->setLanguage(proposed);
    for (;;) {
        // Accepting an empty text counts as cancelling, so no caption without text enters the list
        // this way.
        if (m_dialogs.execModal(*FormAdd) != QDialog::Accepted || FormAdd->Edit1->text().isEmpty())
            return false;
        const std::uint16_t code = FormAdd->language();
        // Searches the other rows for the same code. The edited row is left out, or a caption
        // could not keep its own language; a new caption passes -1, which leaves out no row.
        int other = -1;
        for (int i = 0; i < ListBox1->count() && other < 0; ++i)
            if (i != row && ListBox1->item(i)->data(kLanguageRole).toUInt() == code)
                other = i;
        if (other < 0)
            return true;
        // The dialog comes back with what was typed, for another language.
        m_dialogs.warning(this,
                          tr("There is a caption in %1 already: \"%2\". Each "
                             "language can have one caption; choose another "
                             "language.")
                              .arg(vellum::languageName(code), ListBox1->item(other)->text()));
    }
}

void TFormMain::ToolButton7Click() {
    // The shared dialog still holds the text of its last use.
    FormAdd->Edit1->clear();
    if (!askCaption(-1, unusedLanguage()))
        return;
    addCaption({FormAdd->Edit1->text(), FormAdd->language()});
}

void TFormMain::ToolButton8Click() {
    const int row = selectedRow();
    if (row < 0)
        return;
    // The pointer stays valid across the dialog, which is modal and leaves the list alone; the row
    // is written only after acceptance.
    QListWidgetItem* item = ListBox1->item(row);
    FormAdd->Edit1->setText(item->text());
    if (!askCaption(row, static_cast<std::uint16_t>(item->data(kLanguageRole).toUInt())))
        return;
    item->setText(FormAdd->Edit1->text());
    item->setData(kLanguageRole, FormAdd->language());
    item->setToolTip(vellum::languageName(FormAdd->language()));
}

void TFormMain::ToolButton9Click() {
    const int row = selectedRow();
    if (row < 0)
        return;
    // takeItem() removes the row and gives its ownership to the caller, so the item has to be
    // deleted here.
    delete ListBox1->takeItem(row);
    // Qt would select the neighbour, and a second click would delete a caption nobody chose.
    ListBox1->setCurrentRow(-1);
}

void TFormMain::exchangeRows(int first, int second) {
    // The language code travels with its caption.
    QListWidgetItem* a = ListBox1->item(first);
    QListWidgetItem* b = ListBox1->item(second);
    // The data is swapped and the items stay in place, so the selection does not move by itself
    // and the callers set it. A role added to the rows later has to be listed here, or it would
    // stay behind when its caption moves.
    for (int role : {int(Qt::DisplayRole), kLanguageRole, int(Qt::ToolTipRole)}) {
        const QVariant value = a->data(role);
        a->setData(role, b->data(role));
        b->setData(role, value);
    }
}

void TFormMain::ToolButton10Click() {
    // Starts at 1, as the top row cannot rise. Counting upwards moves the caption only one place:
    // with row 2 selected it goes to row 1, and the loop goes on at 3. Counting down would meet it
    // again and carry it to the top.
    for (int i = 1; i < ListBox1->count(); ++i) {
        if (ListBox1->item(i)->isSelected()) {
            exchangeRows(i - 1, i);
            ListBox1->setCurrentRow(i - 1);
        }
    }
}

void TFormMain::ToolButton11Click() {
    // The mirror image of moving up: counting down leaves the moved caption behind the loop. With
    // three rows and the first selected, it goes from row 0 to row 1 and stops there.
    for (int i = ListBox1->count() - 1; i >= 1; --i) {
        if (ListBox1->item(i - 1)->isSelected()) {
            exchangeRows(i - 1, i);
            ListBox1->setCurrentRow(i);
        }
    }
}

void TFormMain::FormActivate() {
    // Only the first activation opens the command-line file: later ones follow every closed
    // dialog and would replace the user's edits.
    if (m_activatedOnce)
        return;
    // Set before opening, because an error box from OpenAIF() activates the window again when it
    // closes.
    m_activatedOnce = true;
    // A command-line path that is missing or names a folder is passed over without a message, and
    // the window starts empty.
    if (!m_commandLineFile.isEmpty() && QFileInfo(m_commandLineFile).isFile())
        OpenAIF(m_commandLineFile);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    bool close = true;
    // The question may run a whole save, with its own dialogs, before the window decides whether
    // to close.
    guarded([&] { close = keepOrSaveEdits(tr("Save them before closing?")); });
    if (close)
        event->accept();
    else
        event->ignore();
}

bool TFormMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        guarded([this] { FormActivate(); });
    // The frame may become known at either event, so both try; placeInFrame() returns at once when
    // its work is done.
    if (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate)
        placeInFrame();
    // The base class still has to see the event, since it passes events on to handlers such as
    // closeEvent() and showEvent().
    return QWidget::event(event);
}

void TFormMain::showEvent(QShowEvent* event) {
    // The deferred call below waits for the event loop, so the window is up before a file is read
    // or an error box appears. If the activation came first, FormActivate() does nothing the
    // second time.
    QWidget::showEvent(event);
    // Without a window manager no activation may ever come; the file still shows at once.
    QTimer::singleShot(0, this, [this] { guarded([this] { FormActivate(); }); });
}
