// The program details page: the character filters, Next, the known applications and
// extrauids.txt.

#include "../../common/OddFiles.h"
#include "../RowLanguage.h"
#include "../ScriptedSeam.h"
#include "frame/Wizard.h"
#include "pages/Page_2_New.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The tests compare these texts word for word with the hint label and the messages, so a change of
// wording in the page must be made here too.
const QString NameHint = QStringLiteral("Nur die Zeichen A-Z, a-z, 0-9, - und _ sind erlaubt.");
const QString HexHint = QStringLiteral("Nur die Zeichen A-F, a-f und 0-9 sind erlaubt.");
const QString LengthHint = QStringLiteral("Die UID hat höchstens 8 Stellen.");
// Held as a char array because the second line has a zero byte inside. A QByteArray built from the
// bare pointer would end there and lose the third line, so the user of this array passes
// sizeof(Damaged) - 1, which also leaves out the closing zero.
const char Damaged[] = "Yak|y|0x1\nBad|b\0ad|0x2\nXen|x|0x3\n";
const QString FileError = QStringLiteral("Fehlerhafte extrauids.txt Datei.");

// Each entry is one table row in the form rows() builds: name, folder and UID joined by bars, in
// the order the list shows them. The table keeps the 0x prefix, while the UID box and ProgUID hold
// the digits alone. Several tests find added rows by their absence from this list, so it must
// match the page exactly.
const QStringList BuiltInRows = {"AppMan|AppMan|0x101F7ED8",
                                 "CamPro|Camcoder|0x101F7B5A",
                                 "FExplorer|FExplorer|0x101F7BF1",
                                 "Mosquitos|Mosquitos|0x692B3FD7",
                                 "Nokia_Game|Nokia_Game|0x101FACFA",
                                 "PhotoFusion|PhotoFusion|0x101FB968",
                                 "PhotoSMS|PhotoSMS|0x101F8BD6",
                                 "Prince-SOT|pop2|0x101FE1C8",
                                 "Torch|Torch|0x78F172C"};

// The user's own list, in the test's configuration folder.
QString userExtraUids() {
    // The folder is looked up on each call, and it is the test's own only once QStandardPaths is
    // in test mode. The DetailsPage constructor switches that on before its first call; calling
    // this earlier would name the real user's file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Pictor/extrauids.txt");
}

// Opening a file for writing does not create its folder, so the folder is made first. The file is
// opened without the Text flag, which keeps CR, LF and CRLF as given on every platform; the
// line-end rows of extraUids_data depend on that.
void writeList(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(contents);
}

// A shown wizard on page 2; extrauids.txt is written beside the program and into the user's
// configuration folder first when given.
struct DetailsPage {
    // The seam is declared before the wizard, so it already exists when the wizard starts and
    // messages raised while the lists are read end up in seam.messages.
    ScriptedSeam seam;
    QTemporaryDir programDir;
    QTemporaryDir workParent;
    std::unique_ptr<TWizardMain> wizard;
    // Stays null when FormCreate fails or page 2 is of another type, which is why each test begins
    // with QVERIFY(f.page). It is a plain pointer and is good only until the wizard leaves page 2.
    TPageNew* page = nullptr;

    // prepare: puts odd files in place, given the program's folder, before the wizard starts.
    explicit DetailsPage(const QByteArray* extraUids = nullptr,
                         const QByteArray* userUids = nullptr,
                         const std::function<void(const QString&)>& prepare = {}) {
        // Must come before userExtraUids() is first used, or the lines below would delete and
        // write the list in the real configuration folder.
        QStandardPaths::setTestModeEnabled(true);
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement. The files only have to exist by name; they have no contents.
        for (const char* tool : {"mbm.dll", "aif.dll", "sis.dll"})
            QFile(programDir.filePath(QLatin1String(tool))).open(QIODevice::WriteOnly);
        // A null pointer means no file at all, while a pointer to an empty array would create an
        // empty file.
        if (extraUids)
            writeList(programDir.filePath("extrauids.txt"), *extraUids);
        // This file lies outside the temporary folders, so one left by a run that ended early
        // would add its rows to this test.
        QFile::remove(userExtraUids());
        if (userUids)
            writeList(userExtraUids(), *userUids);
        // Runs after the old user list is removed and before the wizard exists: what it puts in
        // place is neither deleted again nor missed when the lists are read.
        if (prepare)
            prepare(programDir.path());
        wizard = std::make_unique<TWizardMain>(
            TWizardMain::Places{programDir.path(), workParent.filePath("Pictor_Temp")});
        // The global pointer is set before FormCreate and ShowPage, so code that runs inside them
        // already finds this wizard through it.
        WizardMain = wizard.get();
        if (!wizard->FormCreate())
            return;
        // A child widget reports isVisible() only when its window is shown as well. Without this
        // call the checks that the hint panel is visible could not succeed.
        wizard->show();
        wizard->ShowPage(2);
        page = qobject_cast<TPageNew*>(wizard->Pages[2].data());
    }
    // The wizard goes first, while the global pointer still names it and the temporary folders
    // still exist; only then is the pointer cleared. The user's list is removed by hand because no
    // QTemporaryDir covers it.
    ~DetailsPage() {
        wizard.reset();
        WizardMain = nullptr;
        QFile::remove(userExtraUids());
    }
    // Maps the "which" column of the data tables to a box. Any word other than "uid" and "dir"
    // gives the caption box, so a misspelt word would quietly test that one.
    QLineEdit* box(const QString& which) const {
        return which == QLatin1String("uid")   ? page->EdUIN
               : which == QLatin1String("dir") ? page->EdDir
                                               : page->EdName;
    }
    // The wizard's counterpart to box(), with the same words. The two can differ: the UID box
    // keeps the case as typed, while ProgUID is in upper case.
    QString shared(const QString& which) const {
        return which == QLatin1String("uid")   ? wizard->ProgUID
               : which == QLatin1String("dir") ? wizard->ProgDir
                                               : wizard->ProgCaption;
    }
    // Joins the three cells with bars, so a UID cell that has bars itself appears with them, as in
    // "Bar|b|0x1|c". Every cell must have an item, since the pointers are not checked.
    QStringList rows() const {
        QStringList list;
        for (int r = 0; r < page->ListView->rowCount(); ++r)
            list << page->ListView->item(r, 0)->text() + '|' + page->ListView->item(r, 1)->text() +
                        '|' + page->ListView->item(r, 2)->text();
        return list;
    }
    // Gives the first row with this name, or -1 when there is none. Names need not be unique,
    // because extrauids.txt may add a second "Torch".
    int rowOf(const QString& name) const {
        for (int r = 0; r < page->ListView->rowCount(); ++r)
            if (page->ListView->item(r, 0)->text() == name)
                return r;
        return -1;
    }
};

} // namespace

// Each test builds its own DetailsPage, so no typed value, selection or list file passes from one
// row to the next. The functions ending in _data fill the table from which QFETCH reads in the
// test of the same name.
class TestPage2 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row, including one that stopped at a failed check, so a
    // language loaded by the odd-list test does not carry over into the next.
    void cleanup() { LoadRowLanguage(QString()); }
    void firstShow() {
        DetailsPage f;
        QVERIFY(f.page);
        QCOMPARE(f.page->EdUIN->text(), QStringLiteral("FFFFFF"));
        QCOMPARE(f.wizard->ProgUID, QStringLiteral("FFFFFF"));
        QVERIFY(f.wizard->ProgDir.isEmpty() && f.wizard->ProgCaption.isEmpty());
        // The UID has its default, but folder and caption are still empty, and Next needs all
        // three.
        QVERIFY(!f.wizard->BtVor->isEnabled());
        QVERIFY(f.wizard->BtZur->isEnabled());
        QVERIFY(!f.wizard->BtClose->isEnabled());
        QCOMPARE(f.rows(), BuiltInRows);
        QCOMPARE(f.page->ListView->width(), 266);
        QVERIFY(!f.page->PanHinweis->isVisible());
    }

    void typedTextIsFiltered_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("sharedValue");
        // An empty hint means that the panel must stay hidden; any other value is the exact text
        // it must show.
        QTest::addColumn<QString>("hint");
        QTest::newRow("caption with a blank") << "name"
                                              << "two words"
                                              << "twowords"
                                              << "twowords" << NameHint;
        QTest::newRow("allowed caption") << "name"
                                         << "My-App_2"
                                         << "My-App_2"
                                         << "My-App_2" << QString();
        QTest::newRow("umlaut") << "name"
                                << "Grün"
                                << "Grn"
                                << "Grn" << NameHint;
        // Dots and slashes are dropped one by one and the rest is kept, so "../x" becomes the
        // plain folder name "x".
        QTest::newRow("folder climbing up") << "dir"
                                            << "../x"
                                            << "x"
                                            << "x" << NameHint;
        QTest::newRow("folder with a backslash") << "dir"
                                                 << "a\\b"
                                                 << "ab"
                                                 << "ab" << NameHint;
        QTest::newRow("uid 12g4") << "uid"
                                  << "12g4"
                                  << "124"
                                  << "124" << HexHint;
        // The box keeps the case the user typed; only the shared value is turned to upper case.
        QTest::newRow("uid ab stays lower case") << "uid"
                                                 << "ab"
                                                 << "ab"
                                                 << "AB" << QString();
        // Only the x is refused. The zero before it stays, because "01f" has three digits and
        // nothing has to give way.
        QTest::newRow("uid with 0x") << "uid"
                                     << "0x1f"
                                     << "01f"
                                     << "01F" << HexHint;
        QTest::newRow("one allowed character") << "name"
                                               << "a"
                                               << "a"
                                               << "a" << QString();
        QTest::newRow("one allowed folder character") << "dir"
                                                      << "x"
                                                      << "x"
                                                      << "x" << QString();
        QTest::newRow("one hex digit") << "uid"
                                       << "f"
                                       << "f"
                                       << "F" << QString();
        QTest::newRow("one refused character") << "name"
                                               << "$"
                                               << ""
                                               << "" << NameHint;
        QTest::newRow("one refused hex character") << "uid"
                                                   << "g"
                                                   << ""
                                                   << "" << HexHint;
        QTest::newRow("eight digits") << "uid"
                                      << "101f7bf1"
                                      << "101f7bf1"
                                      << "101F7BF1" << QString();
        // The ninth digit is refused and the first eight stay as they were typed.
        QTest::newRow("nine digits typed") << "uid"
                                           << "101F7BF12"
                                           << "101F7BF1"
                                           << "101F7BF1" << LengthHint;
        QTest::newRow("ten digits pasted") << "uid"
                                           << "ABCDEF0123"
                                           << "ABCDEF01"
                                           << "ABCDEF01" << LengthHint;
        // A leading zero is no digit of the UID's value: the last digit stays.
        QTest::newRow("eight digits after 0x") << "uid"
                                               << "0x101f7bf1"
                                               << "101f7bf1"
                                               << "101F7BF1" << HexHint;
        // After eight keys the box holds "0101F7BF". The last 1 would make nine digits, so the
        // leading zero gives way and "101F7BF1" remains. No typed digit of the value is lost,
        // hence no hint. The row above ends the same way, but its x has already raised the hex
        // hint.
        QTest::newRow("eight digits after a zero") << "uid"
                                                   << "0101F7BF1"
                                                   << "101F7BF1"
                                                   << "101F7BF1" << QString();
        // Upper-casing by Unicode would turn the ligature into "FF" and let it through.
        QTest::newRow("ligature ff") << "uid" << QString::fromUtf8("12ﬀ") << "12"
                                     << "12" << HexHint;
        QTest::newRow("full-width A") << "uid" << QString::fromUtf8("1Ａ") << "1"
                                      << "1" << HexHint;
        // Full Unicode upper-casing would turn the sharp s into "SS", and neither letter is a hex
        // digit. The box is expected to show "A" here, although the fully allowed "ab" above stays
        // in lower case.
        QTest::newRow("sharp s") << "uid" << QString::fromUtf8("aß") << "A"
                                 << "A" << HexHint;
    }
    void typedTextIsFiltered() {
        QFETCH(QString, which);
        QFETCH(QString, typed);
        QFETCH(QString, boxText);
        QFETCH(QString, sharedValue);
        QFETCH(QString, hint);
        DetailsPage f;
        QVERIFY(f.page);
        QLineEdit* box = f.box(which);
        box->clear();
        // Emptying the UID box leaves ProgUID at its last value, here the default FFFFFF. Without
        // this line the row that types only "g" would find FFFFFF where it expects an empty value.
        // Folder and caption start out empty and need no such step.
        if (which == QLatin1String("uid"))
            f.wizard->ProgUID.clear();
        // QTest types ASCII only; other text arrives as a paste would.
        bool ascii = true;
        for (QChar c : typed)
            ascii = ascii && c.unicode() < 128;
        // Typed keys reach the filter one at a time, while insert() hands it the whole text in a
        // single change. The rows cover both ways in.
        if (ascii)
            QTest::keyClicks(box, typed);
        else
            box->insert(typed);
        QCOMPARE(box->text(), boxText);
        QCOMPARE(f.shared(which), sharedValue);
        QCOMPARE(f.page->PanHinweis->isVisible(), !hint.isEmpty());
        if (!hint.isEmpty()) {
            QCOMPARE(f.page->LbHinweis->text(), hint);
            QVERIFY(f.page->TiHinweis->isActive());
            QCOMPARE(f.page->TiHinweis->interval(), 2500);
            // The timer's handler is called directly, so the test need not wait the 2500 ms. It
            // must hide the panel and also stop the timer.
            f.page->TiHinweisTimer();
            QVERIFY(!f.page->PanHinweis->isVisible());
            QVERIFY(!f.page->TiHinweis->isActive());
        }
    }

    // A digit beyond the eighth is refused where it was typed: the box keeps the user's digits,
    // its caret and its selection. Only a paste over the whole box is cut, to its first eight.
    void fullUidKeepsItsDigits_data() {
        // Every row starts from a box holding "12345678". With a length of 0 this is the caret's
        // position, otherwise the first selected character. Just one of "typed" and "pasted" is
        // filled in each row.
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength"); // 0: only the caret stands at the start
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("hint");
        QTest::newRow("digit in front")
            << 0 << 0 << "9" << QString() << "12345678" << 0 << LengthHint;
        QTest::newRow("digit in the middle")
            << 4 << 0 << "9" << QString() << "12345678" << 4 << LengthHint;
        QTest::newRow("digit at the end")
            << 8 << 0 << "9" << QString() << "12345678" << 8 << LengthHint;
        // A zero at the front gives way only when a further digit follows behind it. Typed in
        // front of eight digits, it is itself the one too many and is refused.
        QTest::newRow("zero in front")
            << 0 << 0 << "0" << QString() << "12345678" << 0 << LengthHint;
        // The 9 replaces the selected 3, so the length stays at eight and the edit is allowed. The
        // caret ends behind the new digit, at 3.
        QTest::newRow("digit over a selected digit")
            << 2 << 1 << "9" << QString() << "12945678" << 3 << QString();
        QTest::newRow("paste into a full box") << 3 << 0 << QString() << "AB"
                                               << "12345678" << 3 << LengthHint;
        // Even without the x this would be too long, so the whole paste is refused and the length
        // hint is expected instead of the hex hint.
        QTest::newRow("paste of 0x and digits into a full box") << 3 << 0 << QString() << "0xAB"
                                                                << "12345678" << 3 << LengthHint;
        // Replacing "34" by "ABC" would give nine digits. The paste is refused as a whole, not
        // shortened to "AB", and the caret stays at 4, the end of the selection.
        QTest::newRow("paste too long over a part") << 2 << 2 << QString() << "ABC"
                                                    << "12345678" << 4 << LengthHint;
        QTest::newRow("paste that fits over a part") << 2 << 2 << QString() << "AB"
                                                     << "12AB5678" << 4 << QString();
        // The x is dropped, which raises the hex hint, and the leading zero then gives way. That
        // leaves exactly eight digits, so nothing is cut and no length hint appears.
        QTest::newRow("paste of 0x and eight digits over all")
            << 0 << 8 << QString() << "0x101F7BF1"
            << "101F7BF1" << 8 << HexHint;
        QTest::newRow("paste of ten digits over all") << 0 << 8 << QString() << "ABCDEF0123"
                                                      << "ABCDEF01" << 8 << LengthHint;
    }
    void fullUidKeepsItsDigits() {
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, boxText);
        QFETCH(int, cursor);
        QFETCH(QString, hint);
        DetailsPage f;
        QVERIFY(f.page);
        QLineEdit* box = f.page->EdUIN;
        box->setText("12345678");
        box->setFocus();
        // setSelection() also moves the caret to the end of the selection, at start plus length. A
        // refused edit must leave it there: 2 + 2 = 4 in the row with the paste that is too long.
        if (selectionLength > 0)
            box->setSelection(selectionStart, selectionLength);
        else
            box->setCursorPosition(selectionStart);
        if (!typed.isEmpty())
            QTest::keyClicks(box, typed);
        else
            box->insert(pasted); // as a paste does
        QCOMPARE(box->text(), boxText);
        QCOMPARE(box->cursorPosition(), cursor);
        // After a refused edit the shared value must still match the box, so the refused digit
        // must not have reached ProgUID either.
        QCOMPARE(f.wizard->ProgUID, boxText.toUpper());
        QCOMPARE(f.page->PanHinweis->isVisible(), !hint.isEmpty());
        if (!hint.isEmpty())
            QCOMPARE(f.page->LbHinweis->text(), hint);
        // A refused edit leaves the selection as it was, so that typing on replaces it.
        if (boxText == QLatin1String("12345678") && selectionLength > 0)
            QCOMPARE(box->selectedText(), QString("12345678").mid(selectionStart, selectionLength));
    }

    // A click empties the box only when it holds exactly the default FFFFFF. One F fewer or
    // lower-case letters count as the user's own text and stay.
    void clickIntoUid_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("the default") << "FFFFFF"
                                     << "";
        QTest::newRow("another text") << "FFFFF"
                                      << "FFFFF";
        QTest::newRow("the default in lower case") << "ffffff"
                                                   << "ffffff";
    }
    void clickIntoUid() {
        QFETCH(QString, text);
        QFETCH(QString, after);
        DetailsPage f;
        QVERIFY(f.page);
        f.page->EdUIN->setText(text);
        // With folder and caption filled, the state of Next depends on the UID box alone. It must
        // go off when the click empties that box.
        f.page->EdDir->setText("d");
        f.page->EdName->setText("n");
        QTest::mouseClick(f.page->EdUIN, Qt::LeftButton);
        QCOMPARE(f.page->EdUIN->text(), after);
        QCOMPARE(f.wizard->BtVor->isEnabled(), !after.isEmpty());
    }

    void nextNeedsAllThreeBoxes() {
        DetailsPage f;
        QVERIFY(f.page);
        f.page->EdDir->setText("zapp");
        QVERIFY(!f.wizard->BtVor->isEnabled());
        f.page->EdName->setText("Zapp");
        QVERIFY2(f.wizard->BtVor->isEnabled(), "FFFFFF, a folder and a caption enable Next");
        f.page->EdUIN->clear();
        QVERIFY(!f.wizard->BtVor->isEnabled());
        // Emptying a box turns Next off but does not write the empty text to the wizard, which
        // keeps the last value. The same is checked for the caption below.
        QCOMPARE(f.wizard->ProgUID, QStringLiteral("FFFFFF"));
        f.page->EdUIN->setText("1234");
        QVERIFY(f.wizard->BtVor->isEnabled());
        f.page->EdName->clear();
        QVERIFY(!f.wizard->BtVor->isEnabled());
        QCOMPARE(f.wizard->ProgCaption, QStringLiteral("Zapp"));
        QCOMPARE(f.wizard->ProgUID, QStringLiteral("1234"));
    }

    void selectingARowFillsTheBoxes() {
        DetailsPage f;
        QVERIFY(f.page);
        // Picking a row fills all three boxes and the wizard's values, and the UID arrives without
        // the 0x of its table cell.
        f.page->ListView->selectRow(f.rowOf("Prince-SOT"));
        QCOMPARE(f.page->EdName->text(), QStringLiteral("Prince-SOT"));
        QCOMPARE(f.page->EdDir->text(), QStringLiteral("pop2"));
        QCOMPARE(f.page->EdUIN->text(), QStringLiteral("101FE1C8"));
        QCOMPARE(f.wizard->ProgCaption, QStringLiteral("Prince-SOT"));
        QCOMPARE(f.wizard->ProgDir, QStringLiteral("pop2"));
        QCOMPARE(f.wizard->ProgUID, QStringLiteral("101FE1C8"));
        QVERIFY(f.wizard->BtVor->isEnabled());
        f.page->ListView->selectRow(f.rowOf("Torch"));
        QCOMPARE(f.wizard->ProgUID, QStringLiteral("78F172C"));
    }

    void rowValuesPassTheFilters_data() {
        // One line of extrauids.txt, which becomes the only row beyond the built-in ones. The
        // other columns are the wizard's values after that row is picked.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<bool>("next");
        QTest::newRow("folder climbing up") << QByteArray("Evil|../x|0x12ab") << "Evil"
                                            << "x"
                                            << "12AB" << true;
        QTest::newRow("lower-case uid") << QByteArray("Low|low|0xabc") << "Low"
                                        << "low"
                                        << "ABC" << true;
        // A line without bars goes whole into the UID cell. Name and folder are therefore empty,
        // and the UID filter leaves nothing of "  ;x", so Next stays off.
        QTest::newRow("empty name and folder") << QByteArray("  ;x") << ""
                                               << ""
                                               << "" << false;
        // A row replaces the whole box: its UID keeps its first eight digits.
        QTest::newRow("uid of ten digits") << QByteArray("Long|long|0x123456789A") << "Long"
                                           << "long"
                                           << "12345678" << true;
        QTest::newRow("no uid") << QByteArray("NoUid|nouid|") << "NoUid"
                                << "nouid"
                                << "" << false;
    }
    void rowValuesPassTheFilters() {
        QFETCH(QByteArray, line);
        QFETCH(QString, name);
        QFETCH(QString, dir);
        QFETCH(QString, uid);
        QFETCH(bool, next);
        DetailsPage f(&line);
        QVERIFY(f.page);
        // Nine built-in rows and the one from the file. This check also guards the search below,
        // which would run past the end of the list if no row had been added.
        QCOMPARE(f.page->ListView->rowCount(), 10);
        int row = 0;
        while (BuiltInRows.contains(f.rows().at(row)))
            ++row;
        f.page->ListView->selectRow(row);
        QCOMPARE(f.wizard->ProgCaption, name);
        QCOMPARE(f.wizard->ProgDir, dir);
        // Picking a row stores an empty UID too: the row "no uid" expects an empty ProgUID here,
        // while emptying the box by hand would keep FFFFFF.
        QCOMPARE(f.wizard->ProgUID, uid);
        QCOMPARE(f.wizard->BtVor->isEnabled(), next);
    }

    void extraUids_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("added"); // rows beyond the built-in ones, in list order
        QTest::addColumn<int>("errors");
        QTest::newRow("one entry")
            << QByteArray("Zapp|zapp|0x101F7ED8\r\n") << QStringList{"Zapp|zapp|0x101F7ED8"} << 0;
        QTest::newRow("comment") << QByteArray(";Zapp|zapp|0x101F7ED8\r\n") << QStringList{} << 0;
        // Only a semicolon at the very start of a line makes it a comment. With blanks before it
        // the line counts as an entry, and as it has no bar it goes whole into the UID cell.
        QTest::newRow("blanks before the semicolon")
            << QByteArray("  ;x") << QStringList{"||  ;x"} << 0;
        QTest::newRow("no bar") << QByteArray("NoBar\n") << QStringList{"||NoBar"} << 0;
        // With a single bar the text before it is the name and the rest the UID; the folder stays
        // empty.
        QTest::newRow("one bar") << QByteArray("One|0x12") << QStringList{"One||0x12"} << 0;
        // Only the first two bars divide the fields, so a third one stays part of the UID cell.
        QTest::newRow("further bars")
            << QByteArray("Bar|b|0x1|c") << QStringList{"Bar|b|0x1|c"} << 0;
        // A line of nothing but blanks and tabs is skipped like an empty one, without a message.
        QTest::newRow("blank lines") << QByteArray("\r\n \t \r\n\n") << QStringList{} << 0;
        // A lone CR ends a line as well. The file has Yak before Xen, and the expected order is
        // that of the sorted list.
        QTest::newRow("CR only") << QByteArray("Yak|y|0x1\rXen|x|0x2\r")
                                 << QStringList{"Xen|x|0x2", "Yak|y|0x1"} << 0;
        QTest::newRow("LF only, no end")
            << QByteArray("Yak|y|0x1\nXen|x|0x2") << QStringList{"Xen|x|0x2", "Yak|y|0x1"} << 0;
        QTest::newRow("a name twice")
            << QByteArray("Torch|torch2|0x1") << QStringList{"Torch|torch2|0x1"} << 0;
        QTest::newRow("fields not trimmed")
            << QByteArray("Zed | z |0x1 ") << QStringList{"Zed | z |0x1 "} << 0;
        // The byte FC must be read as Latin-1 and give an ü. Taken alone it is not valid UTF-8, so
        // decoding the file as UTF-8 would lose the letter.
        QTest::newRow("8-bit text") << QByteArray("Z\xfcrich|z|0x1")
                                    << QStringList{QString::fromLatin1("Z\xfcrich|z|0x1")} << 0;
        // The size is given explicitly so that the zero byte is included. The line holding it
        // costs one message and is left out, while the lines before and after it are still read.
        QTest::newRow("a damaged line among good ones")
            << QByteArray::fromRawData(Damaged, sizeof(Damaged) - 1)
            << QStringList{"Xen|x|0x3", "Yak|y|0x1"} << 1;
    }
    void extraUids() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, added);
        QFETCH(int, errors);
        DetailsPage f(&file);
        QVERIFY(f.page);
        QCOMPARE(f.seam.messages.size(), errors);
        if (errors)
            QCOMPARE(f.seam.messages.first(), FileError);
        // Built-in rows keep their order; the new ones take their sorted places.
        QStringList rows = f.rows();
        // Collects the rows that are not built in, in list order. A row that equals a built-in one
        // in all three fields would be missed here, which is why the second Torch has another
        // folder and UID.
        QStringList others;
        for (const QString& r : rows)
            if (!BuiltInRows.contains(r))
                others << r;
        QCOMPARE(others, added);
        // Only the names are compared, as the list is sorted by them. Equal names are allowed,
        // since "Torch" may stand there twice.
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY2(QString::localeAwareCompare(rows[i - 1].section('|', 0, 0),
                                                 rows[i].section('|', 0, 0)) <= 0,
                     qPrintable(rows[i - 1] + " before " + rows[i]));
        QVERIFY(f.page->MemWork.isEmpty());
    }

    void zappTakesItsSortedPlace() {
        const QByteArray file("Zapp|zapp|0x101F7ED8\r\nBeta|beta|0x1\r\n");
        DetailsPage f(&file);
        QVERIFY(f.page);
        QStringList expected = BuiltInRows;
        // The file has Zapp before Beta. In the list Beta goes to index 1, between AppMan and
        // CamPro, and Zapp goes behind Torch to the end.
        expected.insert(1, "Beta|beta|0x1");
        expected << "Zapp|zapp|0x101F7ED8";
        QCOMPARE(f.rows(), expected);
    }

    // The package's folder belongs to the system: a user's own list joins the program's.
    void usersOwnListJoinsTheProgramsList_data() {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("both") << QByteArray("Zapp|zapp|0x1\n") << QByteArray("Beta|beta|0x2\r\n")
                              << QStringList{"Beta|beta|0x2", "Zapp|zapp|0x1"};
        QTest::newRow("the user's alone")
            << QByteArray() << QByteArray(";mine\nXen|x|0x3") << QStringList{"Xen|x|0x3"};
        // Equal rows from the two lists are not merged; both are shown.
        QTest::newRow("the same row in both")
            << QByteArray("Zapp|zapp|0x1") << QByteArray("Zapp|zapp|0x1")
            << QStringList{"Zapp|zapp|0x1", "Zapp|zapp|0x1"};
    }
    void usersOwnListJoinsTheProgramsList() {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, user);
        QFETCH(QStringList, added);
        // An empty program list is passed as a null pointer, so in that row the program's folder
        // has no extrauids.txt at all.
        DetailsPage f(program.isEmpty() ? nullptr : &program, &user);
        QVERIFY(f.page);
        QVERIFY2(f.seam.messages.isEmpty(), qPrintable(f.seam.messages.join('\n')));
        QStringList others;
        for (const QString& r : f.rows())
            if (!BuiltInRows.contains(r))
                others << r;
        QCOMPARE(others, added);
    }

    // A list that is no regular file or far too large is refused before it is read, at once,
    // with the file and the reason; the other list and the built-in rows still stand.
    void oddListsAreRefusedWithTheirReason_data() {
        oddfiles::addRows({oddfiles::Kind::Script}, {QStringLiteral("C"), QStringLiteral("de")});
    }
    void oddListsAreRefusedWithTheirReason() {
        const auto [kind, row, language] = oddfiles::current();
        // Loaded before the wizard is built, so that its texts and the messages from reading the
        // lists are produced under this language.
        LoadRowLanguage(language);
        // The expected texts are the German ones for both languages. A problem without an entry
        // would give an empty reason, and the comparison of the messages would then fail.
        const QMap<common::Problem, QString> reasons = {
            {common::Problem::Folder, QStringLiteral("An ihrer Stelle steht ein Ordner.")},
            {common::Problem::NotRegular, QStringLiteral("Das ist keine gewöhnliche Datei.")},
            {common::Problem::TooLarge, QStringLiteral("Die Datei ist zu groß.")}};
        // The odd file stands first in the program's folder and then in the user's. A good list
        // lies in the other place each time, to show that one refused list does not stop the
        // other.
        for (const bool users : {false, true}) {
            QString path;
            // Runs inside the DetailsPage constructor, because the program's folder gets its name
            // only there. It sets the outer path, which the message check and the clean-up need
            // later. The folder is created here since the user's may not exist yet.
            const auto oddList = [&](const QString& programDir) {
                path = users ? userExtraUids() : programDir + QStringLiteral("/extrauids.txt");
                QDir().mkpath(QFileInfo(path).absolutePath());
                oddfiles::make(row, path);
            };
            const QByteArray good("Good|good|0x4\n");
            // Started before the page is built, so the time measured includes the reading of both
            // lists.
            const oddfiles::Clock clock;
            DetailsPage f(users ? &good : nullptr, users ? nullptr : &good, oddList);
            QVERIFY(f.page);
            QVERIFY2(clock.tooSlowFor(row).isEmpty(), qPrintable(clock.tooSlowFor(row)));
            QCOMPARE(f.seam.messages,
                     QStringList{QStringLiteral("Die Datei %1 konnte nicht gelesen werden: %2")
                                     .arg(QDir::toNativeSeparators(path), reasons[row.problem])});
            QCOMPARE(f.page->ListView->rowCount(), BuiltInRows.size() + 1);
            const QString english = EnglishLeft(language, f.seam.messages, *f.wizard, {path});
            QVERIFY2(english.isEmpty(), qPrintable(english));
            // Removes whatever make() put there. The destructor's QFile::remove() cannot delete a
            // folder, and one left in the user's place would disturb the tests that follow.
            oddfiles::unmake(path);
        }
    }

    void missingFileKeepsTheBuiltInRows() {
        DetailsPage f;
        QVERIFY(f.page);
        // Having no list is the normal case and must not raise a message, unlike a list that is
        // there but cannot be read.
        QVERIFY(f.seam.messages.isEmpty());
        QCOMPARE(f.rows(), BuiltInRows);
    }

    // Tab goes EdUIN, EdDir, the list, EdName; passing through the list picks no row, so what
    // was typed stays.
    void tabWalkLeavesTypedValuesIntact() {
        DetailsPage f;
        QVERIFY(f.page);
        // QApplication::focusWidget() gives a widget only while one of the program's windows is
        // active. The keys are sent to whatever it returns, so the test follows the real focus
        // from box to box.
        QVERIFY(QTest::qWaitForWindowActive(f.wizard.get()));
        QCOMPARE(QApplication::focusWidget(), f.page->EdUIN);
        QTest::keyClicks(QApplication::focusWidget(), "12ab"); // replaces the selected default
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.page->EdDir);
        QTest::keyClicks(QApplication::focusWidget(), "zapp");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.page->ListView);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.page->EdName);
        QTest::keyClicks(QApplication::focusWidget(), "Zapp");
        // Round again: through the boxes, whose text Tab selects, and through the list.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(f.page->EdUIN->text(), QStringLiteral("12ab"));
        QCOMPARE(f.page->EdDir->text(), QStringLiteral("zapp"));
        QCOMPARE(f.page->EdName->text(), QStringLiteral("Zapp"));
        QCOMPARE(f.wizard->ProgUID, QStringLiteral("12AB"));
        // The list gained the focus several times on the way round. Had that picked a row, its
        // values would have replaced the typed ones.
        QVERIFY(f.page->ListView->selectionModel()->selectedRows().isEmpty());

        // In the list, the arrow keys pick a row.
        f.page->ListView->setFocus(Qt::TabFocusReason);
        // Home and then Down end on the second row, CamPro, and moving there fills the boxes as a
        // click would.
        QTest::keyClick(f.page->ListView, Qt::Key_Home);
        QTest::keyClick(f.page->ListView, Qt::Key_Down);
        QCOMPARE(f.page->EdName->text(), QStringLiteral("CamPro"));
        QCOMPARE(f.page->EdDir->text(), QStringLiteral("Camcoder"));
        QCOMPARE(f.wizard->ProgUID, QStringLiteral("101F7B5A"));
    }

    void columnsShareTheListsWidth() {
        const QByteArray extra = "Averyveryverylongapplicationname|folder|0x1\n";
        DetailsPage f(&extra);
        QVERIFY(f.page);
        QTableWidget* list = f.page->ListView;
        QHeaderView* header = list->horizontalHeader();
        // The three columns together fill the visible width exactly, even with a very long name,
        // so no horizontal scroll bar is needed. The width of the longest text must not set a
        // column's size.
        QCOMPARE(header->length(), list->viewport()->width());
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        for (int c = 0; c < 3; ++c)
            QVERIFY(qAbs(header->sectionSize(c) - list->viewport()->width() / 3) <= 1);
        // The long name is cut and shown whole as a tool tip; a short one has none.
        const int row = f.rowOf("Averyveryverylongapplicationname");
        // visualRect() gives a place outside the viewport for a row that is scrolled away, and the
        // help event would then miss the cell.
        list->scrollTo(list->model()->index(row, 0));
        // Sends the event that hovering would cause straight to the viewport and returns the tool
        // tip shown, or an empty text for none. hideText() may take effect only after a delay, so
        // the helper waits for the old tip to go. If it stays, a marker text is returned that
        // matches no expected value, so an old tip is not taken for a new one.
        auto toolTipAt = [&](int r, int c) {
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                return QStringLiteral("(an earlier tool tip stays)");
            const QPoint at = list->visualRect(list->model()->index(r, c)).center();
            QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(list->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(toolTipAt(row, 0), QStringLiteral("Averyveryverylongapplicationname"));
        QCOMPARE(toolTipAt(row, 1), QString());
    }

    void uidBoxShowsEightWideDigits() {
        DetailsPage f;
        QVERIFY(f.page);
        QLineEdit* box = f.page->EdUIN;
        box->setText("DDDDDDDD");
        f.page->EdDir->setFocus(); // no caret drawn
        // A text wider than the box scrolls when the caret goes to its end.
        box->setCursorPosition(0);
        // Compares pictures of the box with the caret at the start and at the end. If the eight
        // digits did not fit, the text would have scrolled and the two pictures would differ.
        const QImage fromStart = box->grab().toImage();
        box->setCursorPosition(8);
        QCOMPARE(box->grab().toImage(), fromStart);
        // Also makes sure that the box itself ends inside its parent, as a box wide enough for the
        // digits could still be cut off at the edge.
        QVERIFY(box->geometry().right() < box->parentWidget()->width());
    }

    void comingBackShowsTheValues() {
        DetailsPage f;
        QVERIFY(f.page);
        f.page->EdUIN->setText("101F7ED8");
        f.page->EdDir->setText("zapp");
        f.page->EdName->setText("Zapp");
        f.wizard->BtVorClick();
        QCOMPARE(f.wizard->CurrentPage, 3);
        // Leaving the page destroys it and the entry in Pages becomes null. From here on f.page
        // points to a deleted object, so the new page must be fetched from the wizard again.
        QVERIFY(!f.wizard->Pages[2]);
        f.wizard->BtZurClick();
        auto* page = qobject_cast<TPageNew*>(f.wizard->Pages[2].data());
        QVERIFY(page);
        // The boxes belong to a new page, so these texts can only come from the values the wizard
        // kept. Filling them must also turn Next on again.
        QCOMPARE(page->EdUIN->text(), QStringLiteral("101F7ED8"));
        QCOMPARE(page->EdDir->text(), QStringLiteral("zapp"));
        QCOMPARE(page->EdName->text(), QStringLiteral("Zapp"));
        QVERIFY(f.wizard->BtVor->isEnabled());
        QCOMPARE(f.wizard->ProgCaption, QStringLiteral("Zapp"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source file, so the generated .moc has to be included below it.
QTEST_MAIN(TestPage2)
#include "tst_page2.moc"
