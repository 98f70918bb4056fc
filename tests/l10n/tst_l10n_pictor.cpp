// The wizard in each language it ships and in none: a few texts of each page, of the frame and
// of the about box, Qt's own texts, and every label and button wide enough for its text.
#include "../pictor/pages/build_fixture.h"
#include "TextsFit.h"
#include "Untranslated.h"

#include "frame/About.h"
#include "frame/Application.h"
#include "masks/Page_3_Icon.h"
#include "masks/Page_4_Mask.h"
#include "pages/Page_1_Welcome.h"
#include "pages/Page_2_New.h"
#include "pages/PhonePictures.h"

#include <QGroupBox>
#include <QTest>

class TestL10nPictor : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { pictor::LoadTranslations(QLocale::c()); }

    void wizardSpeaksTheUsersLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        // Page 1's group, page 2's list hint, page 3's menu icon label, page 4's group, page 5's
        // status, Next, the about box's title, a refusal and Qt's own Cancel.
        const QStringList source{"Pleas select  menu ?    ",
                                 "You can select List below",
                                 "Menu -Icon (42x29 Pixel)",
                                 "Transparent Mask ",
                                 "Stand by",
                                 "Next",
                                 "über Series 60 Pictor",
                                 "Falsche Größe",
                                 "Abbrechen"};
        QTest::newRow("no translation (C)") << QLocale::c() << QString() << source;
        QTest::newRow("a language not shipped (Spanish)")
            << QLocale(QLocale::Spanish) << QString() << source;
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("en")
                                 << QStringList{"Please select a menu    ",
                                                "You can select from the list below",
                                                "Menu icon (42x29 pixels)",
                                                "Transparency mask ",
                                                "Stand by",
                                                "Next",
                                                "About Series 60 Pictor",
                                                "Wrong size",
                                                "Cancel"};
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Switzerland)
                                << QStringLiteral("de")
                                << QStringList{"Bitte wählen Sie    ",
                                               "Oder aus der Liste wählen",
                                               "Menü-Icon (42x29 Pixel)",
                                               "Transparenzmaske ",
                                               "Bereit",
                                               "Weiter",
                                               "über Series 60 Pictor",
                                               "Falsche Größe",
                                               "Abbrechen"};
    }
    void wizardSpeaksTheUsersLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        QCOMPARE(pictor::LoadTranslations(locale), language);

        BuildWizard b;
        TWizardMain& w = *b.w;
        QStringList cut;
        const auto page = [&](int number) {
            w.ShowPage(number);
            cut += cutTexts(w);
            return w.Pages[number].data();
        };
        QCOMPARE(qobject_cast<TPageWelcome*>(page(1))->GroupBox1->title(), texts[0]);
        QCOMPARE(qobject_cast<TPageNew*>(page(2))->Label4->text(), texts[1]);
        auto* icons = qobject_cast<TPageIcon*>(page(3));
        QCOMPARE(icons->Label2->text(), texts[2]);
        QCOMPARE(qobject_cast<TPageMask*>(page(4))->GroupBox1->title(), texts[3]);
        QCOMPARE(qobject_cast<TPageBuild*>(page(5))->LbBuildStatus->text(), texts[4]);
        QCOMPARE(w.BtVor->text(), texts[5]);
        TFrmAbout about(&w);
        QCOMPARE(about.windowTitle(), texts[6]);
        cut += cutTexts(about);
        QCOMPARE(QCoreApplication::translate("Pictor", "Falsche Größe"), texts[7]);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), texts[8]);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // In German no English reaches the wizard's pages, its about box, the finished build or a
    // message on the way: only file names, and a tool's own words after "Fehler: ", may stay.
    void germanWizardShowsNoEnglish() {
        pictor::LoadTranslations(QLocale(QLocale::German));
        BuildWizard b;
        TWizardMain& w = *b.w;
        // The folder the icons go to on the phone is a file name too.
        const QStringList names = {QDir::toNativeSeparators(w.WorkDir), w.WorkDir, w.ProgramDir,
                                   QStringLiteral("!:\\system\\apps\\Abc")};
        QStringList english;
        for (int page = 1; page <= 5; ++page) {
            w.ShowPage(page);
            english += untranslated::inWindow(w, names);
        }
        TFrmAbout about(&w);
        english += untranslated::inWindow(about, names);

        // A build to its end; the save dialog is cancelled.
        w.BtBuildClick();
        for (const char* output : {"icon.mbm", "", "Abc.aif", "", "Abc.sis"}) {
            if (*output)
                QVERIFY(writeBytes(b.file(output), "x"));
            b.tick();
        }
        english += untranslated::inWindow(w, names);
        // A build whose tool ends without its file, with its own English words.
        w.BtBuildClick();
        b.seam.runs.last()->end(1, QStringLiteral("bmconv: menui.bmp: not a BMP file"));
        b.tick();
        QVERIFY2(b.seam.messages.size() == 1, qPrintable(b.seam.messages.join(u'\n')));
        QVERIFY(b.seam.messages.first().startsWith(QStringLiteral("Fehler: bmconv: ")));
        b.seam.messages.removeFirst();
        for (const QString& text : b.seam.messages + b.seam.questions + b.seam.errors)
            if (!untranslated::inText(text, names).isEmpty())
                english << text;
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
    }

    // A finished build has words of its own: the status no longer reads like an instruction, and
    // the prompt no longer asks for Build, which is gone. Under C the form's texts stand.
    void finishedBuildHasItsOwnWords_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("installDir");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("C") << QLocale::c() << QString() << "Finish"
                           << "Press Build";
        QTest::newRow("C, sending offered") << QLocale::c() << "/opt/widcomm"
                                            << "Finish"
                                            << "Press Build";
        QTest::newRow("English")
            << QLocale(QLocale::English) << QString() << "Done"
            << "The installation file is built. Save it with “Save\u00A0icon”.";
        QTest::newRow("English, sending offered") << QLocale(QLocale::English) << "/opt/widcomm"
                                                  << "Done"
                                                  << "The installation file is built. Send it to "
                                                     "the phone with “Send\u00A0icon”, or save "
                                                     "it with “Save\u00A0icon”.";
        QTest::newRow("German") << QLocale(QLocale::German) << QString() << "Fertig"
                                << "Die Installationsdatei ist erstellt. Speichern Sie sie mit "
                                   "„Icon\u00A0speichern“.";
        QTest::newRow("German, sending offered")
            << QLocale(QLocale::German) << "/opt/widcomm"
            << "Fertig"
            << "Die Installationsdatei ist erstellt. Senden Sie sie mit „Icon\u00A0senden“ an das "
               "Telefon, oder speichern Sie sie mit „Icon\u00A0speichern“.";
    }
    void finishedBuildHasItsOwnWords() {
        QFETCH(QLocale, locale);
        QFETCH(QString, installDir);
        QFETCH(QString, status);
        QFETCH(QString, prompt);
        pictor::LoadTranslations(locale);
        BuildWizard b(installDir);
        TPageBuild* page = b.page();
        const QString before = page->Label1->text();
        b.w->BtBuildClick();
        QCOMPARE(page->Label1->text(), before);
        for (const char* output : {"icon.mbm", "", "Abc.aif", "", "Abc.sis"}) {
            if (*output)
                QVERIFY(writeBytes(b.file(output), "x"));
            b.tick();
        }
        QCOMPARE(b.status(), status);
        QCOMPARE(page->Label1->text(), prompt);
        QVERIFY2(page->Label1->heightForWidth(page->Label1->width()) <= page->Label1->height(),
                 "the prompt does not fit its place");
    }

    // The phone pictures' words go through the translator: only the rows of words change.
    void phonePicturesSpeakTheUsersLanguage_data() {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("wordsTop");
        QTest::addColumn<int>("wordsBottom");
        QTest::addColumn<int>("plainTop");
        QTest::addColumn<int>("plainBottom");
        // The first row of captions below its icons; the list's first folder below the title.
        QTest::newRow("menu") << true << 33 << 45 << 4 << 29;
        QTest::newRow("application screen") << false << 52 << 68 << 0 << 44;
    }
    void phonePicturesSpeakTheUsersLanguage() {
        QFETCH(bool, menu);
        QFETCH(int, wordsTop);
        QFETCH(int, wordsBottom);
        QFETCH(int, plainTop);
        QFETCH(int, plainBottom);
        const auto picture = [&](const QLocale& locale) {
            pictor::LoadTranslations(locale);
            return (menu ? pictor::PhoneMenuGrid() : pictor::PhoneAppScreen()).toImage();
        };
        const QImage german = picture(QLocale(QLocale::German));
        const QImage english = picture(QLocale(QLocale::English));
        const qreal ratio = german.devicePixelRatio();
        const auto band = [ratio](const QImage& image, int top, int bottom) {
            return image.copy(0, qRound(top * ratio), image.width(),
                              qRound((bottom - top) * ratio));
        };
        QVERIFY2(band(german, wordsTop, wordsBottom) != band(english, wordsTop, wordsBottom),
                 "the words are the same in English and German");
        QCOMPARE(band(english, plainTop, plainBottom), band(german, plainTop, plainBottom));
    }
};

QTEST_MAIN(TestL10nPictor)
#include "tst_l10n_pictor.moc"
