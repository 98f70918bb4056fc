// The wizard's file dialogs as the user meets them: the picture preview, the folders they start
// in, the save filter, and Qt's own texts in German.

#include "frame/Application.h"
#include "frame/Dialogs.h"
#include "frame/PicturePreview.h"
#include "frame/Seam.h"

#include "../../common/BmpFixtures.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// True only when the whole array was written, so that callers can wrap it in QVERIFY and stop
// before testing against a partial file.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The names the dialog's list shows for its current folder, once the folder has been read.
QStringList listedNames(QFileDialog& dialog, int expected) {
    // Finds Qt's own list by its object name, so the dialog must have the native one switched off.
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    // Returns a text that matches no file name: the caller's comparison then fails with a reason
    // instead of crashing on a null list.
    if (!list)
        return {QStringLiteral("(no list)")};
    QStringList names;
    // Qt reads folders in the background, so the rows arrive some time after show(); the wait
    // keeps events running for up to five seconds.
    const bool read = QTest::qWaitFor(
        [&] {
            // Each poll starts afresh, or names seen earlier would be counted twice.
            names.clear();
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < list->model()->rowCount(root); ++r)
                names << list->model()->index(r, 0, root).data().toString();
            // Stops at the expected count or above it, so a surplus name ends up in the result and
            // fails the caller's comparison instead of running out the time.
            return names.size() >= expected;
        },
        5000);
    if (!read)
        names << QStringLiteral("(the folder was not read in time)");
    // Makes the result independent of the order in which the view sorts its rows.
    names.sort();
    return names;
}

// The save dialog as the result page opens it, in a folder used last.
std::unique_ptr<QFileDialog> shownSaveDialog(const QTemporaryDir& folder) {
    // Takes the path of a file and keeps its folder; a.sis itself need not exist.
    pictor::RememberFolder(pictor::DialogUse::SaveInstallation, folder.filePath("a.sis"));
    auto dialog = pictor::NewSaveDialog(nullptr, "Abc_Icon.sis",
                                        "(*.sis) Symbian Installations Datei (*.sis)");
    // Must come before show(): the tests look up Qt's own child widgets, which a native dialog
    // would not offer.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->show();
    return dialog;
}

// Sets an environment variable (empty: unsets it) for as long as it lives.
struct EnvironmentFor {
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name;
    QByteArray old;
    // Tells a variable that was unset from one set to nothing, since qgetenv() returns an empty
    // array for both.
    bool was;
    EnvironmentFor(const char* n, const QByteArray& value)
        : name(n), old(qgetenv(n)), was(qEnvironmentVariableIsSet(n)) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Restoring in the destructor also covers a test that a failed check leaves early.
    ~EnvironmentFor() {
        if (was)
            qputenv(name, old);
        else
            qunsetenv(name);
    }
};

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // Clears the stored folders before the first test as well, since a run that was broken off may
    // have left some behind.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("Pictor"), QStringLiteral("pictor")).clear();
    }
    // Tests remember folders as they go; without this, one test's folder would become the next
    // one's starting point.
    void cleanup() { QSettings(QStringLiteral("Pictor"), QStringLiteral("pictor")).clear(); }

    void saveFilterReadsAsGivenAndListsOnlySisFiles() {
        QTemporaryDir folder;
        for (const char* name : {"a.sis", "b.txt", "c.aif"})
            QVERIFY(writeBytes(folder.filePath(QLatin1String(name)), "x"));
        const auto dialog = shownSaveDialog(folder);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QCOMPARE(types->count(), 1);
        // Qt takes the last parentheses as the pattern and the rest as the label, so the leading
        // "(*.sis)" stays readable while the trailing one is not shown.
        QCOMPARE(types->currentText(), QStringLiteral("(*.sis) Symbian Installations Datei"));
        // Both sides are made canonical because the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        QCOMPARE(listedNames(*dialog, 1), QStringList{"a.sis"});
        // The option is a negative one: left off, Qt asks before an existing file is overwritten.
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    }

    // The phone's installer and the dialog's own list know an installation file by its
    // extension: a name typed without one still gets it.
    void savedNameEndsInSis_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        // "meinicon" gains the extension, while "Mein_Icon.sis" in the next row must not turn into
        // "Mein_Icon.sis.sis".
        QTest::newRow("without extension") << "meinicon"
                                           << "meinicon.sis";
        QTest::newRow("with extension") << "Mein_Icon.sis"
                                        << "Mein_Icon.sis";
    }
    void savedNameEndsInSis() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir folder;
        const auto dialog = shownSaveDialog(folder);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(typed);
        // selectedFiles() works from the text in the name field and completes it to a full path,
        // so neither accepting the dialog nor an existing file is needed.
        QCOMPARE(dialog->selectedFiles(), QStringList{folder.filePath(saved)});
    }

    // The detail view shows sizes, types and dates whole, whatever the language's words.
    void detailColumnsShowTheirTextsWhole_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open picture") << false;
        QTest::newRow("save installation") << true;
    }
    void detailColumnsShowTheirTextsWhole() {
        QFETCH(bool, save);
        QTemporaryDir folder;
        const QString name = save ? "a-rather-long-name-of-an-installation.sis" : "menu.bmp";
        // 23 * 1024 + 100 = 23652 bytes, an uneven size just over 23 KiB, so that the size column
        // has more than a digit or two to show.
        QVERIFY(writeBytes(folder.filePath(name), QByteArray(23 * 1024 + 100, 'x')));
        pictor::RememberFolder(save ? pictor::DialogUse::SaveInstallation
                                    : pictor::DialogUse::OpenPicture,
                               folder.filePath(name));
        auto dialog = save ? pictor::NewSaveDialog(nullptr, "Abc_Icon.sis",
                                                   "(*.sis) Symbian Installations Datei (*.sis)")
                           : pictor::NewPictureDialog(nullptr, "All pictures (*.bmp)");
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog->setViewMode(QFileDialog::Detail);
        // The widest text a column shows, as the view itself measures it.
        QAbstractItemView* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view);
        // The view is held as its base class because sizeHintForColumn() is public there but
        // protected in QTreeView; only header() needs the cast back.
        QHeaderView* header = static_cast<QTreeView*>(view)->header();
        // Qt's own widths come from sample texts ("mp3Folder") or from the last dialog: narrow.
        for (int c = 0; c < header->count(); ++c)
            header->resizeSection(c, 20);
        dialog->show();
        // Waits for the file's row, because without rows there are no texts to measure the columns
        // by.
        QCOMPARE(listedNames(*dialog, 1), QStringList{name});
        // Lists each visible column narrower than its widest text. One still at 20 px that needs
        // 60 px is reported with both numbers; an empty list means that all fit.
        const auto cut = [view, header] {
            QStringList columns;
            for (int c = 0; c < header->count(); ++c)
                if (!header->isSectionHidden(c) &&
                    header->sectionSize(c) < view->sizeHintForColumn(c))
                    columns << QStringLiteral("%1: %2 px for %3 px")
                                   .arg(view->model()->headerData(c, Qt::Horizontal).toString())
                                   .arg(header->sectionSize(c))
                                   .arg(view->sizeHintForColumn(c));
            return columns;
        };
        // Polled, as the columns may be widened only after the folder has been read; being a
        // lambda, cut() measures anew on each try.
        QTRY_VERIFY2(cut().isEmpty(), qPrintable(cut().join(QStringLiteral(", "))));
    }

    // The save dialog's folder is remembered once a save into it succeeded, not when the user
    // chose a name: a failed save would point the next dialog at the folder that failed.
    void saveFolderIsRememberedOnlyOnceSaved() {
        // Two folders, so that the one remembered earlier can be told from the one chosen now.
        QTemporaryDir before, chosen;
        pictor::RememberFolder(pictor::DialogUse::SaveInstallation, before.filePath("a.sis"));
        const QString target = chosen.filePath("Abc_Icon.sis");
        // saveFile() blocks in the dialog's own event loop until it is answered, so the answer has
        // to come from a timer started beforehand.
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Early ticks may come before the dialog is up; they do nothing and the next one looks
            // again.
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before accepting, so that no later tick answers a second time.
            answer.stop();
            dialog->setDirectory(chosen.path());
            dialog->selectFile(target);
            // accept() is protected in QFileDialog, but as a slot it can be called by name.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        answer.start();
        const QString answered = pictor::seam().saveFile(
            nullptr, "Abc_Icon.sis", "(*.sis) Symbian Installations Datei (*.sis)");
        QCOMPARE(QFileInfo(answered).canonicalPath(), QFileInfo(target).canonicalPath());
        // A name has been chosen but nothing saved yet, so the old folder must still stand; the
        // fileSaved() call below is what changes it.
        QCOMPARE(pictor::StartFolder(pictor::DialogUse::SaveInstallation), before.path());
        pictor::seam().fileSaved(answered);
        QCOMPARE(
            QFileInfo(pictor::StartFolder(pictor::DialogUse::SaveInstallation)).canonicalFilePath(),
            QFileInfo(chosen.path()).canonicalFilePath());
    }

    void dialogsStartInTheUsersFoldersThenInTheOneUsedLast_data() {
        QTest::addColumn<int>("use");
        QTest::addColumn<int>("standard");
        QTest::newRow("open picture")
            << int(pictor::DialogUse::OpenPicture) << int(QStandardPaths::PicturesLocation);
        QTest::newRow("save installation")
            << int(pictor::DialogUse::SaveInstallation) << int(QStandardPaths::DocumentsLocation);
    }
    // Walks through the order of fallbacks: the folder used last if it still exists, else the
    // user's standard folder if it exists, else the home folder.
    void dialogsStartInTheUsersFoldersThenInTheOneUsedLast() {
        QFETCH(int, use);
        QFETCH(int, standard);
        const auto dialogUse = pictor::DialogUse(use);
        // A home of its own: the user's real pictures and documents folders are never touched.
        QTemporaryDir home;
        // Both guards are declared after the temporary home, so the variables are put back before
        // that folder is deleted.
        const EnvironmentFor homeVariable("HOME", home.path().toLocal8Bit());
        // Unset, so that the configuration folder is looked for under the new HOME and not where
        // the real variable points.
        const EnvironmentFor configVariable("XDG_CONFIG_HOME", QByteArray());
        const QString users =
            QStandardPaths::writableLocation(QStandardPaths::StandardLocation(standard));
        // Stops the test before mkpath() could create a folder outside the temporary home.
        QVERIFY2(users.startsWith(home.path() + QLatin1Char('/')), qPrintable(users));
        // The standard folder has not been created yet, so the home folder is the answer; two
        // lines on, it exists and takes over.
        QCOMPARE(pictor::StartFolder(dialogUse), QDir::homePath());
        QVERIFY(QDir().mkpath(users));
        QCOMPARE(pictor::StartFolder(dialogUse), users);

        QTemporaryDir last;
        pictor::RememberFolder(dialogUse, last.filePath("chosen.bmp"));
        // Remembered across runs: a new settings object finds it.
        QCOMPARE(pictor::StartFolder(dialogUse), last.path());
        // Deletes the remembered folder: the stored entry remains but must no longer be used.
        QVERIFY(last.remove());
        QCOMPARE(pictor::StartFolder(dialogUse), users);
    }

    void previewShowsSizeAndDepthOfTheHighlightedFile_data() {
        QTest::addColumn<QString>("name");
        // An image format to save with, or -1 for a file that is no image at all.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("description");
        QTest::newRow("1 bit") << "mono.bmp" << int(QImage::Format_Mono)
                               << "42 x 29 Pixel, 1 Bit Farbtiefe";
        // Qt writes a palette of up to 16 colours in 4 bits: the preview reads the file's depth.
        QTest::newRow("4 bit") << "small-palette.bmp" << int(QImage::Format_Indexed8)
                               << "42 x 29 Pixel, 4 Bit Farbtiefe";
        QTest::newRow("8 bit") << "palette.bmp" << int(QImage::Format_Indexed8)
                               << "42 x 29 Pixel, 8 Bit Farbtiefe";
        QTest::newRow("24 bit") << "true.bmp" << int(QImage::Format_RGB888)
                                << "42 x 29 Pixel, 24 Bit Farbtiefe";
        QTest::newRow("damaged") << "damaged.bmp" << -1 << "Kein lesbares Bild";
        // Holds the same kind of bitmap as true.bmp and is refused for its name alone.
        QTest::newRow("a bitmap named as an icon")
            << "icon.ico" << int(QImage::Format_RGB888) << "Kein lesbares Bild";
    }
    void previewShowsSizeAndDepthOfTheHighlightedFile() {
        QFETCH(QString, name);
        QFETCH(int, format);
        QFETCH(QString, description);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // The bytes begin with a bitmap's "BM" signature, but no usable header follows it.
        if (format < 0) {
            QVERIFY(writeBytes(path, "BM this is no bitmap"));
        } else {
            QImage image(42, 29, QImage::Format(format));
            if (image.format() == QImage::Format_Indexed8) {
                QList<QRgb> colours;
                // Two colours fit the 16 of a 4-bit palette, while 40 need 8 bits. The reds stay
                // distinct and in range, as the last is 39 * 6 = 234.
                for (int i = 0; i < (name.startsWith("small") ? 2 : 40); ++i)
                    colours << qRgb(i * 6, 0, 0);
                image.setColorTable(colours);
            }
            image.fill(0);
            QVERIFY(image.save(path, "BMP"));
        }
        pictor::RememberFolder(pictor::DialogUse::OpenPicture, path);
        const auto dialog = pictor::NewPictureDialog(nullptr, "All pictures (*.bmp *.ico)");
        auto* preview = dialog->findChild<pictor::PicturePreview*>();
        QVERIFY(preview);
        dialog->show();
        // The file has to be in the list before the key press, which would otherwise find nothing
        // to highlight.
        QCOMPARE(listedNames(*dialog, 1), QStringList{name});
        // The user highlights the file in the list.
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        list->setFocus();
        // Home moves to the first entry, which is the only file here; a real key event takes the
        // same path as a user's.
        QTest::keyClick(list, Qt::Key_Home);
        QTRY_COMPARE(preview->description(), description);
        if (format >= 0 && !name.endsWith(".ico")) {
            // Compared in device-independent pixels, so the check also holds on a scaled screen.
            QCOMPARE(preview->picture().deviceIndependentSize().toSize(), QSize(42, 29));
            QVERIFY(preview->isVisible());
        } else {
            QVERIFY(preview->picture().isNull());
        }
    }

    // The description comes from the headers, so a bitmap too large to decode still tells its
    // size, and what the pages refuse is no picture here either.
    void previewDescribesBitmapsFromTheirHeaders_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size"); // the file's size; its pixel data is left sparse
        QTest::addColumn<QString>("description");
        const QByteArray large = bmp::File(9000, 9000, 24, bmp::Rgb, {}, {});
        // The headers take 14 + 40 = 54 bytes. A row is 9000 * 3 = 27000 bytes, a multiple of four
        // and so without padding, which makes 243000054 bytes in all.
        const qint64 largeSize = 54 + qint64(27000) * 9000;
        QTest::newRow("9000 x 9000") << large << largeSize << "9000 x 9000 Pixel, 24 Bit Farbtiefe";
        // One byte short is enough for a refusal: the preview weighs the file's size against what
        // the header promises.
        QTest::newRow("9000 x 9000, cut short") << large << largeSize - 1 << "Kein lesbares Bild";
        const QByteArray stream = bmp::RunLength(42, 29, false);
        QTest::newRow("run-length coded")
            << stream << qint64(stream.size()) << "42 x 29 Pixel, 8 Bit Farbtiefe";
        // Here the header is whole and the coded data loses its last five bytes, so the fault lies
        // in the stream itself.
        QTest::newRow("run-length coded, cut short")
            << stream.chopped(5) << qint64(stream.size() - 5) << "Kein lesbares Bild";
    }
    void previewDescribesBitmapsFromTheirHeaders() {
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(QString, description);
        QTemporaryDir folder;
        QFile file(folder.filePath("picture.bmp"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(head) == head.size());
        // Grows the file to its stated size without writing 243 MB; for the run-length rows the
        // size is already right and nothing changes.
        QVERIFY(file.resize(size));
        file.close();
        pictor::PicturePreview preview;
        preview.showFile(file.fileName());
        QCOMPARE(preview.description(), description);
        // Only the 42 x 29 row gives both a description and a picture. The 9000 x 9000 bitmap is
        // described yet has no picture, and the cut files have neither.
        QCOMPARE(preview.picture().isNull(), !description.startsWith("42 x 29"));
    }

    // The box is never shown, as its buttons have their texts once they are added.
    void qtsOwnTextsSpeakGerman() {
        QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    }
};

// Written out instead of using QTEST_MAIN because the tests need the wizard's own application
// object: they expect German texts but load no language themselves. It must be built before any
// widget. The result of qExec() becomes the exit code, zero when all tests passed.
int main(int argc, char** argv) {
    TPictorApplication app(argc, argv);
    TestDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogs.moc"
