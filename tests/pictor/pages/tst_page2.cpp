// The program details page: the character filters, Next, the known applications and
// extrauids.txt.

#include "../ScriptedSeam.h"
#include "frame/Wizard.h"
#include "pages/Page_2_New.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString NameHint = QStringLiteral("Nur die Zeichen A-Z, a-z, 0-9, - und _ sind erlaubt.");
const QString HexHint = QStringLiteral("Nur die Zeichen A-F, a-f und 0-9 sind erlaubt.");
const char Damaged[] = "Yak|y|0x1\nBad|b\0ad|0x2\nXen|x|0x3\n";
const QString FileError = QStringLiteral("Fehlerhafte extrauids.txt Datei.");

const QStringList BuiltInRows = {"AppMan|AppMan|0x101F7ED8",
                                 "CamPro|Camcoder|0x101F7B5A",
                                 "FExplorer|FExplorer|0x101F7BF1",
                                 "Mosquitos|Mosquitos|0x692B3FD7",
                                 "Nokia_Game|Nokia_Game|0x101FACFA",
                                 "PhotoFusion|PhotoFusion|0x101FB968",
                                 "PhotoSMS|PhotoSMS|0x101F8BD6",
                                 "Prince-SOT|pop2|0x101FE1C8",
                                 "Torch|Torch|0x78F172C"};

// A shown wizard on page 2; extrauids.txt is written beside the program first when given.
struct DetailsPage {
    ScriptedSeam seam;
    QTemporaryDir programDir;
    QTemporaryDir workParent;
    std::unique_ptr<TWizardMain> wizard;
    TPageNew* page = nullptr;

    explicit DetailsPage(const QByteArray* extraUids = nullptr) {
        QStandardPaths::setTestModeEnabled(true);
        for (const char* tool : {"mbm.dll", "aif.dll", "sis.dll"})
            QFile(programDir.filePath(QLatin1String(tool))).open(QIODevice::WriteOnly);
        if (extraUids) {
            QFile f(programDir.filePath("extrauids.txt"));
            if (f.open(QIODevice::WriteOnly))
                f.write(*extraUids);
        }
        wizard = std::make_unique<TWizardMain>(
            TWizardMain::Places{programDir.path(), workParent.filePath("Pictor_Temp")});
        WizardMain = wizard.get();
        if (!wizard->FormCreate())
            return;
        wizard->show();
        wizard->ShowPage(2);
        page = qobject_cast<TPageNew*>(wizard->Pages[2].data());
    }
    ~DetailsPage() {
        wizard.reset();
        WizardMain = nullptr;
    }
    QLineEdit* box(const QString& which) const {
        return which == QLatin1String("uid")   ? page->EdUIN
               : which == QLatin1String("dir") ? page->EdDir
                                               : page->EdName;
    }
    QString shared(const QString& which) const {
        return which == QLatin1String("uid")   ? wizard->ProgUID
               : which == QLatin1String("dir") ? wizard->ProgDir
                                               : wizard->ProgCaption;
    }
    QStringList rows() const {
        QStringList list;
        for (int r = 0; r < page->ListView->rowCount(); ++r)
            list << page->ListView->item(r, 0)->text() + '|' + page->ListView->item(r, 1)->text() +
                        '|' + page->ListView->item(r, 2)->text();
        return list;
    }
    int rowOf(const QString& name) const {
        for (int r = 0; r < page->ListView->rowCount(); ++r)
            if (page->ListView->item(r, 0)->text() == name)
                return r;
        return -1;
    }
};

} // namespace

class TestPage2 : public QObject {
    Q_OBJECT
private slots:
    void firstShow() {
        DetailsPage f;
        QVERIFY(f.page);
        QCOMPARE(f.page->EdUIN->text(), QStringLiteral("FFFFFF"));
        QCOMPARE(f.wizard->ProgUID, QStringLiteral("FFFFFF"));
        QVERIFY(f.wizard->ProgDir.isEmpty() && f.wizard->ProgCaption.isEmpty());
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
        QTest::newRow("uid ab stays lower case") << "uid"
                                                 << "ab"
                                                 << "ab"
                                                 << "AB" << QString();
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
        if (which == QLatin1String("uid"))
            f.wizard->ProgUID.clear();
        // QTest types ASCII only; other text arrives as a paste would.
        bool ascii = true;
        for (QChar c : typed)
            ascii = ascii && c.unicode() < 128;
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
            f.page->TiHinweisTimer();
            QVERIFY(!f.page->PanHinweis->isVisible());
            QVERIFY(!f.page->TiHinweis->isActive());
        }
    }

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
        QTest::newRow("empty name and folder") << QByteArray("  ;x") << ""
                                               << ""
                                               << "" << false;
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
        QCOMPARE(f.page->ListView->rowCount(), 10);
        int row = 0;
        while (BuiltInRows.contains(f.rows().at(row)))
            ++row;
        f.page->ListView->selectRow(row);
        QCOMPARE(f.wizard->ProgCaption, name);
        QCOMPARE(f.wizard->ProgDir, dir);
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
        QTest::newRow("blanks before the semicolon")
            << QByteArray("  ;x") << QStringList{"||  ;x"} << 0;
        QTest::newRow("no bar") << QByteArray("NoBar\n") << QStringList{"||NoBar"} << 0;
        QTest::newRow("one bar") << QByteArray("One|0x12") << QStringList{"One||0x12"} << 0;
        QTest::newRow("further bars")
            << QByteArray("Bar|b|0x1|c") << QStringList{"Bar|b|0x1|c"} << 0;
        QTest::newRow("blank lines") << QByteArray("\r\n \t \r\n\n") << QStringList{} << 0;
        QTest::newRow("CR only") << QByteArray("Yak|y|0x1\rXen|x|0x2\r")
                                 << QStringList{"Xen|x|0x2", "Yak|y|0x1"} << 0;
        QTest::newRow("LF only, no end")
            << QByteArray("Yak|y|0x1\nXen|x|0x2") << QStringList{"Xen|x|0x2", "Yak|y|0x1"} << 0;
        QTest::newRow("a name twice")
            << QByteArray("Torch|torch2|0x1") << QStringList{"Torch|torch2|0x1"} << 0;
        QTest::newRow("fields not trimmed")
            << QByteArray("Zed | z |0x1 ") << QStringList{"Zed | z |0x1 "} << 0;
        QTest::newRow("8-bit text") << QByteArray("Z\xfcrich|z|0x1")
                                    << QStringList{QString::fromLatin1("Z\xfcrich|z|0x1")} << 0;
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
        QStringList others;
        for (const QString& r : rows)
            if (!BuiltInRows.contains(r))
                others << r;
        QCOMPARE(others, added);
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
        expected.insert(1, "Beta|beta|0x1");
        expected << "Zapp|zapp|0x101F7ED8";
        QCOMPARE(f.rows(), expected);
    }

    void missingFileKeepsTheBuiltInRows() {
        DetailsPage f;
        QVERIFY(f.page);
        QVERIFY(f.seam.messages.isEmpty());
        QCOMPARE(f.rows(), BuiltInRows);
    }

    void comingBackShowsTheValues() {
        DetailsPage f;
        QVERIFY(f.page);
        f.page->EdUIN->setText("101F7ED8");
        f.page->EdDir->setText("zapp");
        f.page->EdName->setText("Zapp");
        f.wizard->BtVorClick();
        QCOMPARE(f.wizard->CurrentPage, 3);
        QVERIFY(!f.wizard->Pages[2]);
        f.wizard->BtZurClick();
        auto* page = qobject_cast<TPageNew*>(f.wizard->Pages[2].data());
        QVERIFY(page);
        QCOMPARE(page->EdUIN->text(), QStringLiteral("101F7ED8"));
        QCOMPARE(page->EdDir->text(), QStringLiteral("zapp"));
        QCOMPARE(page->EdName->text(), QStringLiteral("Zapp"));
        QVERIFY(f.wizard->BtVor->isEnabled());
        QCOMPARE(f.wizard->ProgCaption, QStringLiteral("Zapp"));
    }
};

QTEST_MAIN(TestPage2)
#include "tst_page2.moc"
