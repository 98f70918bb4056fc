/*
 * Runs the viewer's main window once per locale and compares what it shows with the texts expected
 * for that locale. Each row installs the translation, builds a window, and then takes it through
 * three states: just started, showing a small bitmap file written by the test, and refusing a file
 * of another kind. The same status label is followed through all three. Besides the wording, the
 * test checks that the texts fit the room their widgets give them.
 */
#include "TextsFit.h"
#include "mbmimage.h"
#include "mbmwindow.h"
#include "translations.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The viewer in each language it ships and in none: its title, menu, status line and the
// description of a bitmap it shows.
class TestL10nMbmView : public QObject {
    Q_OBJECT

private slots:
    // Points the standard paths at test locations, so that the user's own settings and data are
    // left alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after each row, also when a check has failed, so no row starts with the language of the
    // one before.
    void cleanup() { translations::install(QStringLiteral("mbmview"), QLocale::c()); }

    void windowSpeaksTheUsersLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("texts");
        // The title, the menu, the first status line, the first bitmap's caption and the
        // refusal of a file of another kind.
        const QStringList source{"MBM Viewer", "&File", "File > Open chooses an MBM or AIF file.",
                                 "Bitmap 0: 3 x 2 pixels, 12-bit colour, compression 12-bit RLE",
                                 "neither an MBM file nor an AIF file"};
        QTest::newRow("no translation (C)") << QLocale::c() << source;
        // A locale with no translation must fall back to the source texts, which are also what the
        // English row expects.
        QTest::newRow("a language not shipped (Italian)") << QLocale(QLocale::Italian) << source;
        QTest::newRow("English") << QLocale(QLocale::English) << source;
        QTest::newRow("German")
            << QLocale(QLocale::German)
            << QStringList{"MBM-Betrachter", "&Datei",
                           "Datei > Öffnen wählt eine MBM- oder AIF-Datei.",
                           "Bitmap 0: 3 x 2 Pixel, 12 Bit Farbe, Kompression 12-Bit-RLE",
                           "weder eine MBM- noch eine AIF-Datei"};
    }
    void windowSpeaksTheUsersLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, texts);
        // Comes before the window is built, so that texts set during its construction are already
        // translated.
        translations::install(QStringLiteral("mbmview"), locale);

        MbmWindow window;
        window.show();
        QCOMPARE(window.windowTitle(), texts[0]);
        QCOMPARE(window.menuBar()->actions().value(0)->text(), texts[1]);
        const auto status = window.statusBar()->findChildren<QLabel*>();
        QVERIFY(!status.isEmpty());
        QCOMPARE(status.first()->text(), texts[2]);
        const QStringList cut = cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

        // Size, depth and compression here are what the expected caption describes: 3 x 2 pixels
        // at 12 bits.
        QImage icon(3, 2, QImage::Format_RGB32);
        icon.fill(Qt::blue);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("one.mbm")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sdk::makeMbm({sdk::makeRecord({icon, 0, 0, sdk::Depth{12, true}}, true)}));
        // Closing flushes the buffered bytes; the window opens the file by name and would
        // otherwise find it incomplete.
        file.close();
        QVERIFY(window.openFile(file.fileName()));
        QStringList captions;
        for (const QLabel* label : window.centralWidget()->findChildren<QLabel*>())
            captions.append(label->text());
        QVERIFY2(captions.contains(texts[3]), qPrintable(captions.join(QLatin1Char('\n'))));

        // The line about the file shown is never cut: what the width leaves goes on below.
        QLabel* line = status.first();
        // Lets pending events run, so that the label has its new geometry before it is measured.
        QTest::qWait(0);
        const QString shown = line->text();
        QVERIFY2(line->height() >= line->heightForWidth(line->width()) &&
                     line->width() >= line->minimumSizeHint().width(),
                 qPrintable(QStringLiteral("\"%1\" in %2 x %3 px")
                                .arg(shown)
                                .arg(line->width())
                                .arg(line->height())));

        QFile other(dir.filePath(QStringLiteral("other.mbm")));
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write(QByteArray(64, 'x')) == 64);
        other.close();
        // Queued before the call because a modal box would hold openFile until it is closed; the
        // timer fires in the box's own event loop and closes it.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        QVERIFY(!window.openFile(other.fileName()));
        // Only the end is compared, as the reason stands last in the line.
        QVERIFY2(status.first()->text().endsWith(texts[4]), qPrintable(status.first()->text()));
    }
};

QTEST_MAIN(TestL10nMbmView)
#include "tst_l10n_mbmview.moc"
