// The wizard driven like a user, from the welcome page to the saved installation file, with our
// own bmconv, genaif and makesis at the real timer; then the file is checked as the phone reads
// it, and the AIF inside it goes through the editor's reader and window.

#include "../common/SisInstaller.h"
#include "../vellum/ui/scripteddialogs.h"
#include "WizardDriver.h"

#include "aifreader.h"
#include "fmain.h"
#include "mbmimage.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened comes back as an empty array, with no error of its own.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tool(const char* name) {
    // The literals are joined at compile time, so the build has to define PICTOR_SDK_TOOLS_DIR as
    // a quoted string.
    return QStringLiteral(PICTOR_SDK_TOOLS_DIR "/") + QLatin1String(name);
}

// The menu icon as an 8-bit palette bitmap, the program icon in 24 bits; both with a background
// colour at the top left that also stands inside the drawing, where it must turn transparent.
QImage menuIcon() {
    QImage image(42, 29, QImage::Format_RGB888);
    image.fill(QColor(0, 128, 128));
    QPainter p(&image);
    p.fillRect(4, 3, 34, 23, QColor(255, 200, 0));
    // The hole in the background colour covers x 16 to 25 and y 10 to 18; the mask check at the
    // end of the build test reads a pixel inside it.
    p.fillRect(16, 10, 10, 9, QColor(0, 128, 128));
    p.fillRect(30, 5, 4, 4, QColor(200, 0, 0));
    // The painter has to let go of the image before it is converted.
    p.end();
    // Threshold conversion scatters no dither dots, so the background stays one even colour that
    // matches the top-left pixel.
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

QImage programIcon() {
    QImage image(44, 44, QImage::Format_RGB888);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    // No outline, and QPainter does not smooth edges unless told to, so the picture holds just its
    // three flat colours.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200));
    p.drawEllipse(4, 4, 36, 36);
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(14, 14, 16, 16);
    return image;
}

// Each channel cut to its top four bits: what a 12-bit colour bitmap keeps.
bool sameAt12Bits(const QImage& expected, const QImage& actual, QString* where) {
    // Sizes come first, because the loop reads both pictures at the same positions. The text in
    // where is set only on a mismatch.
    if (expected.size() != actual.size()) {
        *where = QStringLiteral("size %1x%2").arg(actual.width()).arg(actual.height());
        return false;
    }
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
            // Shifting by 4 drops the low half of a channel: 200 and 207 both give 12 and count as
            // equal, 208 gives 13 and does not.
            if ((qRed(e) >> 4) != (qRed(a) >> 4) || (qGreen(e) >> 4) != (qGreen(a) >> 4) ||
                (qBlue(e) >> 4) != (qBlue(a) >> 4)) {
                *where = QStringLiteral("pixel %1,%2").arg(x).arg(y);
                return false;
            }
        }
    return true;
}

// A mask as the phone sees it: true where the icon shows (black).
QList<bool> opaque(const QImage& mask) {
    // Row by row, so the pixel at (x, y) has the index y * width + x.
    QList<bool> result;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            result << (qGray(mask.pixel(x, y)) < 128);
    return result;
}

} // namespace

// The two tests form a chain: Qt Test runs the slots in the order of their declaration, and the
// second takes the AIF that the first pulled out of the saved file. The folder belongs to the
// object, so files written by one test are still there for the other.
class ProductWizard : public QObject {
    Q_OBJECT

    QTemporaryDir user;
    // Stays empty if the build test stops before it has unpacked the file; the editor test then
    // skips itself.
    QByteArray aif; // the AIF inside the saved installation file
    // Copies of the wizard's masks, kept because its work folder is gone by the time the result is
    // compared.
    QImage madeMenuMask, madeProgramMask;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void wizardBuildsAnInstallableSis() {
        QTemporaryDir programDir, cache;
        // The wizard's program folder holds the tools under other names: bmconv lies there as
        // mbm.dll, genaif as aif.dll, makesis as sis.dll.
        for (auto [shipped, name] :
             {std::pair{"mbm.dll", "bmconv"}, {"aif.dll", "genaif"}, {"sis.dll", "makesis"}})
            QVERIFY(QFile::copy(tool(name), programDir.filePath(QLatin1String(shipped))));
        // Both names contain blanks, so the run also covers such paths.
        const QString menuPath = user.filePath(QStringLiteral("my menu icon.bmp"));
        const QString programPath = user.filePath(QStringLiteral("my program icon.bmp"));
        QVERIFY(menuIcon().save(menuPath, "BMP"));
        QVERIFY(programIcon().save(programPath, "BMP"));
        const QString saved = user.filePath(QStringLiteral("Abc_Icon.sis"));

        ScriptedSeam seam;
        seam.reallyStart = true; // our own tools, for real
        {
            // The block ends the wizard's life before the file is examined, so the checks after it
            // rest on what was saved to disk.
            TWizardMain w({programDir.path(), cache.filePath(QStringLiteral("Pictor_Temp"))});
            WizardMain = &w;
            QVERIFY(w.FormCreate());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));

            // Within this block the name hides the member folder of the same name, which is why
            // the paths were worked out above.
            WizardDriver user{w, seam};

            // Welcome: "New Icon  " is the way on.
            QVERIFY(user.welcome() && user.welcome()->isVisible());
            user.newIcon();
            QCOMPARE(w.CurrentPage, 2);

            // Program details, typed.
            user.typeDetails(QStringLiteral("101f7bf1"), QStringLiteral("Abc"),
                             QStringLiteral("Abc"));
            // A simulated click reaches its button even when another one covers it, so the test
            // first makes sure that a user could hit it.
            QCOMPARE(user.inFront(w.BtVor), w.BtVor);
            QVERIFY(w.BtVor->isEnabled());
            user.next();
            QCOMPARE(w.CurrentPage, 3);
            // Typed in small letters, kept in capitals.
            QCOMPARE(w.ProgUID, QStringLiteral("101F7BF1"));

            // Icons.
            user.chooseIcons(menuPath, programPath);
            // The wizard had no complaint about either picture.
            QCOMPARE(seam.messages, QStringList());
            QVERIFY(w.BtVor->isEnabled());
            user.next();
            QCOMPARE(w.CurrentPage, 4);

            // Masks: made from the top-left colours.
            QVERIFY(madeMenuMask.load(w.WorkFile(QStringLiteral("menum.bmp")), "BMP"));
            // Both masks have to be loaded now: leaving the wizard removes the folder they lie in.
            QVERIFY(madeProgramMask.load(w.WorkFile(QStringLiteral("progm.bmp")), "BMP"));
            QVERIFY(w.BtVor->isEnabled());
            user.next();
            QCOMPARE(w.CurrentPage, 5);

            // Build, at the real tick, until the save dialog opens by itself.
            QCOMPARE(user.inFront(w.BtBuild), w.BtBuild);
            // The answer must be waiting before the build starts, as the save dialog opens without
            // a further click.
            seam.saveAnswers << saved;
            user.build();
            // The event loop runs during the wait, so the wizard's timer and its tools can go on;
            // on a timeout the status and the messages tell how far it got.
            QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(saved),
                                      qPrintable(user.result()->LbBuildStatus->text() + " | " +
                                                 seam.messages.join(" | ")),
                                      30000);
            QCOMPARE(user.result()->LbBuildStatus->text(), QStringLiteral("Finish"));
            QCOMPARE(seam.saveProposals, QStringList{QStringLiteral("Abc_Icon.sis")});
            // After the build the close button lies where the build button was.
            QCOMPARE(user.inFront(w.BtBuild), w.BtClose);
            QCOMPARE(seam.messages, QStringList());
            QCOMPARE(seam.errors, QStringList());

            user.exit();
            // Checked while the wizard still exists, because the path is read from it.
            QVERIFY(!QFileInfo::exists(w.WorkDir));
            WizardMain = nullptr;
        }

        SisInstaller installer(readAll(saved));
        const auto package = installer.read();
        QVERIFY2(package, qPrintable(installer.error));
        QCOMPARE(package->uid1, 0x101F6F88u);
        QCOMPARE(package->type, std::uint16_t(5));
        QCOMPARE(package->languages, QList<std::uint16_t>{3});
        QCOMPARE(package->componentNames, QStringList{QStringLiteral("Abc Icon")});
        QCOMPARE(package->requisites.size(), 1);
        QCOMPARE(package->requisites[0].uid, 0x101F6F88u);
        QCOMPARE(package->files.size(), 1);
        // In an installation file the ! stands for the drive chosen when installing. The typed
        // folder name gives both the folder and the file name.
        QCOMPARE(package->files[0].destination, QStringLiteral("!:\\system\\apps\\Abc\\Abc.aif"));
        // Stored before the AIF itself is checked, so the editor test can still run if one of the
        // checks below fails.
        aif = package->files[0].data;

        const auto read = vellum::readAif(aif);
        QVERIFY(read);
        QCOMPARE(vellum::uidText(read->uid2), QStringLiteral("383A0010"));
        // uidText shows the bytes in reverse order to the typed number: 10 1F 7B F1 becomes F1 7B
        // 1F 10.
        QCOMPARE(vellum::uidText(read->uid3), QStringLiteral("F17B1F10"));
        // The extra parentheses keep the macro from taking the commas in the braces for its own
        // separators.
        QCOMPARE(read->captions,
                 (QList<vellum::Caption>{{QStringLiteral("Abc"), 1}, {QStringLiteral("Abc"), 3}}));
        QCOMPARE(read->bitmapCount, 4);

        const auto mbm = sdk::parseMbm(read->mbm);
        QVERIFY(mbm);
        // Each icon is followed by its mask: 0 and 1 belong to the menu, 2 and 3 to the program.
        // The indexes below rely on this order.
        QCOMPARE(mbm->bitmaps.size(), 4);
        QList<QImage> bitmaps;
        for (const auto& b : mbm->bitmaps) {
            const auto bitmap = sdk::decodeBitmap(b);
            // Must hold before the next line takes the picture out of the result.
            QVERIFY(bitmap);
            bitmaps << *bitmap;
        }
        QString where;
        // The icon is drawn afresh for the comparison, and its palette colours become plain RGB
        // first.
        QVERIFY2(
            sameAt12Bits(menuIcon().convertToFormat(QImage::Format_RGB888), bitmaps[0], &where),
            qPrintable("the menu icon differs at " + where));
        QVERIFY2(sameAt12Bits(programIcon(), bitmaps[2], &where),
                 qPrintable("the program icon differs at " + where));
        // Only the shape counts: both sides are reduced to shown or hidden, so different bit
        // depths do not matter.
        QCOMPARE(opaque(bitmaps[1]), opaque(madeMenuMask));
        QCOMPARE(opaque(bitmaps[3]), opaque(madeProgramMask));
        // The background colour inside the menu icon's drawing is transparent too.
        QVERIFY(!opaque(madeMenuMask)[12 * 42 + 20]);
        // The width is 42, so 12 * 42 + 20 is the pixel (20, 12) in the hole, and 6 * 42 + 6 is
        // (6, 6) on the yellow area, which has to show.
        QVERIFY(opaque(madeMenuMask)[6 * 42 + 6]);
    }

    void editorReplacesTheIconsOfTheBuiltAif() {
        if (aif.isEmpty())
            QSKIP("needs the AIF of the wizard's build");
        const QString aifPath = user.filePath(QStringLiteral("Abc.aif"));
        QFile f(aifPath);
        // write() returns the number of bytes taken, so a short write fails here too.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(aif) == aif.size());
        // Closing flushes the data, so the editor window finds the whole file.
        f.close();

        // New icons, made by our bmconv from bitmaps of the right sizes.
        QImage menu(42, 29, QImage::Format_RGB888), menuMask(42, 29, QImage::Format_RGB888);
        QImage prog(44, 44, QImage::Format_RGB888), progMask(44, 44, QImage::Format_RGB888);
        menu.fill(QColor(0, 200, 0));
        prog.fill(QColor(0, 0, 200));
        // Opposite masks: black shows the whole menu icon, white hides the whole program icon.
        menuMask.fill(Qt::black);
        progMask.fill(Qt::white);
        QVERIFY(menu.save(user.filePath(QStringLiteral("m.bmp")), "BMP"));
        QVERIFY(menuMask.save(user.filePath(QStringLiteral("mm.bmp")), "BMP"));
        QVERIFY(prog.save(user.filePath(QStringLiteral("p.bmp")), "BMP"));
        QVERIFY(progMask.save(user.filePath(QStringLiteral("pm.bmp")), "BMP"));
        QProcess bmconv;
        // Lets the arguments below be plain file names, which matters because each one carries its
        // bitmap's depth in front.
        bmconv.setWorkingDirectory(user.path());
        // The output comes first, then the bitmaps in the order that an AIF keeps them, icon
        // before mask. In /c12m.bmp the c12 asks for 12-bit colour and m.bmp is the file; /2mm.bmp
        // stores mm.bmp with 2 bits per pixel.
        bmconv.start(tool("bmconv"), {QStringLiteral("new.mbm"), QStringLiteral("/c12m.bmp"),
                                      QStringLiteral("/2mm.bmp"), QStringLiteral("/c12p.bmp"),
                                      QStringLiteral("/2pm.bmp")});
        QVERIFY(bmconv.waitForFinished(20000));
        // The exit code means something only once the process has finished, hence the wait before
        // it.
        QCOMPARE(bmconv.exitCode(), 0);

        ScriptedDialogs dialogs;
        TFormMain window(dialogs, aifPath);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Polled rather than read once, so the list may also fill after the window has appeared.
        QTRY_COMPARE(window.ListBox1->count(), 2);
        QCOMPARE(window.Edit3->text(), QStringLiteral("F17B1F10"));

        // The scripted answer has to be queued before the handler runs, since the handler opens
        // the dialog; the same goes for the save below.
        dialogs.openAnswers << user.filePath(QStringLiteral("new.mbm"));
        window.SpeedButton2Click();
        QCOMPARE(window.Edit1->text(), user.filePath(QStringLiteral("new.mbm")));
        const QString out = user.filePath(QStringLiteral("Abc-new.aif"));
        dialogs.saveAnswers << out;
        window.ToolButton2Click();
        // Exactly these two dialogs in this order, so no message or question came up in between.
        QCOMPARE(dialogs.kinds(), (QStringList{QStringLiteral("open"), QStringLiteral("save")}));

        const auto read = vellum::readAif(readAll(out));
        QVERIFY(read);
        // Replacing the pictures must leave the UID and the captions as the wizard wrote them.
        QCOMPARE(vellum::uidText(read->uid3), QStringLiteral("F17B1F10"));
        QCOMPARE(read->captions,
                 (QList<vellum::Caption>{{QStringLiteral("Abc"), 1}, {QStringLiteral("Abc"), 3}}));
        const auto mbm = sdk::parseMbm(read->mbm);
        QVERIFY(mbm && mbm->bitmaps.size() == 4);
        // The colour has passed through 4 bits per channel: 200 is C8 in hex, its top half C is
        // 12, and spread back over 8 bits that is 12 * 17 = 204. Zero stays zero.
        QCOMPARE(sdk::decodeBitmap(mbm->bitmaps[0])->pixel(5, 5), qRgb(0, 204, 0));
        QCOMPARE(sdk::decodeBitmap(mbm->bitmaps[2])->pixel(5, 5), qRgb(0, 0, 204));
    }
};

QTEST_MAIN(ProductWizard)
#include "tst_product_wizard.moc"
