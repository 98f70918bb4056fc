/*
 * Drives the AIF editor's main window through its widgets and checks the texts it shows, the
 * dialogs it asks for and the bytes it leaves on disk. Scripted dialogs stand in for the user: a
 * test queues the answers, clicks, then compares what was recorded. The tests share one temporary
 * folder for their files, while the icons of an opened AIF file go to an extraction file whose
 * path the window shows. Some tests use the real dialog class instead, with shell scripts as the
 * desktop's programs, and one forks a process that holds the extraction file's lock.
 */
#include "FullDisk.h"
#include "OddFiles.h"
#include "PrintsWithoutDisplay.h"
#include "Untranslated.h"
#include "aif.h"
#include "aiffixtures.h"
#include "aifreader.h"
#include "aifwriter.h"
#include "fadd.h"
#include "fmain.h"
#include "mbm.h"
#include "safefile.h"
#include "scripteddialogs.h"
#include "translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <QLockFile>

#include <cerrno>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace fixture;

// The widgets the tests use most: ToolButton1 opens and ToolButton2 saves; ToolButton7 adds a
// caption, 8 edits it, 9 deletes it, 10 moves it up and 11 moves it down. SpeedButton2 chooses an
// icons file and SpeedButton1 shows it. Edit1 holds the icons file's path, Edit2 the AIF ID, Edit3
// the App ID and Edit4 the MIME text.
class TestVellumWindow : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so files stay from one test and one data row to the next.
    // Tests use names of their own, or remove a leftover where its absence matters.
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Replaces the whole file. A QVERIFY that fails in here marks the test as failed but returns
    // from this helper alone, so the calling test goes on.
    static void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // A file that is missing or cannot be read gives the same empty array as an empty file. Tests
    // that must tell these apart ask QFile::exists.
    static QByteArray readFile(const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // An English and German file as this editor's writer makes it.
    static QByteArray writerAif() {
        vellum::AifWriteInput in;
        in.uid2Text = QStringLiteral("383A0010");
        in.uid3Text = QStringLiteral("CDAB0010");
        in.captions = {{QStringLiteral("Clock"), 1}, {QStringLiteral("Uhr"), 3}};
        in.mime = QStringLiteral("text/plain");
        in.iconsFile = twoIconMbm().bytes;
        // The result is used without asking whether the writer refused, so the values above have
        // to stay ones that it accepts.
        return *vellum::writeAif(in);
    }

    static QStringList entries(const TFormMain& w) {
        QStringList list;
        for (int i = 0; i < w.ListBox1->count(); ++i)
            list.append(w.ListBox1->item(i)->text());
        return list;
    }

    // The editor's texts for an odd-file row's language: German for "de", else none.
    static void installLanguage(const QString& language) {
        // The C locale leaves the texts in English, the language the other tests compare with.
        translations::install(QStringLiteral("vellum"), language == QLatin1String("de")
                                                            ? QLocale(QLocale::German)
                                                            : QLocale::c());
    }

    // In German, English in a message or anywhere in the window; empty when there is none.
    static QString englishLeft(const QString& language, const QStringList& messages,
                               const TFormMain& w, const QString& file) {
        if (language != QLatin1String("de"))
            return {};
        // The two paths appear in messages and in the window and may hold English words
        // themselves, so they are left out of the search.
        const QStringList names = {file, QDir::toNativeSeparators(w.extractionPath())};
        QStringList english = untranslated::inWindow(w, names);
        for (const QString& text : messages)
            if (!untranslated::inText(text, names).isEmpty())
                english << text;
        return english.join(u'\n');
    }

    // The caption list as the texts A, B, C with the language codes 1, 2, 3.
    static void fillAbc(TFormMain& w, ScriptedDialogs& d) {
        for (const char* text : {"A", "B", "C"}) {
            // The box's language is left as proposed, and since Add proposes the smallest free
            // code, the three captions get 1, 2 and 3. The lambda stays in d.modal afterwards, so
            // a test that opens the box again has to set its own answer.
            d.modal = [text](QDialog& dialog) {
                static_cast<TFormAdd&>(dialog).Edit1->setText(QLatin1String(text));
                return int(QDialog::Accepted);
            };
            w.ToolButton7->click();
        }
    }

private slots:
    void initTestCase() {
        // Test mode and the application name both decide where application data goes, so they are
        // set before the first window or icons file path is asked for.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("Vellum"));
        QVERIFY(m_dir.isValid());
    }

    // Runs before each data row too. The first editor's icons file outlives its window, so without
    // this a test could find the icons of the one before. Nothing happens when there is no file.
    void init() { QFile::remove(ExtractedIconsFile::sharedPath()); }
    // Runs after a failed test as well, so a row in German cannot leave its language to the next
    // one.
    void cleanup() { installLanguage(QString()); }

    void openShowsTheFile() {
        ScriptedDialogs d;
        // The empty second argument means that no file came from the command line.
        TFormMain w(d, {});
        writeFile(path("clock.aif"), writerAif());
        d.openAnswers = {path("clock.aif")};
        w.ToolButton1->click();

        QCOMPARE(d.kinds(), QStringList{"open"});
        QCOMPARE(w.StatusPanel->text(), QDir::toNativeSeparators(path("clock.aif")));
        QCOMPARE(entries(w), (QStringList{"Clock", "Uhr"}));
        QCOMPARE(w.Edit2->text(), QStringLiteral("383A0010"));
        QCOMPARE(w.Edit3->text(), QStringLiteral("CDAB0010"));
        QCOMPARE(w.Edit4->text(), QStringLiteral("text/plain"));
        // The first line counts bitmaps, as the writer's file holds two icons of two bitmaps each.
        // The second counts captions.
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("4 icon(s) found\n2 string(s) found"));
        QCOMPARE(w.Edit1->text(), QDir::toNativeSeparators(w.extractionPath()));
        // The extracted file is the MBM exactly as it went into the AIF file, not one built anew.
        QCOMPARE(readFile(w.extractionPath()), twoIconMbm().bytes);
    }

    void saveUnchangedGivesTheSameBytes() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("same.aif"), writerAif());
        w.OpenAIF(path("same.aif"));
        d.saveAnswers = {path("same-saved.aif")};
        w.ToolButton2->click();

        QCOMPARE(d.kinds(), QStringList{"save"});
        // The save dialog starts from the file that was opened. The answer gives another name, and
        // the status bar then follows the answer.
        QCOMPARE(d.proposed, QStringList{path("same.aif")});
        QCOMPARE(w.StatusPanel->text(), QDir::toNativeSeparators(path("same-saved.aif")));
        QCOMPARE(readFile(path("same-saved.aif")), writerAif());
    }

    // Nothing of a refused file reaches the window: a save then writes what it showed before,
    // not old UIDs without the captions.
    void refusedOpenLeavesTheWindowAsItWas_data() {
        QTest::addColumn<QByteArray>("file"); // none written when empty
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        // The file's first four bytes are 37 00 00 10, the UID with its lowest byte first. The row
        // puts the same UID in with its highest byte first, which makes it a different one.
        QTest::newRow("wrong UID1") << hex("10000037") + writerAif().mid(4) << "warning"
                                    << "Wrong file format!";
        QByteArray damaged = writerAif();
        // Offset 16 is the first field behind the 16 bytes of UIDs and check bytes. The position
        // written there, over 16 million, lies far past the end of this small file.
        put32(damaged, 16, 0x00FFFFFF);
        QTest::newRow("root outside") << damaged << "warning"
                                      << "Wrong file format! The file is damaged";
        QTest::newRow("an MBM file") << twoIconMbm().bytes << "warning"
                                     << "This is an MBM file";
        QTest::newRow("no such file") << QByteArray() << "error"
                                      << "The file";
    }
    void refusedOpenLeavesTheWindowAsItWas() {
        QFETCH(QByteArray, file);
        QFETCH(QString, kind);
        QFETCH(QString, says);
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("good.aif"), writerAif());
        w.OpenAIF(path("good.aif"));
        // The window gets a new caption and a new MIME text before the refused open. If that open
        // changed or reset anything, the comparisons below would show it, which they could not if
        // the window merely held the good file.
        d.modal = [](QDialog& dialog) {
            static_cast<TFormAdd&>(dialog).Edit1->setText(QStringLiteral("Horloge"));
            return int(QDialog::Accepted);
        };
        w.ToolButton7->click();
        w.Edit4->setText(QStringLiteral("text/x-edited"));
        const QList<vellum::Caption> captions = w.captions();
        const QStringList fields = {w.Edit1->text(), w.Edit2->text(),        w.Edit3->text(),
                                    w.Edit4->text(), w.Memo1->toPlainText(), w.StatusPanel->text()};
        const QByteArray icons = readFile(w.extractionPath());
        // An earlier row may have left this file, and the row without bytes needs it to be absent.
        QFile::remove(path("bad.aif"));
        if (!file.isEmpty())
            writeFile(path("bad.aif"), file);
        // Calling OpenAIF directly goes past the question about unsaved edits that the open button
        // asks, so the refusal is the one dialog recorded.
        w.OpenAIF(path("bad.aif"));

        QCOMPARE(d.kinds(), QStringList{kind});
        // Reading the first entry is allowed here because the comparison above ends the test
        // unless exactly one dialog was shown.
        QVERIFY2(d.shown[0].text.startsWith(says), qPrintable(d.shown[0].text));
        QCOMPARE(w.captions(), captions);
        QCOMPARE((QStringList{w.Edit1->text(), w.Edit2->text(), w.Edit3->text(), w.Edit4->text(),
                              w.Memo1->toPlainText(), w.StatusPanel->text()}),
                 fields);
        QCOMPARE(readFile(w.extractionPath()), icons);
        QVERIFY2(w.isModified(), "the edits made before count as saved");

        d.saveAnswers = {path("after-refusal.aif")};
        // The save must write the edited state, which shows that the window's inner data, and not
        // just its fields, came through the refusal.
        QVERIFY(w.Save());
        const auto saved = vellum::readAif(readFile(path("after-refusal.aif")));
        QVERIFY(saved);
        QCOMPARE(saved->captions, captions);
        QCOMPARE(saved->mime, QStringLiteral("text/x-edited"));
    }

    // The table of odd files as the AIF file opened and as the icons file of a save: taken as
    // the core takes it, with every bitmap it holds in the icons file and in the AIF file saved,
    // else refused in one message that leaves the window as it was and writes nothing. A pipe
    // would block the window for good, a device or a huge file would be read for ever or fill
    // the memory: each is refused at once. In German no English is left.
    void oddFilesGetTheCoresVerdict_data() {
        oddfiles::addRows({oddfiles::Kind::Aif, oddfiles::Kind::Mbm},
                          {QStringLiteral("C"), QStringLiteral("de")});
    }
    void oddFilesGetTheCoresVerdict() {
        const auto [kind, row, language] = oddfiles::current();
        installLanguage(language);
        const QString file = path(oddfiles::fileName(kind));
        const QString saved = path("saved.aif");
        // A row that cannot be made on this system ends the test here, before any window exists.
        QVERIFY(oddfiles::make(row, file));
        ScriptedDialogs d;
        TFormMain w(d, {});
        d.saveAnswers = {saved};
        // The clock starts right before the file is handled, so making the file does not count
        // towards the limit.
        const oddfiles::Clock clock;
        if (kind == oddfiles::Kind::Aif) {
            w.OpenAIF(file);
            // A refused file is not saved, because a save would add a message of its own and the
            // test expects exactly one.
            if (d.shown.isEmpty())
                w.Save();
        } else {
            // Nothing was opened here, so the UID fields are empty. Valid texts go in first, which
            // leaves the odd icons file as the one possible reason for a refusal.
            w.Edit2->setText(QStringLiteral("383A0010"));
            w.Edit3->setText(QStringLiteral("CDAB0010"));
            d.openAnswers = {file};
            w.SpeedButton2->click();
            w.Save();
        }
        QVERIFY2(clock.tooSlowFor(row).isEmpty(), qPrintable(clock.tooSlowFor(row)));
        // File dialogs are recorded next to messages. They are taken out here because showing one
        // is no verdict on the file.
        QStringList messages;
        for (const ScriptedDialogs::Shown& shown : d.shown)
            if (shown.kind != QLatin1String("open") && shown.kind != QLatin1String("save"))
                messages.append(shown.text);
        if (row.accepted()) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
            // The saved file is read with the SDK library rather than the editor's reader, so a
            // mistake shared by the editor's writer and reader would still show.
            const auto aif = sdk::readAif(readFile(saved));
            QVERIFY(aif);
            QCOMPARE(aif->bitmaps, row.bitmaps);
            if (kind == oddfiles::Kind::Aif) {
                // The space belongs to the comparison: without it, a count of 4 would also match a
                // text that begins with 40.
                QVERIFY(w.Memo1->toPlainText().startsWith(QString::number(row.bitmaps) + ' '));
                const auto icons = sdk::parseMbm(readFile(w.extractionPath()));
                QVERIFY(icons);
                QCOMPARE(icons->bitmaps.size(), row.bitmaps);
            }
        } else {
            QVERIFY2(oddfiles::notOneClearMessage(messages).isEmpty(),
                     qPrintable(oddfiles::notOneClearMessage(messages)));
            // For something that is not a regular file, such as a pipe or a device, the message
            // also has to name the path.
            QVERIFY(row.isFile() || messages.first().contains(QDir::toNativeSeparators(file)));
            QVERIFY(!QFile::exists(saved));
            // The count of icons appears after a successful extraction, so an empty text shows
            // that none took place.
            QVERIFY(w.Memo1->toPlainText().isEmpty());
        }
        const QString english = englishLeft(language, messages, w, file);
        QVERIFY2(english.isEmpty(), qPrintable(english));
        // Both rows of a kind use the same file name, so the odd file and the saved one must be
        // gone before the next row makes its own.
        oddfiles::unmake(file);
        QFile::remove(saved);
    }

    void extractionFailureIsReportedAndNotSaved_data() {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("says");
        QTest::newRow("disk full") << true << "the disk is full";
        QTest::newRow("a folder in its place") << false << "folder";
    }
    void extractionFailureIsReportedAndNotSaved() {
        QFETCH(bool, diskFull);
        QFETCH(QString, says);
        ScriptedDialogs d;
        TFormMain w(d, {});
        // An earlier file's icons lie in the icons file; they must not become this file's.
        writeFile(path("earlier.aif"), writerAif());
        w.OpenAIF(path("earlier.aif"));
        const QByteArray earlierIcons = readFile(w.extractionPath());
        // A marker text: an open that reported its icon count despite the failed extraction would
        // overwrite it.
        w.Memo1->setPlainText(QStringLiteral("earlier"));

        // One icon of 8 by 8 pixels, unlike those of the earlier file, so the two files' icons
        // cannot be taken for each other.
        AifLayout layout = layoutWithIcons(mbmFile({bitmapRecord(8, 8), bitmapRecord(8, 8)}));
        layout.captions = {{"Other", 1}};
        writeFile(path("blocked.aif"), aifFile(layout).bytes);
        if (diskFull) {
            // With 0 bytes allowed, the very first write fails with the error for a full disk.
            safefile::testing::failWritesAfter(0, ENOSPC);
        } else {
            QVERIFY(QFile::remove(w.extractionPath()));
            // A folder at the icons file's own path cannot be replaced by a file, so the
            // extraction fails although the disk has room.
            QVERIFY(QDir().mkpath(w.extractionPath()));
        }
        w.OpenAIF(path("blocked.aif"));
        // -1 turns the simulated failure off again. This comes before the checks, since one that
        // fails ends the test and would leave later tests with failing writes.
        safefile::testing::failWritesAfter(-1, 0);

        QCOMPARE(d.kinds(), QStringList{"error"});
        QVERIFY2(d.shown[0].text.contains(says), qPrintable(d.shown[0].text));
        QVERIFY2(d.shown[0].text.contains(QDir::toNativeSeparators(w.extractionPath())),
                 qPrintable(d.shown[0].text));
        // What it means and what to do are said at once, not only at the next save.
        QVERIFY2(d.shown[0].text.contains(QLatin1String("no icons to save")) &&
                     d.shown[0].text.contains(QLatin1String("folder button")),
                 qPrintable(d.shown[0].text));
        // The caption of the new file did arrive: a failed extraction takes away the icons but
        // does not refuse the file. That is why the icons field has to be empty, as otherwise the
        // new captions would be saved with the old icons.
        QCOMPARE(entries(w), QStringList{"Other"});
        QVERIFY2(w.Edit1->text().isEmpty(), "the icons file names icons of another AIF file");
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("earlier"));
        // A write that fails leaves the earlier icons file whole. In the other row the folder is
        // removed here, because the QFile::remove in init() cannot delete a folder and later tests
        // would meet it.
        if (diskFull)
            QCOMPARE(readFile(w.extractionPath()), earlierIcons);
        else
            QVERIFY(QDir(w.extractionPath()).removeRecursively());

        // The next save says what happened instead of "Wrong icons file!", and writes nothing.
        d.shown.clear();
        d.saveAnswers = {path("blocked-saved.aif")};
        w.ToolButton2->click();
        // No "save" comes before the warning: the window refuses before it asks for a file name.
        QCOMPARE(d.kinds(), QStringList{"warning"});
        QVERIFY2(d.shown[0].text.contains(QLatin1String("could not be taken out")),
                 qPrintable(d.shown[0].text));
        QVERIFY(!QFile::exists(path("blocked-saved.aif")));
    }

    void iconsFileIsClaimedOnceItCanBe() {
        // A file where the data folder belongs: no icons file can be claimed at first.
        const QString folder = QFileInfo(ExtractedIconsFile::sharedPath()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        // The folder's own path now belongs to a regular file, so neither the icons file nor its
        // lock can be made below it.
        writeFile(folder, "in the way");
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("claim.aif"), writerAif());
        w.OpenAIF(path("claim.aif"));
        // The window itself came up without a message. The failure is reported when an AIF file is
        // opened, the first time that the icons file is needed.
        QCOMPARE(d.kinds(), QStringList{"error"});
        QVERIFY2(d.shown[0].text.contains(QDir::toNativeSeparators(folder)),
                 qPrintable(d.shown[0].text));
        QVERIFY(w.Edit1->text().isEmpty());

        QVERIFY(QFile::remove(folder));
        d.shown.clear();
        // The same window succeeds now, so it has to try the claim again at each open that lacks
        // one, and to make the missing folder itself.
        w.OpenAIF(path("claim.aif"));
        QVERIFY2(d.shown.isEmpty(), qPrintable(d.shown.value(0).text));
        QCOMPARE(w.Edit1->text(), QDir::toNativeSeparators(ExtractedIconsFile::sharedPath()));
        QCOMPARE(readFile(w.extractionPath()), twoIconMbm().bytes);
    }

    void extractedIconsReplaceALinkInTheirPlace() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("victim.txt"), "not yours");
        QFile::remove(w.extractionPath());
        // The link stands where the icons go and points to the victim. Opening that path for
        // writing would follow it and overwrite the victim's text, so the icons file has to be put
        // in place as a new file.
        QVERIFY(QFile::link(path("victim.txt"), w.extractionPath()));
        writeFile(path("linked.aif"), writerAif());
        w.OpenAIF(path("linked.aif"));

        QVERIFY2(d.shown.isEmpty(), qPrintable(d.shown.value(0).text));
        QVERIFY(!QFileInfo(w.extractionPath()).isSymLink());
        QCOMPARE(readFile(w.extractionPath()), twoIconMbm().bytes);
        QCOMPARE(readFile(path("victim.txt")), QByteArray("not yours"));
    }

    void moveUpAndDown() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        fillAbc(w, d);
        w.ListBox1->setCurrentRow(0);

        // The first entry cannot move up, so the click changes nothing. Then A goes down in two
        // steps, from A B C to B A C and to B C A, and a third click at the end changes nothing
        // either. The selection goes along, which is what lets the repeated clicks move the same
        // entry.
        w.ToolButton10->click();
        QCOMPARE(entries(w), (QStringList{"A", "B", "C"}));
        QCOMPARE(w.ListBox1->currentRow(), 0);
        w.ToolButton11->click();
        QCOMPARE(entries(w), (QStringList{"B", "A", "C"}));
        QVERIFY(w.ListBox1->item(1)->isSelected());
        w.ToolButton11->click();
        QCOMPARE(entries(w), (QStringList{"B", "C", "A"}));
        QVERIFY(w.ListBox1->item(2)->isSelected());
        w.ToolButton11->click();
        QCOMPARE(entries(w), (QStringList{"B", "C", "A"}));

        // Each caption keeps its language as it moves.
        const QList<vellum::Caption> expected = {{"B", 2}, {"C", 3}, {"A", 1}};
        QCOMPARE(w.captions(), expected);
    }

    void listButtonsNeedASelection() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        fillAbc(w, d);
        // Clearing the selection can leave a current row behind in a QListWidget. The buttons
        // therefore have to go by what is selected, not by the current row.
        w.ListBox1->clearSelection();
        bool asked = false;
        d.modal = [&](QDialog&) {
            asked = true;
            return int(QDialog::Accepted);
        };
        for (QToolButton* b : {w.ToolButton8, w.ToolButton9, w.ToolButton10, w.ToolButton11})
            b->click();
        QCOMPARE(entries(w), (QStringList{"A", "B", "C"}));
        QVERIFY2(!asked, "Edit asked for text without a selected entry");
        QVERIFY(d.shown.isEmpty());

        w.ListBox1->setCurrentRow(1);
        w.ToolButton9->click();
        QCOMPARE(entries(w), (QStringList{"A", "C"}));
        // After a deletion nothing is selected, so a second click on Delete takes no further
        // caption with it.
        QVERIFY2(w.ListBox1->selectedItems().isEmpty(), "Delete left another entry selected");
        w.ToolButton9->click();
        QCOMPARE(entries(w), (QStringList{"A", "C"}));
    }

    void addAndEdit_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<int>>("languages");
        const int ok = QDialog::Accepted;
        const int cancel = QDialog::Rejected;
        // A with 1 and C with 3 are in the list, so the new D gets the free code 2. It goes to the
        // end all the same, which makes the codes 1, 3, 2: the list is in the order of adding and
        // not sorted by language.
        QTest::newRow("add") << false << ok << "D" << QStringList{"A", "C", "D"}
                             << QList<int>{1, 3, 2};
        // Accepting an empty text counts as no change, for Add as well as for Edit.
        QTest::newRow("add empty")
            << false << ok << "" << QStringList{"A", "C"} << QList<int>{1, 3};
        QTest::newRow("add cancelled")
            << false << cancel << "D" << QStringList{"A", "C"} << QList<int>{1, 3};
        QTest::newRow("edit") << true << ok << "X" << QStringList{"A", "X"} << QList<int>{1, 3};
        QTest::newRow("edit empty")
            << true << ok << "" << QStringList{"A", "C"} << QList<int>{1, 3};
        QTest::newRow("edit cancelled")
            << true << cancel << "X" << QStringList{"A", "C"} << QList<int>{1, 3};
    }
    void addAndEdit() {
        QFETCH(bool, edit);
        QFETCH(int, result);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, languages);
        ScriptedDialogs d;
        TFormMain w(d, {});
        fillAbc(w, d);
        w.ListBox1->setCurrentRow(1);
        w.ToolButton9->click(); // A (1) and C (3): code 2 is free again
        w.ListBox1->setCurrentRow(1);

        QString offered;
        d.modal = [&](QDialog& dialog) {
            // The box's text is read before it is overwritten, since what it offers at the start
            // is part of the test: Edit begins with the caption's own text and Add with none.
            auto& form = static_cast<TFormAdd&>(dialog);
            offered = form.Edit1->text();
            form.Edit1->setText(typed);
            return result;
        };
        (edit ? w.ToolButton8 : w.ToolButton7)->click();

        QCOMPARE(offered, edit ? QStringLiteral("C") : QString());
        QCOMPARE(entries(w), after);
        QList<int> codes;
        for (const vellum::Caption& c : w.captions())
            codes.append(c.language);
        // An edit that leaves the language box alone keeps the caption's code: X still has the 3
        // that C had.
        QCOMPARE(codes, languages);
        QCOMPARE(w.ListBox1->selectedItems().size(), 1);
        QCOMPARE(w.ListBox1->currentRow(), 1); // an added entry is not selected
        QVERIFY(d.shown.isEmpty());
    }

    void formAddKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void formAddKeys() {
        QFETCH(int, key);
        QFETCH(int, result);
        TFormAdd form;
        // A fresh QDialog already has the result Rejected, so the Escape row would pass even if
        // the key did nothing. -1 is neither of the two results.
        form.setResult(-1);
        form.show();
        // The keys are sent once the window is on the screen, so that the later check for a hidden
        // form means that the key closed it.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClicks(form.Edit1, QStringLiteral("ab"));
        QCOMPARE(form.Edit1->text(), QStringLiteral("ab"));
        QTest::keyClick(form.Edit1, Qt::Key(key));
        QCOMPARE(form.result(), result);
        QVERIFY(!form.isVisible());
    }

    void commandLineFile_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("existing file") << true;
        QTest::newRow("no such file") << false;
    }
    void commandLineFile() {
        QFETCH(bool, exists);
        const QString file = path(exists ? "cmdline.aif" : "absent.aif");
        if (exists)
            writeFile(file, writerAif());
        ScriptedDialogs d;
        TFormMain w(d, file);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (exists) {
            // The file is not yet there when show() returns but is loaded as the window becomes
            // active, so the list is polled.
            QTRY_COMPARE(entries(w), (QStringList{"Clock", "Uhr"}));
        } else {
            // There is no event to wait for when nothing should happen. The 50 ms give the window
            // the chance to do something wrong. A missing file is passed over without a message.
            QTest::qWait(50);
            QCOMPARE(w.ListBox1->count(), 0);
            QVERIFY(w.StatusPanel->text().isEmpty());
        }
        QVERIFY(d.shown.isEmpty());
    }

    void commandLineFileOpensOnlyOnce() {
        writeFile(path("once.aif"), writerAif());
        ScriptedDialogs d;
        TFormMain w(d, path("once.aif"));
        // The window's activation handler is called directly, so the test does not depend on the
        // window system. The first call loads the file.
        w.FormActivate();
        QCOMPARE(w.ListBox1->count(), 2);
        w.ListBox1->setCurrentRow(0);
        // The deleted caption and the new AIF ID are what a second loading would undo.
        w.ToolButton9->click();
        w.Edit2->setText(QStringLiteral("10000000"));
        w.FormActivate(); // as after a dialog closes
        QCOMPARE(entries(w), QStringList{"Uhr"});
        QCOMPARE(w.Edit2->text(), QStringLiteral("10000000"));
    }

    void shellOpen_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("desktopSays");
        QTest::addColumn<QString>("shown");
        // The window looks for the file first and shows the system's own text for a missing one,
        // without asking the desktop.
        QTest::newRow("missing file") << false << "" << qt_error_string(ENOENT);
        QTest::newRow("no program for it")
            << true << "xdg-open: no method available for opening 'x.mbm'"
            << "xdg-open: no method available for opening 'x.mbm'";
        QTest::newRow("opened") << true << ""
                                << "";
    }
    void shellOpen() {
        QFETCH(bool, exists);
        QFETCH(QString, desktopSays);
        QFETCH(QString, shown);
        const QString file = path(exists ? "icons.mbm" : "gone.mbm");
        if (exists)
            writeFile(file, twoIconMbm().bytes);
        ScriptedDialogs d;
        d.documentFailure = desktopSays;
        TFormMain w(d, {});
        d.openAnswers = {file};
        w.SpeedButton2->click();
        // Choosing the file recorded an "open". It is dropped so that the check sees only what
        // SpeedButton1 brings up.
        d.shown.clear();
        w.SpeedButton1->click();

        if (shown.isEmpty()) {
            QVERIFY(d.shown.isEmpty());
        } else {
            QCOMPARE(d.kinds(), QStringList{"message"});
            QCOMPARE(d.shown[0].text, shown);
        }
        // The desktop gets the path when the file exists, even if it then reports a failure, and
        // gets nothing for a missing file.
        QCOMPARE(d.documentsOpened, exists ? QStringList{file} : QStringList{});
        QCOMPARE(w.Edit1->text(), QDir::toNativeSeparators(file));
        QVERIFY(w.StatusPanel->text().isEmpty());
    }

    void desktopOpenReportsItsFailure_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("failure");
        // Two lines come out on the error output. The one reported is xdg-open's own, not the
        // complaint of a browser it tried. A desktop that fails without a word gets a general
        // text, as the next row shows.
        QTest::newRow("its own verdict")
            << "echo \"firefox: not found\" >&2; echo \"xdg-open: no method available\" >&2; "
               "exit 3"
            << "xdg-open: no method available";
        QTest::newRow("silent") << "exit 3"
                                << "No program is available to open this kind of file.";
        QTest::newRow("success") << "exit 0"
                                 << "";
    }
    void desktopOpenReportsItsFailure() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        QFETCH(QString, script);
        QFETCH(QString, failure);
        // A stand-in for the desktop's open action, found first on the PATH.
        QVERIFY(QDir().mkpath(path("bin")));
        writeFile(path("bin/xdg-open"), "#!/bin/sh\n" + script.toUtf8() + "\n");
        QFile::setPermissions(path("bin/xdg-open"), QFile::ReadOwner | QFile::ExeOwner);
        // The old PATH stays behind the new folder, since the script's shell needs it, and it is
        // put back at the end for the tests that follow.
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", path("bin").toLocal8Bit() + ':' + oldPath);

        QtVellumDialogs desktop;
        QString reported;
        bool called = false;
        // The failure arrives after openDocument has returned, when the started program has ended.
        // The callback therefore only notes it, and the checks below wait.
        desktop.openDocument(nullptr, path("x.mbm"), [&](const QString& text) {
            reported = text;
            called = true;
        });
        if (failure.isEmpty()) {
            // A call that should not come cannot be waited for, so the test gives it 300 ms to
            // appear.
            QTest::qWait(300);
            QVERIFY2(!called, qPrintable(reported));
        } else {
            QTRY_VERIFY(called);
            QCOMPARE(reported, failure);
        }
        qputenv("PATH", oldPath);
#else
        QSKIP("the desktop's open action is asked through xdg-open only on X11 and Wayland");
#endif
    }

    void saveWithNothingToSaveSaysWhy_data() {
        QTest::addColumn<QString>("icons");
        QTest::addColumn<QString>("says");
        QTest::newRow("nothing opened or chosen") << ""
                                                  << "nothing to save";
        QTest::newRow("icons file gone") << "gone.mbm"
                                         << "does not exist";
    }
    void saveWithNothingToSaveSaysWhy() {
        QFETCH(QString, icons);
        QFETCH(QString, says);
        ScriptedDialogs d;
        TFormMain w(d, {});
        if (!icons.isEmpty()) {
            // The name of a file that is not there gets as far as the icons field. The absence is
            // reported by the save.
            d.openAnswers = {path(icons)};
            w.SpeedButton2->click();
            d.shown.clear();
        }
        d.saveAnswers = {path("never.aif")};
        w.ToolButton2->click();
        // The save is refused before any file dialog, so the user is not asked for a name that
        // could not be used. No "save" is recorded.
        QCOMPARE(d.kinds(), QStringList{"warning"});
        QVERIFY2(d.shown[0].text.contains(says), qPrintable(d.shown[0].text));
        QVERIFY(!QFile::exists(path("never.aif")));
    }

    void saveRefusesAndKeepsTheEarlierFile_data() {
        QTest::addColumn<QByteArray>("icons");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("warning");
        const QByteArray mbm = twoIconMbm().bytes;
        // These bytes begin as a bitmap file of another kind would and hold no MBM. The other two
        // values of the row are good, so the icons alone cause the refusal.
        QTest::newRow("icons file no MBM") << QByteArray("BM......................") << "Clock"
                                           << "10003A38"
                                           << "Wrong icons file!";
        // 64 letters are one more than the 63 that a caption may have.
        QTest::newRow("caption too long") << mbm << QString(64, QLatin1Char('x')) << "10003A38"
                                          << "at most 63";
        // The last digit is a G, so the text has eight characters but is no hex number.
        QTest::newRow("UID does not convert") << mbm << "Clock"
                                              << "10003A3G"
                                              << "AIF ID";
    }
    void saveRefusesAndKeepsTheEarlierFile() {
        QFETCH(QByteArray, icons);
        QFETCH(QString, caption);
        QFETCH(QString, uid);
        QFETCH(QString, warning);
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("chosen.mbm"), icons);
        writeFile(path("earlier.aif"), "earlier contents");
        d.openAnswers = {path("chosen.mbm")};
        w.SpeedButton2->click();
        d.modal = [&](QDialog& dialog) {
            static_cast<TFormAdd&>(dialog).Edit1->setText(caption);
            return int(QDialog::Accepted);
        };
        w.ToolButton7->click();
        w.Edit2->setText(uid);
        // A valid App ID in each row keeps it from being the reason for the refusal.
        w.Edit3->setText(QStringLiteral("00000000"));
        d.shown.clear();
        d.saveAnswers = {path("earlier.aif")};
        w.ToolButton2->click();

        // Here the file dialog does come first: these values are checked when the file is built,
        // after the name is known. The existing file must not have been opened for writing by
        // then.
        QCOMPARE(d.kinds(), (QStringList{"save", "warning"}));
        QVERIFY2(d.shown[1].text.contains(warning), qPrintable(d.shown[1].text));
        QCOMPARE(readFile(path("earlier.aif")), QByteArray("earlier contents"));
        QVERIFY2(w.StatusPanel->text().isEmpty(), "the status bar names a file never written");
    }

    void saveCannotWriteShowsTheIoError() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("io.aif"), writerAif());
        w.OpenAIF(path("io.aif"));
        // The folder is missing, so the write itself fails. That is an "error", while values that
        // cannot be saved give a "warning".
        d.saveAnswers = {path("no-such-folder/out.aif")};
        w.ToolButton2->click();
        QCOMPARE(d.kinds(), (QStringList{"save", "error"}));
        QVERIFY(!d.shown[1].text.isEmpty());
        // The window still names the file it was opened from, because the one asked for was not
        // written.
        QCOMPARE(w.StatusPanel->text(), QDir::toNativeSeparators(path("io.aif")));
    }

    void closeWithUnsavedEdits_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveTo"); // the save dialog's answer; empty cancels it
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        using A = VellumDialogs::Answer;
        // The window closes on Discard, or on Save when the file has really been written. A
        // cancelled file dialog or a failed write counts as Cancel, so the edits are not lost.
        QTest::newRow("Save") << int(A::Save) << "closed.aif" << true << true;
        QTest::newRow("Save, dialog cancelled") << int(A::Save) << "" << false << false;
        QTest::newRow("Save fails") << int(A::Save) << "no-such-folder/x.aif" << false << false;
        QTest::newRow("Discard") << int(A::Discard) << "closed.aif" << true << false;
        QTest::newRow("Cancel") << int(A::Cancel) << "closed.aif" << false << false;
    }
    void closeWithUnsavedEdits() {
        QFETCH(int, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        // The rows share this name, and "written" is judged by whether the file exists, so the one
        // from the first row has to go.
        QFile::remove(path("closed.aif"));
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("edited.aif"), writerAif());
        w.OpenAIF(path("edited.aif"));
        w.show();
        w.Edit4->setText(QStringLiteral("text/x-edited"));
        d.askAnswers = {VellumDialogs::Answer(answer)};
        // An empty cell must stay an empty answer. Passed through path() it would become the
        // folder's path, and the dialog would no longer count as cancelled.
        d.saveAnswers = {saveTo.isEmpty() ? QString() : path(saveTo)};

        // QWidget::close returns false when the window has refused the close event.
        QCOMPARE(w.close(), closes);
        QCOMPARE(d.kinds().value(0), QStringLiteral("ask"));
        QVERIFY2(d.shown[0].text.contains(QLatin1String("edited.aif")),
                 qPrintable(d.shown[0].text));
        // Save there proposes the file being edited, its folder and its name.
        if (answer == int(VellumDialogs::Answer::Save))
            QCOMPARE(d.proposed, QStringList{path("edited.aif")});
        QCOMPARE(w.isVisible(), !closes);
        QCOMPARE(QFile::exists(path("closed.aif")), written);
        if (written) {
            const auto back = vellum::readAif(readFile(path("closed.aif")));
            QCOMPARE(back->mime, QStringLiteral("text/x-edited"));
        }
        // A refused close has to leave the edit in place and still counted as unsaved, otherwise
        // the next attempt would close without a question.
        if (!closes) {
            QCOMPARE(w.Edit4->text(), QStringLiteral("text/x-edited"));
            QCOMPARE(entries(w), (QStringList{"Clock", "Uhr"}));
            QVERIFY(w.isModified());
        }
    }

    void everyKindOfEditCounts_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("caption text") << "caption";
        QTest::newRow("caption order") << "order";
        QTest::newRow("caption deleted") << "delete";
        QTest::newRow("caption added") << "add";
        QTest::newRow("language") << "language";
        QTest::newRow("AIF ID") << "uid2";
        QTest::newRow("App ID") << "uid3";
        QTest::newRow("MIME text") << "mime";
        QTest::newRow("icons file") << "icons";
    }
    void everyKindOfEditCounts() {
        QFETCH(QString, edit);
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("kinds.aif"), writerAif());
        writeFile(path("other.mbm"), twoIconMbm().bytes);
        w.OpenAIF(path("kinds.aif"));
        // Opening fills the fields and the list as well, and this must not count as an edit.
        QVERIFY(!w.isModified());
        const auto answerDialog = [&](const QString& text, int language) {
            // The inner lambda runs later, at a click, when the parameters of the outer one are
            // gone. It has to copy the text and the language, hence [=] inside and [&] outside.
            d.modal = [=](QDialog& dialog) {
                auto& form = static_cast<TFormAdd&>(dialog);
                form.Edit1->setText(text);
                form.ComboBox1->setCurrentIndex(form.ComboBox1->findData(language));
                return int(QDialog::Accepted);
            };
        };
        // "Uhr", the second of two captions, is selected, so the up button really changes the
        // order and Edit gets the German one.
        w.ListBox1->setCurrentRow(1);
        if (edit == "caption") {
            answerDialog(QStringLiteral("Weltuhr"), 3);
            w.ToolButton8->click();
        } else if (edit == "order") {
            w.ToolButton10->click();
        } else if (edit == "delete") {
            w.ToolButton9->click();
        } else if (edit == "add") {
            answerDialog(QStringLiteral("Horloge"), 2);
            w.ToolButton7->click();
        } else if (edit == "language") {
            answerDialog(QStringLiteral("Uhr"), 12);
            w.ToolButton8->click();
        } else if (edit == "uid2" || edit == "uid3") {
            // One key is enough: the ID loses its last digit and no longer spells the same UID.
            QTest::keyClick(edit == "uid2" ? w.Edit2 : w.Edit3, Qt::Key_Backspace);
        } else if (edit == "mime") {
            QTest::keyClicks(w.Edit4, QStringLiteral("x"));
        } else {
            // The chosen MBM has the same bytes as the extracted one. It is the choice of another
            // file that counts, not a difference in the icons.
            d.openAnswers = {path("other.mbm")};
            w.SpeedButton2->click();
        }
        QVERIFY2(w.isModified(), "an edit went unnoticed");

        // Opening another file first asks; Cancel keeps the window as it is.
        d.shown.clear();
        const QList<vellum::Caption> before = w.captions();
        // No answer is queued for the question, which makes the scripted dialog return Cancel. The
        // file dialog must then not appear, so "ask" stays the one entry.
        w.ToolButton1->click();
        QCOMPARE(d.kinds(), QStringList{"ask"});
        QCOMPARE(w.captions(), before);
        QVERIFY(w.isModified());
    }

    void noQuestionWithoutEdits() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("plain.aif"), writerAif());
        w.OpenAIF(path("plain.aif"));
        w.show();
        d.openAnswers = {path("plain.aif")};
        w.ToolButton1->click();
        QVERIFY(w.close());
        // Neither opening another file nor closing asked anything: the one dialog is the file
        // dialog.
        QCOMPARE(d.kinds(), QStringList{"open"});
    }

    void savedEditsNeedNoQuestion() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("again.aif"), writerAif());
        w.OpenAIF(path("again.aif"));
        w.Edit2->setText(QStringLiteral("6A000010"));
        d.saveAnswers = {path("again-saved.aif")};
        QVERIFY(w.Save());
        QVERIFY(!w.isModified());

        // The window now holds the file it wrote: the next question names that one.
        w.show();
        w.Edit4->setText(QStringLiteral("text/x-later"));
        // With no answer queued the question is cancelled and close() returns false.
        QVERIFY(!w.close());
        // Entry 0 is the save dialog from before, so the question is entry 1.
        QCOMPARE(d.kinds().value(1), QStringLiteral("ask"));
        QVERIFY2(d.shown[1].text.contains(QLatin1String("again-saved.aif")) &&
                     !d.shown[1].text.contains(QLatin1String("again.aif")),
                 qPrintable(d.shown[1].text));
    }

    void twoEditorsKeepTheirOwnIconsFiles() {
        ScriptedDialogs d1;
        ScriptedDialogs d2;
        // Held by pointers so that the test can end the two windows in an order of its choice
        // while both scripts still exist.
        auto first = std::make_unique<TFormMain>(d1, QString());
        auto second = std::make_unique<TFormMain>(d2, QString());
        // The first window takes the shared icons file. The second finds it taken and uses another
        // name in the same folder.
        QCOMPARE(first->extractionPath(), ExtractedIconsFile::sharedPath());
        QVERIFY(second->extractionPath() != first->extractionPath());
        QVERIFY2(second->pos() != first->pos(), "the second editor hides the first");
        QCOMPARE(QFileInfo(second->extractionPath()).absolutePath(),
                 QFileInfo(first->extractionPath()).absolutePath());

        // These icons differ from the first file's in size and content, so an editor that wrote
        // into the other's icons file would be noticed.
        const Mbm otherIcons = mbmFile({bitmapRecord(16, 16, 0x55), bitmapRecord(16, 16, 0x00)});
        AifLayout layout = layoutWithIcons(otherIcons);
        layout.captions = {{"Other", 1}};
        writeFile(path("first.aif"), writerAif());
        writeFile(path("second.aif"), aifFile(layout).bytes);
        first->OpenAIF(path("first.aif"));
        second->OpenAIF(path("second.aif"));
        QCOMPARE(readFile(first->extractionPath()), twoIconMbm().bytes);
        QCOMPARE(readFile(second->extractionPath()), otherIcons.bytes);

        d1.saveAnswers = {path("first-saved.aif")};
        d2.saveAnswers = {path("second-saved.aif")};
        // Both files are open before either is saved. With one icons file for both, the second
        // open would have replaced the icons that the first save needs.
        QVERIFY(first->Save());
        QVERIFY(second->Save());
        QCOMPARE(readFile(path("first-saved.aif")), writerAif());
        QCOMPARE(vellum::readAif(readFile(path("second-saved.aif")))->mbm, otherIcons.bytes);

        // The second editor's file goes when it ends; the first one's stays, as it always has.
        const QString secondPath = second->extractionPath();
        second.reset();
        QVERIFY(!QFile::exists(secondPath));
        const QString firstPath = first->extractionPath();
        first.reset();
        QVERIFY(QFile::exists(firstPath));
    }

    void anotherProcessHoldsTheIconsFile() {
        // A second process takes the first icons file and holds it; it then dies without
        // letting go, as a crashed editor would.
        int ready[2];
        // The pipe tells the parent when the child has tried for the lock. The read below blocks
        // until then, so the window is not made too early.
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The lock's name is the icons file's path with .lock added, the same lock that a
            // running editor has to meet. If the editor's name for it changes, this one must
            // change too.
            QLockFile lock(ExtractedIconsFile::sharedPath() + QStringLiteral(".lock"));
            // A timeout of 0 makes one attempt without waiting. The child then sleeps until it is
            // killed. The _exit behind it runs no destructors, so the child could not remove the
            // temporary folder that still belongs to the parent.
            const char ok = lock.tryLock(0) ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            ::pause();
            ::_exit(0);
        }
        char ok = 0;
        QCOMPARE(::read(ready[0], &ok, 1), ssize_t(1));
        ::close(ready[0]);
        ::close(ready[1]);
        // Without the lock in the child's hands, the checks below would prove nothing.
        QCOMPARE(ok, '1');
        {
            // This window ends with its block, before the child is killed, so the one made
            // afterwards meets the dead process's lock and not this window's.
            ScriptedDialogs d;
            TFormMain w(d, {});
            QVERIFY2(w.extractionPath() != ExtractedIconsFile::sharedPath(),
                     "two running editors share one icons file");
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // SIGKILL gives the child no chance to remove its lock file. QLockFile finds it stale
        // because the process it names is gone, and for that the child had to be reaped first:
        // until then its process number still exists.
        ScriptedDialogs d;
        TFormMain w(d, {});
        QCOMPARE(w.extractionPath(), ExtractedIconsFile::sharedPath());
    }

    void uidHintsFollowTheTyping_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hint");
        QTest::newRow("file byte order") << "383A0010"
                                         << "= 0x10003A38";
        // Plain digits are read as file bytes even when they look like a UID in its usual form: 10
        // 00 3A 38 with the lowest byte first is 0x383A0010. The hint is what lets the user notice
        // the mistake.
        QTest::newRow("the usual form, typed by mistake") << "10003A38"
                                                          << "= 0x383A0010";
        QTest::newRow("lower case") << "b8b70010"
                                    << "= 0x1000B7B8";
        // Zeros are added in front, so the 10 becomes the last and highest byte. With a 0x prefix,
        // as in a later row, the same filling leaves the number as it is.
        QTest::newRow("fewer digits") << "10"
                                      << "= 0x10000000";
        QTest::newRow("nine digits") << "10003A380"
                                     << "= too long";
        // The form the SDK names a UID by is taken as that UID.
        QTest::newRow("0x prefix") << "0x10003A38"
                                   << "= 0x10003A38";
        QTest::newRow("0x prefix, fewer digits") << "0x5B8F"
                                                 << "= 0x00005B8F";
        QTest::newRow("0x prefix, nine digits") << "0x10003A380"
                                                << "= too long";
        QTest::newRow("0x alone") << "0x"
                                  << "= not hex";
        QTest::newRow("0x prefix, no digit") << "0x10003A3G"
                                             << "= not hex";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void uidHintsFollowTheTyping() {
        QFETCH(QString, typed);
        QFETCH(QString, hint);
        ScriptedDialogs d;
        TFormMain w(d, {});
        for (QLineEdit* field : {w.Edit2, w.Edit3}) {
            QLabel* label = field == w.Edit2 ? w.Label4 : w.Label5;
            // The field is filled and emptied first, so the label holds a hint that has to change.
            // Otherwise the row without typing would pass on a label that was empty from the
            // start.
            field->setText(QStringLiteral("FFFFFFFF"));
            field->clear();
            QTest::keyClicks(field, typed);
            QCOMPARE(label->text(), hint);
            // The tool tip carries the same value without the "= " in front, which mid(2) cuts
            // off.
            if (!typed.isEmpty())
                QVERIFY2(field->toolTip().contains(hint.mid(2)), qPrintable(field->toolTip()));
        }
        // A file opened shows its UIDs' hints at once.
        writeFile(path("hints.aif"), writerAif());
        w.OpenAIF(path("hints.aif"));
        // 383A0010 and CDAB0010 are the writer file's two UID texts, each turned round byte by
        // byte.
        QCOMPARE(w.Label4->text(), QStringLiteral("= 0x10003A38"));
        QCOMPARE(w.Label5->text(), QStringLiteral("= 0x1000ABCD"));
    }

    // "0x10005B8F" is the UID as the SDK and the phone name it: it is saved as that UID, and the
    // field spells its bytes in file order once the typing is done.
    void uidTypedAsTheSdkNamesItIsThatUid() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("named.mbm"), twoIconMbm().bytes);
        d.openAnswers = {path("named.mbm")};
        w.SpeedButton2->click();
        w.show();
        w.activateWindow();
        // Tab moves the focus, and only an active window has one, so the test waits for it before
        // it types.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Edit2->setFocus();
        QTest::keyClicks(w.Edit2, QStringLiteral("383A0010"));
        // Tab leads from the AIF ID to the App ID, which the next keys rely on.
        QTest::keyClick(w.Edit2, Qt::Key_Tab);
        QTest::keyClicks(w.Edit3, QStringLiteral("0x10005B8F"));
        QCOMPARE(w.Label5->text(), QStringLiteral("= 0x10005B8F"));
        // Saved while the field still holds it as typed.
        d.saveAnswers = {path("typed.aif")};
        QVERIFY(w.Save());
        // Bytes 4 to 11 are the two UIDs. 0x10005B8F was written as 8F 5B 00 10, although the
        // field was still in its other form.
        QCOMPARE(readFile(path("typed.aif")).mid(4, 8), hex("383A00108F5B0010"));

        // Leaving the field is what turns its text into file order. The hint stays the same
        // because the UID does.
        QTest::keyClick(w.Edit3, Qt::Key_Tab);
        QCOMPARE(w.Edit3->text(), QStringLiteral("8F5B0010"));
        QCOMPARE(w.Label5->text(), QStringLiteral("= 0x10005B8F"));
        // The comparison with the saved state has to go by the UID's value and not by the text,
        // which has just changed.
        QVERIFY2(!w.isModified(), "another spelling of the UID saved counts as an edit");
        d.saveAnswers = {path("spelled.aif")};
        QVERIFY(w.Save());
        QCOMPARE(readFile(path("spelled.aif")), readFile(path("typed.aif")));
    }

    void captionLanguageIsChosenShownAndSaved() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("lang.aif"), writerAif()); // English (1) and German (3)
        w.OpenAIF(path("lang.aif"));
        QCOMPARE(w.ListBox1->item(0)->toolTip(), QStringLiteral("English"));
        QCOMPARE(w.ListBox1->item(1)->toolTip(), QStringLiteral("German"));
        // The language stands in the row itself, on its right, where the short caption is not.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect row = w.ListBox1->visualItemRect(w.ListBox1->item(0));
        // The row is drawn into a picture, and the pixels in its right half that differ from its
        // upper right corner are counted. "Clock" is short enough to stay in the left half, so
        // more than ten such pixels must come from the language. The number is low so that fonts
        // and styles make no difference.
        const QImage shot = w.ListBox1->viewport()->grab(row).toImage();
        const QRgb background = shot.pixel(shot.width() - 1, 0);
        int inked = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = shot.width() / 2; x < shot.width(); ++x)
                inked += shot.pixel(x, y) != background;
        QVERIFY2(inked > 10, "no language drawn beside the caption");

        // Add proposes the smallest free language; the user picks Swiss German.
        QString proposed;
        d.modal = [&](QDialog& dialog) {
            auto& form = static_cast<TFormAdd&>(dialog);
            // Codes 1 and 3 are taken, so the proposal is the language with code 2, French.
            proposed = form.ComboBox1->currentText();
            form.Edit1->setText(QStringLiteral("Zyt"));
            form.ComboBox1->setCurrentIndex(
                form.ComboBox1->findText(QStringLiteral("Swiss German")));
            return int(QDialog::Accepted);
        };
        w.ToolButton7->click();
        QCOMPARE(proposed, QStringLiteral("French"));
        QCOMPARE(w.ListBox1->item(2)->toolTip(), QStringLiteral("Swiss German"));

        // A second German caption is refused, and the box comes back with the text typed.
        int asked = 0;
        QString offeredAgain;
        d.modal = [&](QDialog& dialog) {
            auto& form = static_cast<TFormAdd&>(dialog);
            // The first showing gives the clashing language and the second, which follows the
            // refusal, is cancelled. Without the cancel the box would come back again and again.
            if (++asked == 2) {
                offeredAgain = form.Edit1->text();
                return int(QDialog::Rejected);
            }
            form.Edit1->setText(QStringLiteral("Uhrzeit"));
            // Code 3 already belongs to "Uhr", while the caption being edited is "Clock" with code
            // 1.
            form.ComboBox1->setCurrentIndex(form.ComboBox1->findData(3));
            return int(QDialog::Accepted);
        };
        w.ListBox1->setCurrentRow(0);
        w.ToolButton8->click();
        QCOMPARE(asked, 2);
        QCOMPARE(offeredAgain, QStringLiteral("Uhrzeit"));
        QCOMPARE(d.kinds(), QStringList{"warning"});
        QVERIFY2(d.shown[0].text.contains(QLatin1String("German")), qPrintable(d.shown[0].text));
        // The refused edit changed no caption, not even the text of the one being edited.
        QCOMPARE(entries(w), (QStringList{"Clock", "Uhr", "Zyt"}));

        d.saveAnswers = {path("lang-saved.aif")};
        QVERIFY(w.Save());
        const QList<vellum::Caption> expected = {{"Clock", 1}, {"Uhr", 3}, {"Zyt", 12}};
        QCOMPARE(vellum::readAif(readFile(path("lang-saved.aif")))->captions, expected);
    }

    void longerCapabilityBlockIsKeptThroughASave() {
        // As the SDK's genaif writes it: version 2, embeddable, new file, not hidden, and more.
        QByteArray sdkAif = writerAif();
        // 21 bytes are the editor's own closing block, 01 and twenty zeros. The longer one takes
        // its place.
        sdkAif.chop(21);
        // This block is 28 bytes long. Its last four have no meaning to the editor and must still
        // come through unchanged.
        const QByteArray capabilities = hex("02000000"
                                            "01000000"
                                            "01000000"
                                            "00000000"
                                            "0000000000000000"
                                            "AABBCCDD");
        sdkAif += capabilities;
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("sdk.aif"), sdkAif);
        w.OpenAIF(path("sdk.aif"));
        d.saveAnswers = {path("sdk-saved.aif")};
        QVERIFY(w.Save());
        // Comparing the whole file shows that the block was neither cut to 21 bytes nor replaced
        // by the editor's own.
        QCOMPARE(readFile(path("sdk-saved.aif")), sdkAif);

        // A window that opened nothing writes the editor's own closing block.
        ScriptedDialogs fresh;
        // A window of its own is needed here, because the first one has an opened file's block to
        // keep.
        TFormMain n(fresh, {});
        writeFile(path("fresh.mbm"), twoIconMbm().bytes);
        fresh.openAnswers = {path("fresh.mbm")};
        n.SpeedButton2->click();
        n.Edit2->setText(QStringLiteral("383A0010"));
        n.Edit3->setText(QStringLiteral("00000000"));
        fresh.saveAnswers = {path("fresh.aif")};
        QVERIFY(n.Save());
        QVERIFY(readFile(path("fresh.aif")).endsWith(hex("01") + QByteArray(20, '\0')));
    }

    void fullDiskSaveKeepsTheOldFile_data() {
        test::FullDisk::rows();
    }
    void fullDiskSaveKeepsTheOldFile() {
        QFETCH(bool, real);
        test::FullDisk disk;
        // A real full disk cannot be had everywhere, so that row is skipped when it is missing.
        // The simulated one runs in any case.
        if (real && !disk.ready())
            QSKIP(qPrintable(disk.whyNot()));
        const QString target = real ? disk.filePath(QStringLiteral("old.aif")) : path("old.aif");
        const QByteArray old("the old AIF file");
        // The old file has to be in place before the disk is filled, since there would be no room
        // for it afterwards.
        QVERIFY(disk.prepareOldFile(target, old));
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("full.aif"), writerAif());
        w.OpenAIF(path("full.aif"));
        // An unsaved edit, so that the test can see whether the failed save still counts it as
        // one.
        w.Edit4->setText(QStringLiteral("text/x-new"));
        d.shown.clear();
        d.saveAnswers = {target};
        // The simulated disk takes 100 bytes and then fails, so the error comes in the middle of
        // the file. Code that wrote straight over the old file would have destroyed it by then.
        if (real)
            disk.fill();
        else
            safefile::testing::failWritesAfter(100, ENOSPC);
        const bool saved = w.Save();
        // The failure is switched off and the disk released before the first check, because a
        // failed check leaves the test at once.
        safefile::testing::failWritesAfter(-1, 0);
        disk.release();

        QVERIFY(!saved);
        QCOMPARE(d.kinds(), (QStringList{"save", "error"}));
        const QString& text = d.shown[1].text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(target)), qPrintable(text));
        // The message's wording is compared for the simulated failure and for tmpfs. On another
        // real disk the path and the absence of "Unknown error" have to do.
        if (!real || disk.isTmpfs())
            QVERIFY2(text.contains(QLatin1String("the disk is full")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("Unknown error")), qPrintable(text));
        // The old content is whole, so the new file is not put in the old one's place until it is
        // complete.
        QCOMPARE(readFile(target), old);
        QVERIFY(w.isModified());
        QCOMPARE(w.StatusPanel->text(), QDir::toNativeSeparators(path("full.aif")));
    }

    void viewerStartedByTheHandButtonWritesFreely() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        // A desktop handler that goes on in the background after xdg-open has ended, writing to
        // the error output it inherited, as viewers do.
        const QString marker = path("viewer-finished");
        QFile::remove(marker);
        QVERIFY(QDir().mkpath(path("bin")));
        // The part in brackets outlives the script and writes 2000 lines to the inherited error
        // output before it makes the marker. If that output were a pipe whose reader had gone, the
        // first line would end it and the marker would not appear.
        writeFile(path("bin/xdg-open"),
                  "#!/bin/sh\n(sleep 0.3; i=0; while [ $i -lt 2000 ]; do "
                  "echo \"viewer: message $i\" >&2; i=$((i+1)); done; echo \"$1\" > " +
                      marker.toLocal8Bit() + ") &\nexit 0\n");
        QFile::setPermissions(path("bin/xdg-open"), QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", path("bin").toLocal8Bit() + ':' + oldPath);

        QtVellumDialogs desktop;
        TFormMain w(desktop, {});
        writeFile(path("viewed.aif"), writerAif());
        w.OpenAIF(path("viewed.aif"));
        w.SpeedButton1->click();
        // The marker exists a moment before its line is written, so the test waits for the line's
        // end as well.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && readFile(marker).endsWith('\n'), 10000);
        QCOMPARE(readFile(marker).trimmed(), w.extractionPath().toLocal8Bit());
        qputenv("PATH", oldPath);
#else
        QSKIP("the desktop's open action is asked through xdg-open only on X11 and Wayland");
#endif
    }

    void withoutADesktopHandlerMbmviewShowsTheIcons() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        const QString marker = path("mbmview-ran");
        QFile::remove(marker);
        QVERIFY(QDir().mkpath(path("nohandler")));
        // Exit code 3 and this message are how xdg-open says that no program is set for the kind
        // of file. That has to lead to the fallback viewer instead of a report.
        writeFile(path("nohandler/xdg-open"),
                  "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\n"
                  "exit 3\n");
        QFile::setPermissions(path("nohandler/xdg-open"), QFile::ReadOwner | QFile::ExeOwner);
        writeFile(path("nohandler/mbmview"),
                  "#!/bin/sh\necho \"mbmview: complaining\" >&2\necho \"$1\" > " +
                      marker.toLocal8Bit() + "\n");
        QFile::setPermissions(path("nohandler/mbmview"), QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", path("nohandler").toLocal8Bit() + ':' + oldPath);

        QtVellumDialogs desktop;
        // The fallback is set to the script by its full path, so an installed mbmview does not
        // answer in its place.
        desktop.fallbackViewer = path("nohandler/mbmview");
        QString reported;
        desktop.openDocument(nullptr, path("x.mbm"), [&](const QString& text) { reported = text; });
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && readFile(marker).endsWith('\n'), 10000);
        QCOMPARE(readFile(marker).trimmed(), path("x.mbm").toLocal8Bit());
        // The script writes a complaint to its error output, but the icons were shown, so nothing
        // may reach the user.
        QVERIFY2(reported.isEmpty(), qPrintable(reported));
        qputenv("PATH", oldPath);
#else
        QSKIP("the desktop's open action is asked through xdg-open only on X11 and Wayland");
#endif
    }

    void firstPlaceKeepsTheFrameOnTheScreen_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<int>("editor");
        QTest::addColumn<QPoint>("place");
        // The margins that a window manager adds around the window of 310 by 453 pixels: a title
        // bar of 20 alone, or the same with a border of 1 on the other sides.
        const QMargins titleOnly(0, 20, 0, 0);
        const QMargins framed(1, 20, 1, 1);
        // 335 and 162 are the place on a screen with enough room. The other rows for the first
        // editor show how it is moved when the frame would not fit.
        QTest::newRow("desktop") << QRect(0, 0, 1280, 1024) << titleOnly << 1 << QPoint(335, 162);
        // 1280 x 1024 at QT_SCALE_FACTOR=2: at 162 the caption buttons and status bar were
        // below, and at 640 - 310 the frame's right border lay past the edge.
        QTest::newRow("scaled twice")
            << QRect(0, 0, 640, 512) << framed << 1 << QPoint(640 - 312, 512 - 453 - 21);
        // The free area starts at 30, below the panel. 480 - 310 gives 170 across, and 30 + 500 -
        // 453 - 20 gives 57 down, which puts the bottom edge exactly at the area's end.
        QTest::newRow("narrow, with a panel on top")
            << QRect(0, 30, 480, 500) << titleOnly << 1 << QPoint(170, 30 + 500 - 453 - 20);
        // Each further editor goes 20 pixels to the right and down, one title bar: 335 and 162
        // become 355 and 182.
        QTest::newRow("the second editor, a title bar further")
            << QRect(0, 0, 1280, 1024) << framed << 2 << QPoint(355, 182);
        // Where the cascade would leave the screen, it starts again at its edge.
        QTest::newRow("the second editor, scaled twice")
            << QRect(0, 0, 640, 512) << framed << 2 << QPoint(19, 19);
    }
    void firstPlaceKeepsTheFrameOnTheScreen() {
        QFETCH(QRect, area);
        QFETCH(QMargins, frame);
        QFETCH(int, editor);
        QFETCH(QPoint, place);
        // The last row can be traced: the first editor stands at 328 and 38, the last places that
        // fit. 20 more makes 348 and 58, and counting on from the edge after 328 and 38 leaves 348
        // - 329 = 19 and 58 - 39 = 19.
        QCOMPARE(TFormMain::firstPlace(area, frame, editor), place);
        // Beyond the places in the table, the first eight editors have to keep two rules in each
        // area: the window with its frame lies wholly inside, and no editor stands exactly where
        // the next one will.
        for (int next = 1; next <= 8; ++next) {
            const QPoint at = TFormMain::firstPlace(area, frame, next);
            QVERIFY2(area.contains(QRect(at, QSize(310, 453).grownBy(frame))),
                     qPrintable(QStringLiteral("editor %1 lies past the screen").arg(next)));
            QVERIFY2(at != TFormMain::firstPlace(area, frame, next + 1),
                     qPrintable(QStringLiteral("editor %1 hides the next one").arg(next)));
        }
    }

    void keyboardShortcutsOpenAndSave() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        w.show();
        w.activateWindow();
        // Shortcuts belong to the active window, so the keys are not sent before it is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(d.kinds(), QStringList{"open"});
        writeFile(path("keys.mbm"), twoIconMbm().bytes);
        // Without an icons file, Ctrl+S would end in the "nothing to save" warning before the
        // dialog. Both dialogs are left without a queued answer for the key presses, which cancels
        // them.
        d.openAnswers = {path("keys.mbm")};
        w.SpeedButton2->click();
        d.shown.clear();
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(d.kinds(), QStringList{"save"});
    }

    void commandLineFileIsShownWithItsAbsolutePath() {
        writeFile(path("relative.aif"), writerAif());
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        ScriptedDialogs d;
        TFormMain w(d, QStringLiteral("relative.aif"));
        // The working folder changes back before the file is loaded. The relative name therefore
        // has to become absolute in the constructor, where it still points to the right folder.
        QVERIFY(QDir::setCurrent(cwd));
        w.FormActivate();
        QCOMPARE(w.StatusPanel->text(), QDir::toNativeSeparators(path("relative.aif")));
        QCOMPARE(w.ListBox1->count(), 2);
    }

    // No window may be needed for this.
    void commandLineHelpAndVersionPrintAndEnd_data() {
        test::helpAndVersionRows(QStringLiteral("Vellum"));
    }
    void commandLineHelpAndVersionPrintAndEnd() {
        test::checkHelpOrVersion(QStringLiteral(VELLUM_PATH));
    }

    void messageBoxesCarryTheirTitles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("warning") << "warning"
                                 << "Warning";
        QTest::newRow("message") << "message"
                                 << "Vellum";
        QTest::newRow("error") << "error"
                               << "Vellum";
        QTest::newRow("save the changes?") << "ask"
                                           << "Vellum";
    }
    void messageBoxesCarryTheirTitles() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QtVellumDialogs dialogs;
        QString seenTitle;
        QStringList buttons;
        // The calls below block until the box is closed. The timer is started first and fires in
        // the box's own event loop, where it can read the box and close it with Escape.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenTitle = box->windowTitle();
            // The & marks the shortcut letter in a button's text, and styles may add it, so it is
            // taken out before the comparison.
            for (QAbstractButton* b : box->buttons())
                buttons.append(b->text().remove(QLatin1Char('&')));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        if (kind == "warning")
            dialogs.warning(nullptr, QStringLiteral("text"));
        else if (kind == "message")
            dialogs.message(nullptr, QStringLiteral("text"));
        else if (kind == "error")
            dialogs.error(nullptr, QStringLiteral("text"));
        else
            QCOMPARE(dialogs.askToSave(nullptr, QStringLiteral("text")),
                     VellumDialogs::Answer::Cancel); // Escape is Cancel
        QCOMPARE(seenTitle, title);
        if (kind == "ask") {
            // The order of the buttons depends on the desktop's style, so it is not part of the
            // check.
            buttons.sort();
            QCOMPARE(buttons, (QStringList{"Cancel", "Discard", "Save"}));
        } else {
            QCOMPARE(buttons, QStringList{"OK"});
        }
    }

    void unexpectedErrorEndsInTheErrorBox() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        // The exception comes from within the click's handler. Qt does not carry exceptions
        // through its event handling, so the window has to catch it itself and show its text.
        d.modal = [](QDialog&) -> int { throw std::runtime_error("out of luck"); };
        w.ToolButton7->click();
        QCOMPARE(d.kinds(), QStringList{"error"});
        QCOMPARE(d.shown[0].text, QStringLiteral("out of luck"));
        fillAbc(w, d); // the program goes on
        QCOMPARE(w.ListBox1->count(), 3);
    }

    // Task bars show the program's own icon, not the desktop's generic one.
    void windowCarriesTheProgramsIcon() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        // An icon whose picture is missing is no error in Qt and just gives an empty pixmap, so
        // the test asks for a real one at 32 pixels.
        QVERIFY(!w.windowIcon().pixmap(QSize(32, 32)).isNull());
    }
};

// Widgets need a QApplication, which this main creates before the test object.
QTEST_MAIN(TestVellumWindow)
#include "tst_vellum_window.moc"
