/*
 * Checks the editor's texts by installing the translation for a locale, building a TFormMain on
 * scripted dialogs and driving it into states that bring up hints and messages. The first test
 * compares texts by their position in a list, one list per language row. The second walks a German
 * window through opening, caption editing and saving, and collects what still reads as English.
 * Installing comes before the window is built in both, and ScriptedDialogs both answers the
 * dialogs and records what they showed.
 */
#include "TextsFit.h"
#include "Untranslated.h"
#include "aiffixtures.h"
#include "fadd.h"
#include "fmain.h"
#include "scripteddialogs.h"
#include "translations.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The editor in each language it ships and in none: the texts of its window, its caption box
// and its messages, and every label wide enough for its text.
class TestL10nVellum : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after each row, even one that a failed comparison left early, so the next row does not
    // start with this one's language.
    void cleanup() { translations::install(QStringLiteral("vellum"), QLocale::c()); }

    void windowSpeaksTheUsersLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        // The name install() is expected to return, which is the language found rather than the
        // locale asked for.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        // Label1, ToolButton11's hint, the caption box's title and label, German's name, the
        // two UID hints, the save refusal's start, Qt's own Cancel, the refusals of a file and of
        // an icons file of another kind, and why a missing file cannot be read.
        const QStringList source = {
            "AIF ID:", "move down",          "Edit text",         "Language:",
            "German",  "= too long",         "= not hex",         "There is nothing to save yet.",
            "Cancel",  "Wrong file format!", "Wrong icons file!", "there is no such file"};
        QTest::newRow("no translation (C)") << QLocale::c() << QString() << source;
        QTest::newRow("a language not shipped (French)")
            << QLocale(QLocale::French) << QString() << source;
        // English writes the Part's texts as they stand, but for a capital letter.
        QStringList english = source;
        // Index 1 is ToolButton11's hint, the one entry where English differs from the source.
        english[1] = QStringLiteral("Move down");
        // The locale names a territory but the result does not: en_GB is served by "en", as de_AT
        // is by "de" below.
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 << QStringLiteral("en") << english;
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Austria)
                                << QStringLiteral("de")
                                << QStringList{"AIF-ID:",
                                               "Nach unten",
                                               "Text bearbeiten",
                                               "Sprache:",
                                               "Deutsch",
                                               "= zu lang",
                                               "= nicht hex",
                                               "Es gibt noch nichts zu speichern.",
                                               "Abbrechen",
                                               "Falsches Dateiformat!",
                                               "Falsche Icon-Datei!",
                                               "die Datei ist nicht vorhanden"};
    }
    void windowSpeaksTheUsersLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        QCOMPARE(translations::install(QStringLiteral("vellum"), locale), language);

        // Declared before the window that refers to it, so it is destroyed after the window.
        ScriptedDialogs dialogs;
        TFormMain window(dialogs, QString());
        window.show();
        // Nine digits are one more than the eight used further down, which makes Label4 say "too
        // long"; "XYZ" makes Label5 say "not hex".
        window.Edit2->setText(QStringLiteral("123456789"));
        window.Edit3->setText(QStringLiteral("XYZ"));
        window.FormAdd->setLanguage(3);
        window.Save();

        QCOMPARE(window.Label1->text(), texts[0]);
        QCOMPARE(window.ToolButton11->toolTip(), texts[1]);
        QCOMPARE(window.FormAdd->windowTitle(), texts[2]);
        QCOMPARE(window.FormAdd->Label1->text(), texts[3]);
        QCOMPARE(window.FormAdd->ComboBox1->currentText(), texts[4]);
        QCOMPARE(window.Label4->text(), texts[5]);
        QCOMPARE(window.Label5->text(), texts[6]);
        // A single warning also proves that Save() gave up before asking for a file name.
        QCOMPARE(dialogs.kinds(), QStringList{"warning"});
        QVERIFY2(dialogs.shown.first().text.startsWith(texts[7]),
                 qPrintable(dialogs.shown.first().text));
        // This text belongs to Qt's own catalogue, so it shows that Qt's translation came along
        // with the editor's.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), texts[8]);

        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("other.aif"));
        QFile file(other);
        // Sixty-four bytes of 'x' are neither an AIF nor an icons file, so the one file provokes
        // both refusals.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(64, 'x')) == 64);
        file.close();
        // Emptied so that the indexes into dialogs.shown below count from the first refusal.
        dialogs.shown.clear();
        window.OpenAIF(other);
        window.OpenAIF(dir.filePath(QStringLiteral("missing.aif")));
        dialogs.openAnswers = {other};
        window.SpeedButton2Click();
        // Replaces the nine digits with a valid ID, so that this time Save() gets as far as asking
        // for a name.
        window.Edit2->setText(QStringLiteral("383A0010"));
        dialogs.saveAnswers = {dir.filePath(QStringLiteral("saved.aif"))};
        window.Save();
        // In order: the wrong AIF, the missing file, choosing the icons file, choosing the save
        // name, and the icons refusal, which comes only on saving.
        QCOMPARE(dialogs.kinds(), (QStringList{"warning", "error", "open", "save", "warning"}));
        QCOMPARE(dialogs.shown[0].text, texts[9]);
        // Only the end is compared, because the reason comes last in the message.
        QVERIFY2(dialogs.shown[1].text.endsWith(texts[11]), qPrintable(dialogs.shown[1].text));
        QCOMPARE(dialogs.shown[4].text, texts[10]);

        // Measured after all the texts above were set; joining both lists lets one failure name
        // every cut text.
        const QStringList cut = cutTexts(window) + cutTexts(*window.FormAdd);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // In German no English reaches the window, its caption box or a message on the way through
    // a file opened, edited and saved: only file names may stay.
    void germanEditorShowsNoEnglish() {
        translations::install(QStringLiteral("vellum"), QLocale(QLocale::German));
        QTemporaryDir dir;
        const QString opened = dir.filePath(QStringLiteral("clock.aif"));
        const QString saved = dir.filePath(QStringLiteral("saved.aif"));
        fixture::AifLayout layout = fixture::layoutWithIcons(fixture::twoIconMbm());
        layout.captions = {{"Clock", 1}, {"Uhr", 3}};
        layout.mime = "text/plain";
        QFile file(opened);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(fixture::aifFile(layout).bytes) > 0);
        file.close();

        ScriptedDialogs dialogs;
        TFormMain window(dialogs, opened);
        window.show();
        window.OpenAIF(opened);
        QStringList english;
        // The caption box, as Edit shows it for the second caption.
        window.ListBox1->setCurrentRow(1);
        // Set before the click, since the box's texts are read while it is open. "Uhr" is the
        // file's own caption and may stay; Accepted closes the box as its OK would.
        dialogs.modal = [&](QDialog& dialog) {
            english += untranslated::inWindow(dialog, {QStringLiteral("Uhr")});
            return int(QDialog::Accepted);
        };
        window.ToolButton8Click();
        dialogs.saveAnswers = {saved};
        QVERIFY(window.Save());
        // Paths are given in native form to match how they are displayed; the captions and the
        // MIME type are content of the file, not texts of the editor.
        const QStringList names = {QDir::toNativeSeparators(opened),
                                   QDir::toNativeSeparators(saved),
                                   QDir::toNativeSeparators(window.extractionPath()),
                                   QStringLiteral("Clock"), QStringLiteral("text/plain")};
        english += untranslated::inWindow(window, names);
        // Adds the whole message rather than the words found, so that the failure shows where they
        // stand.
        for (const ScriptedDialogs::Shown& shown : dialogs.shown)
            if (!untranslated::inText(shown.text, names).isEmpty())
                english << shown.text;
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
    }
};

// Supplies a main() with a QApplication, which must exist before any widget is built.
QTEST_MAIN(TestL10nVellum)
#include "tst_l10n_vellum.moc"
