#include "Page_2_New.h"

#include "frame/FailureText.h"
#include "frame/Seam.h"
#include "frame/Wizard.h"
#include "masks/PageWidgets.h"
#include "readfile.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

using namespace pictor;

namespace {

// The hint panel: a brick-red rounded rectangle.
class THintPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 61, 48));
        p.drawRoundedRect(rect(), 8, 8);
    }
};

struct BuiltInRow {
    const char* name;
    const char* folder;
    const char* uid;
};
constexpr BuiltInRow BuiltInRows[] = {{"AppMan", "AppMan", "0x101F7ED8"},
                                      {"CamPro", "Camcoder", "0x101F7B5A"},
                                      {"FExplorer", "FExplorer", "0x101F7BF1"},
                                      {"Mosquitos", "Mosquitos", "0x692B3FD7"},
                                      {"Nokia_Game", "Nokia_Game", "0x101FACFA"},
                                      {"PhotoFusion", "PhotoFusion", "0x101FB968"},
                                      {"PhotoSMS", "PhotoSMS", "0x101F8BD6"},
                                      {"Prince-SOT", "pop2", "0x101FE1C8"},
                                      {"Torch", "Torch", "0x78F172C"}};

bool IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
           u == '_';
}

// Only the Latin letters change case: a Unicode mapping would turn characters such as the
// ligature U+FB00 into the allowed "FF".
QString AsciiUpper(QString text) {
    for (QChar& c : text)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

// Far more applications than anyone lists; a larger file is no list of them.
constexpr qint64 kExtraUidsLimit = 1024 * 1024;

// A UID has 32 bits: genaif takes no more than eight hexadecimal digits.
constexpr int kUidDigits = 8;

bool IsHexChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f') || (u >= '0' && u <= '9');
}

QString Filter(const QString& text, bool (*allowed)(QChar), bool& rejected) {
    QString result;
    rejected = false;
    for (const QChar c : text) {
        if (allowed(c))
            result += c;
        else if (c.unicode() != 0)
            rejected = true;
    }
    return rejected ? QLatin1Char('%') + result : result;
}

bool IsBlankLine(const QString& line) {
    for (const QChar c : line)
        if (c.unicode() > 32)
            return false;
    return true;
}

// Widens a box, never narrows it, until the widest UID it may hold is shown whole: the form's
// width is too small for eight wide digits in most faces.
void FitToDigits(QLineEdit* edit, int digits) {
    const QFontMetrics metrics(edit->font());
    int widest = 0;
    for (const QChar c : QStringLiteral("0123456789ABCDEF"))
        widest = std::max(widest, metrics.horizontalAdvance(c));
    // The edit keeps two pixels on each side of its text, beyond the style's frame.
    const int needed = digits * widest + 2 * 2 + 1;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = QRect(QPoint(0, 0), edit->size());
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const int room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width();
    if (room < needed)
        edit->resize(edit->width() + needed - room, edit->height());
}

} // namespace

TPageNew::TPageNew(QWidget* pageArea) : TWizardPage(pageArea) {
    setObjectName(QStringLiteral("TPageNew"));

    GroupBox1 = NewGroupBox(this, "GroupBox1",
                            QCoreApplication::translate("Pictor", "Program informations"),
                            {288, 31, 329, 290});
    Label1 =
        NewLabel(GroupBox1, "Label1", QCoreApplication::translate("Pictor", "UID: 0x..."), 48, 51);
    EdUIN = NewEdit(GroupBox1, "EdUIN", {152, 48, 59, 21}, QStringLiteral("FFFFFF"), false);
    FitToDigits(EdUIN, kUidDigits);
    Label2 = NewLabel(GroupBox1, "Label2",
                      QCoreApplication::translate("Pictor", "Program-Dir-.:.\\System\\Apps\\..."),
                      48, 77);
    EdDir = NewEdit(GroupBox1, "EdDir", {208, 72, 105, 21}, QString(), false);
    Label3 = NewLabel(GroupBox1, "Label3", QCoreApplication::translate("Pictor", "Name"), 48, 101);
    EdName = NewEdit(GroupBox1, "EdName", {152, 96, 161, 21}, QString(), false);
    Label4 = NewLabel(GroupBox1, "Label4",
                      QCoreApplication::translate("Pictor", "You can select List below"), 24, 136);

    ListView = new QTableWidget(0, 3, GroupBox1);
    ListView->setObjectName(QStringLiteral("ListView"));
    {
        QFont f = ListView->font();
        f.setBold(false);
        ListView->setFont(f);
        ListView->horizontalHeader()->setFont(f);
    }
    ListView->setGeometry(48, 160, 265, 113);
    ListView->setHorizontalHeaderLabels({QCoreApplication::translate("Pictor", "Name"),
                                         QCoreApplication::translate("Pictor", "Program"),
                                         QCoreApplication::translate("Pictor", "UID")});
    ListView->setShowGrid(true);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->verticalHeader()->hide();
    ListView->verticalHeader()->setDefaultSectionSize(ListView->fontMetrics().height() + 4);
    // The three columns share the list's width; a long text is cut with an ellipsis and shown
    // whole as a tool tip, so no scroll bar comes up over the last row.
    ListView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ListView->horizontalHeader()->setHighlightSections(false);
    ListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView->setTextElideMode(Qt::ElideRight);
    ListView->setWordWrap(false);
    // Tab leaves the list instead of walking its cells, which would select row after row and
    // overwrite the boxes; arrows and type-ahead still pick a row.
    ListView->setTabKeyNavigation(false);
    ListView->viewport()->installEventFilter(this);
    for (const BuiltInRow& row : BuiltInRows)
        AddRow(QLatin1String(row.name), QLatin1String(row.folder), QLatin1String(row.uid));
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                guarded(this, [&] {
                    for (const QModelIndex& i : deselected.indexes())
                        if (i.column() == 0)
                            ListViewSelectItem(i.row(), false);
                    for (const QModelIndex& i : selected.indexes())
                        if (i.column() == 0)
                            ListViewSelectItem(i.row(), true);
                });
            });

    setTabOrder(EdUIN, EdDir);
    setTabOrder(EdDir, ListView);
    setTabOrder(ListView, EdName);

    // Over the page background, so that the hint never covers the box being typed in.
    PanHinweis = new THintPanel(this);
    PanHinweis->setObjectName(QStringLiteral("PanHinweis"));
    PanHinweis->setGeometry(16, 80, 257, 89);
    auto* title = new QLabel(QCoreApplication::translate("Pictor", "Achtung!"), PanHinweis);
    {
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
    }
    title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    title->adjustSize();
    title->move(104, 8);
    LbHinweis = new QLabel(PanHinweis);
    LbHinweis->setObjectName(QStringLiteral("LbHinweis"));
    LbHinweis->setGeometry(16, 32, 225, 41);
    LbHinweis->setWordWrap(true);
    LbHinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LbHinweis->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    PanHinweis->hide();

    TiHinweis = new QTimer(this);
    TiHinweis->setObjectName(QStringLiteral("TiHinweis"));
    TiHinweis->setInterval(2500);
    connect(TiHinweis, &QTimer::timeout, this,
            [this] { guarded(this, [this] { TiHinweisTimer(); }); });

    for (QLineEdit* edit : {EdUIN, EdDir, EdName})
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit] { guarded(this, [this, edit] { EdUINChange(edit); }); });
    EdUIN->installEventFilter(this);
    connect(EdUIN, &QLineEdit::cursorPositionChanged, this, [this] { RememberUidCaret(); });
    connect(EdUIN, &QLineEdit::selectionChanged, this, [this] { RememberUidCaret(); });
}

bool TPageNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EdUIN && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        guarded(this, [this] { EdUINClick(); });
    if (watched == ListView->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString whole = ElidedCellText(help->pos());
        if (whole.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), whole, ListView->viewport());
        return true;
    }
    return TWizardPage::eventFilter(watched, event);
}

QString TPageNew::ElidedCellText(const QPoint& at) const {
    const QModelIndex index = ListView->indexAt(at);
    if (!index.isValid())
        return {};
    const QString text = index.data().toString();
    // The room the style leaves for the text: the cell less its margins on both sides.
    const int margin =
        ListView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListView) + 1;
    const int room = ListView->visualRect(index).width() - 2 * margin;
    return ListView->fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

bool TPageNew::AddRow(const QString& name, const QString& folder, const QString& uid) {
    // A NUL would cut the text short where it is shown and written; such a line is damaged.
    for (const QString* field : {&name, &folder, &uid})
        if (field->contains(QChar(0)))
            return false;
    // After the last row that does not sort behind the new one, so equal names keep their order.
    int row = ListView->rowCount();
    while (row > 0 && QString::localeAwareCompare(ListView->item(row - 1, 0)->text(), name) > 0)
        --row;
    ListView->insertRow(row);
    ListView->setItem(row, 0, new QTableWidgetItem(name));
    ListView->setItem(row, 1, new QTableWidgetItem(folder));
    ListView->setItem(row, 2, new QTableWidgetItem(uid));
    return true;
}

QString TPageNew::FilterNameChars(const QString& text) {
    bool rejected = false;
    QString result = Filter(text, IsNameChar, rejected);
    if (rejected)
        ShowHint(QCoreApplication::translate(
            "Pictor", "Nur die Zeichen A-Z, a-z, 0-9, - und _ sind erlaubt."));
    return result;
}

QString TPageNew::FilterHexChars(const QString& text) {
    bool rejected = false;
    QString result = Filter(text, IsHexChar, rejected);
    if (rejected)
        ShowHint(QCoreApplication::translate("Pictor",
                                             "Nur die Zeichen A-F, a-f und 0-9 sind erlaubt."));
    return result;
}

void TPageNew::ShowHint(const QString& message) {
    LbHinweis->setText(message);
    PanHinweis->show();
    PanHinweis->raise();
    // A running timer is not restarted: the hint goes 2.5 s after the first refusal.
    if (!TiHinweis->isActive())
        TiHinweis->start();
}

void TPageNew::EdUINChange(QLineEdit* Sender) {
    // Only the first offending box is corrected here; setting its text runs this handler again,
    // which corrects the next one.
    if (FilterNameChars(EdName->text()).startsWith(QLatin1Char('%')))
        EdName->setText(FilterNameChars(EdName->text()).mid(1));
    else if (FilterNameChars(EdDir->text()).startsWith(QLatin1Char('%')))
        EdDir->setText(FilterNameChars(EdDir->text()).mid(1));
    else if (FilterHexChars(AsciiUpper(EdUIN->text())).startsWith(QLatin1Char('%')))
        EdUIN->setText(FilterHexChars(AsciiUpper(EdUIN->text())).mid(1));
    else if (EdUIN->text().size() > kUidDigits)
        FitUidToEightDigits();

    if (Sender && Sender->text().isEmpty())
        WizardMain->BtVor->setEnabled(false);
    StoreSharedValues(false);
    WizardMain->BtVor->setEnabled(!EdUIN->text().isEmpty() && !EdDir->text().isEmpty() &&
                                  !EdName->text().isEmpty());
    uidBefore_ = EdUIN->text();
}

void TPageNew::FitUidToEightDigits() {
    // Leading zeros leave the value as it is: "0x101F7BF1" comes here as "0101F7BF1", and
    // cutting its last digit would name another application.
    QString digits = EdUIN->text();
    while (digits.size() > kUidDigits && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    const QString hint = QCoreApplication::translate("Pictor", "Die UID hat höchstens 8 Stellen.");
    if (digits.size() > kUidDigits) {
        ShowHint(hint);
        // Cutting the text would drop a digit the user had, or keep the typed one in its place:
        // either names another application. Only a paste over the whole box is cut, to its first
        // eight digits.
        const bool wholeBoxReplaced = uidSelectionLength_ >= uidBefore_.size();
        if (!wholeBoxReplaced) {
            RestoreUid();
            return;
        }
        digits.truncate(kUidDigits);
    }
    // A zero typed in front of a full UID adds nothing: the box stays as it was, caret included.
    if (digits == uidBefore_) {
        ShowHint(hint);
        RestoreUid();
        return;
    }
    EdUIN->setText(digits);
}

void TPageNew::RestoreUid() {
    const QString before = uidBefore_;
    const int cursor = uidCursor_;
    const int start = uidSelectionStart_;
    const int length = uidSelectionLength_;
    EdUIN->setText(before);
    if (length > 0 && start >= 0) {
        // The caret stays at the end of the selection it stood at.
        if (cursor == start)
            EdUIN->setSelection(start + length, -length);
        else
            EdUIN->setSelection(start, length);
    } else {
        EdUIN->setCursorPosition(cursor);
    }
}

void TPageNew::RememberUidCaret() {
    // Only between edits: during one, the box already holds the new text, and the caret and
    // selection from before it are the ones that count.
    if (EdUIN->text() != uidBefore_)
        return;
    uidCursor_ = EdUIN->cursorPosition();
    uidSelectionStart_ = EdUIN->selectionStart();
    uidSelectionLength_ = int(EdUIN->selectedText().size());
}

void TPageNew::SetUidText(const QString& text) {
    uidSelectionStart_ = 0;
    uidSelectionLength_ = int(uidBefore_.size());
    EdUIN->setText(text);
}

void TPageNew::StoreSharedValues(bool evenEmpty) {
    // After the corrections the boxes hold only allowed characters, so no "%" gets through.
    if (evenEmpty || !EdUIN->text().isEmpty())
        WizardMain->ProgUID = FilterHexChars(AsciiUpper(EdUIN->text()));
    if (evenEmpty || !EdName->text().isEmpty())
        WizardMain->ProgCaption = FilterNameChars(EdName->text());
    if (evenEmpty || !EdDir->text().isEmpty())
        WizardMain->ProgDir = FilterNameChars(EdDir->text());
}

void TPageNew::EdUINClick() {
    if (EdUIN->text() == QLatin1String("FFFFFF"))
        EdUIN->clear();
}

void TPageNew::ListViewSelectItem(int Row, bool Selected) {
    if (!Selected || Row < 0 || Row >= ListView->rowCount())
        return;
    const QString name = ListView->item(Row, 0)->text();
    const QString uid = ListView->item(Row, 2)->text();
    const QString folder = ListView->item(Row, 1)->text();
    EdName->setText(name);
    SetUidText(uid.mid(2));
    EdDir->setText(folder);
    // The row's texts went through the same checks as typed ones; an empty field keeps Next off.
    StoreSharedValues(true);
    WizardMain->BtVor->setEnabled(!EdUIN->text().isEmpty() && !EdDir->text().isEmpty() &&
                                  !EdName->text().isEmpty());
}

void TPageNew::TiHinweisTimer() {
    PanHinweis->hide();
    TiHinweis->stop();
}

void TPageNew::FormShow() {
    EnterPage();
    SetButton(WizardMain->BtZur, true, true, true);
    SetButton(WizardMain->BtVor, true, false, true);
    WizardMain->BtBuild->setEnabled(false);
    WizardMain->BtSend->setEnabled(false);
    WizardMain->BtClose->setEnabled(false);

    if (!WizardMain->ProgUID.isEmpty())
        SetUidText(WizardMain->ProgUID);
    if (!WizardMain->ProgDir.isEmpty())
        EdDir->setText(WizardMain->ProgDir);
    if (!WizardMain->ProgCaption.isEmpty())
        EdName->setText(WizardMain->ProgCaption);
    EdUINChange(EdName);

    ListView->resize(266, ListView->height());
    ReadExtraUids();

    // The user can start typing at once; the default UID is selected, so typing replaces it.
    EdUIN->setFocus(Qt::TabFocusReason);
    EdUIN->selectAll();
}

void TPageNew::ReadExtraUids() {
    // An installed program's folder belongs to the system: a user keeps a list of their own in
    // their configuration folder, and its rows join those of the program's list.
    ReadExtraUids(WizardMain->ProgramDir + QStringLiteral("/extrauids.txt"));
    ReadExtraUids(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Pictor/extrauids.txt"));
}

void TPageNew::ReadExtraUids(const QString& path) {
    const common::Result<QByteArray> file = common::readFile(path, kExtraUidsLimit);
    if (!file) {
        if (!file.failure().is(common::Problem::Missing))
            seam().showMessage(this, FailureText(file.failure()));
        return;
    }
    const QString error = QCoreApplication::translate("Pictor", "Fehlerhafte extrauids.txt Datei.");
    // 8-bit text, one byte a character; lines end in CR LF, CR or LF.
    QString text = QString::fromLatin1(*file);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    MemWork = text.split(QLatin1Char('\n'));

    for (const QString& line : std::as_const(MemWork)) {
        if (IsBlankLine(line) || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype first = line.indexOf(QLatin1Char('|'));
        const QString name = first < 0 ? QString() : line.left(first);
        const QString rest = first < 0 ? line : line.mid(first + 1);
        const qsizetype second = rest.indexOf(QLatin1Char('|'));
        const QString folder = second < 0 ? QString() : rest.left(second);
        const QString uid = second < 0 ? rest : rest.mid(second + 1);
        if (!AddRow(name, folder, uid))
            seam().showMessage(this, error);
    }
    MemWork.clear();
}
