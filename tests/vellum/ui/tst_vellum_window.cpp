#include "FullDisk.h"
#include "aiffixtures.h"
#include "aifwriter.h"
#include "fadd.h"
#include "fmain.h"
#include "safefile.h"
#include "scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <stdexcept>

using namespace fixture;

class TestVellumWindow : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    static void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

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
        return vellum::writeAif(in).bytes;
    }

    static QStringList entries(const TFormMain& w) {
        QStringList list;
        for (int i = 0; i < w.ListBox1->count(); ++i)
            list.append(w.ListBox1->item(i)->text());
        return list;
    }

    // The caption list as the texts A, B, C with the language codes 1, 2, 3.
    static void fillAbc(TFormMain& w, ScriptedDialogs& d) {
        for (const char* text : {"A", "B", "C"}) {
            d.modal = [text](QDialog& dialog) {
                static_cast<TFormAdd&>(dialog).Edit1->setText(QLatin1String(text));
                return int(QDialog::Accepted);
            };
            w.ToolButton7->click();
        }
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("Vellum"));
        QVERIFY(m_dir.isValid());
    }

    void init() { QFile::remove(ExtractedIconsFile::sharedPath()); }

    void openShowsTheFile() {
        ScriptedDialogs d;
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
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("4 icon(s) found\n2 string(s) found"));
        QCOMPARE(w.Edit1->text(), QDir::toNativeSeparators(w.extractionPath()));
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
        QCOMPARE(w.StatusPanel->text(), QDir::toNativeSeparators(path("same-saved.aif")));
        QCOMPARE(readFile(path("same-saved.aif")), writerAif());
    }

    void openRefusesAndKeepsTheFields_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("warning");
        QTest::newRow("wrong UID1") << hex("10000037") + writerAif().mid(4) << "Wrong file format!";
        QByteArray damaged = writerAif();
        put32(damaged, 16, 0x00FFFFFF);
        QTest::newRow("root outside") << damaged << "Wrong file format! The file is damaged";
    }
    void openRefusesAndKeepsTheFields() {
        QFETCH(QByteArray, file);
        QFETCH(QString, warning);
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("good.aif"), writerAif());
        w.OpenAIF(path("good.aif"));
        QFile::remove(w.extractionPath());
        writeFile(path("bad.aif"), file);
        w.OpenAIF(path("bad.aif"));

        QCOMPARE(d.kinds(), QStringList{"warning"});
        QVERIFY2(d.shown[0].text.startsWith(warning), qPrintable(d.shown[0].text));
        QCOMPARE(w.ListBox1->count(), 0);
        QCOMPARE(w.StatusPanel->text(), QDir::toNativeSeparators(path("bad.aif")));
        QCOMPARE(w.Edit2->text(), QStringLiteral("383A0010"));
        QCOMPARE(w.Edit4->text(), QStringLiteral("text/plain"));
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("4 icon(s) found\n2 string(s) found"));
        QVERIFY2(!QFile::exists(w.extractionPath()), "a refused file was extracted");
    }

    void openMissingFileShowsTheIoError() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        d.modal = [](QDialog& dialog) {
            static_cast<TFormAdd&>(dialog).Edit1->setText(QStringLiteral("kept?"));
            return int(QDialog::Accepted);
        };
        w.ToolButton7->click();
        w.OpenAIF(path("missing.aif"));

        QCOMPARE(d.kinds(), QStringList{"error"});
        QVERIFY(!d.shown[0].text.isEmpty());
        QCOMPARE(w.ListBox1->count(), 0);
        QCOMPARE(w.StatusPanel->text(), QDir::toNativeSeparators(path("missing.aif")));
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
        w.Memo1->setPlainText(QStringLiteral("earlier"));

        AifLayout layout = layoutWithIcons(mbmFile({bitmapRecord(8, 8), bitmapRecord(8, 8)}));
        layout.captions = {{"Other", 1}};
        writeFile(path("blocked.aif"), aifFile(layout).bytes);
        if (diskFull) {
            safefile::testing::failWritesAfter(0, ENOSPC);
        } else {
            QVERIFY(QFile::remove(w.extractionPath()));
            QVERIFY(QDir().mkpath(w.extractionPath()));
        }
        w.OpenAIF(path("blocked.aif"));
        safefile::testing::failWritesAfter(-1, 0);

        QCOMPARE(d.kinds(), QStringList{"error"});
        QVERIFY2(d.shown[0].text.contains(says), qPrintable(d.shown[0].text));
        QVERIFY2(d.shown[0].text.contains(QDir::toNativeSeparators(w.extractionPath())),
                 qPrintable(d.shown[0].text));
        QCOMPARE(entries(w), QStringList{"Other"});
        QVERIFY2(w.Edit1->text().isEmpty(), "the icons file names icons of another AIF file");
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("earlier"));
        if (diskFull)
            QCOMPARE(readFile(w.extractionPath()), earlierIcons);
        else
            QVERIFY(QDir(w.extractionPath()).removeRecursively());

        // The next save says what happened instead of "Wrong icons file!", and writes nothing.
        d.shown.clear();
        d.saveAnswers = {path("blocked-saved.aif")};
        w.ToolButton2->click();
        QCOMPARE(d.kinds(), QStringList{"warning"});
        QVERIFY2(d.shown[0].text.contains(QLatin1String("could not be taken out")),
                 qPrintable(d.shown[0].text));
        QVERIFY(!QFile::exists(path("blocked-saved.aif")));
    }

    void extractedIconsReplaceALinkInTheirPlace() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("victim.txt"), "not yours");
        QFile::remove(w.extractionPath());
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
        QTest::newRow("add") << false << ok << "D" << QStringList{"A", "C", "D"}
                             << QList<int>{1, 3, 2};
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
        form.setResult(-1);
        form.show();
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
            QTRY_COMPARE(entries(w), (QStringList{"Clock", "Uhr"}));
        } else {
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
        w.FormActivate();
        QCOMPARE(w.ListBox1->count(), 2);
        w.ListBox1->setCurrentRow(0);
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
        d.shown.clear();
        w.SpeedButton1->click();

        if (shown.isEmpty()) {
            QVERIFY(d.shown.isEmpty());
        } else {
            QCOMPARE(d.kinds(), QStringList{"message"});
            QCOMPARE(d.shown[0].text, shown);
        }
        QCOMPARE(d.documentsOpened, exists ? QStringList{file} : QStringList{});
        QCOMPARE(w.Edit1->text(), QDir::toNativeSeparators(file));
        QVERIFY(w.StatusPanel->text().isEmpty());
    }

    void desktopOpenReportsItsFailure_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("failure");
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
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", path("bin").toLocal8Bit() + ':' + oldPath);

        QtVellumDialogs desktop;
        QString reported;
        bool called = false;
        desktop.openDocument(nullptr, path("x.mbm"), [&](const QString& text) {
            reported = text;
            called = true;
        });
        if (failure.isEmpty()) {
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
            d.openAnswers = {path(icons)};
            w.SpeedButton2->click();
            d.shown.clear();
        }
        d.saveAnswers = {path("never.aif")};
        w.ToolButton2->click();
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
        QTest::newRow("icons file no MBM") << QByteArray("BM......................") << "Clock"
                                           << "10003A38"
                                           << "Wrong icons file!";
        QTest::newRow("caption too long") << mbm << QString(64, QLatin1Char('x')) << "10003A38"
                                          << "at most 63";
        QTest::newRow("UID does not convert") << mbm << "Clock"
                                              << "0x10003A38"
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
        w.Edit3->setText(QStringLiteral("00000000"));
        d.shown.clear();
        d.saveAnswers = {path("earlier.aif")};
        w.ToolButton2->click();

        QCOMPARE(d.kinds(), (QStringList{"save", "warning"}));
        QVERIFY2(d.shown[1].text.contains(warning), qPrintable(d.shown[1].text));
        QCOMPARE(readFile(path("earlier.aif")), QByteArray("earlier contents"));
        QCOMPARE(w.StatusPanel->text(), QDir::toNativeSeparators(path("earlier.aif")));
    }

    void saveCannotWriteShowsTheIoError() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        writeFile(path("io.aif"), writerAif());
        w.OpenAIF(path("io.aif"));
        d.saveAnswers = {path("no-such-folder/out.aif")};
        w.ToolButton2->click();
        QCOMPARE(d.kinds(), (QStringList{"save", "error"}));
        QVERIFY(!d.shown[1].text.isEmpty());
    }

    void unexpectedErrorEndsInTheErrorBox() {
        ScriptedDialogs d;
        TFormMain w(d, {});
        d.modal = [](QDialog&) -> int { throw std::runtime_error("out of luck"); };
        w.ToolButton7->click();
        QCOMPARE(d.kinds(), QStringList{"error"});
        QCOMPARE(d.shown[0].text, QStringLiteral("out of luck"));
        fillAbc(w, d); // the program goes on
        QCOMPARE(w.ListBox1->count(), 3);
    }
};

QTEST_MAIN(TestVellumWindow)
#include "tst_vellum_window.moc"
