// The masks page: masks made or kept on show, the cycling samples, the user's own masks.

#include "MaskFixtures.h"
#include "masks/MaskRoutines.h"
#include "masks/Page_4_Mask.h"
#include "masks/PictureLabel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace {

// In a mask white marks a transparent pixel and black one that shows the icon.
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
// The icon's background colour, at its top left pixel among others; pixels of exactly this colour
// become transparent in a mask the page makes.
constexpr QRgb Key = qRgb(10, 20, 30);
constexpr QRgb Magenta = qRgb(255, 0, 255);

// An 8-bit palette icon: the key colour around a drawn square, and one key pixel inside it.
QImage Icon(int w, int h) {
    QImage image(w, h, QImage::Format_Indexed8);
    // Entry 2 differs from the key colour by one step of blue, so a comparison with any tolerance
    // would wrongly take it for transparent.
    image.setColorTable({Key, qRgb(200, 30, 30), qRgb(10, 20, 31)});
    image.fill(0);
    // Leaves a border of five pixels: in the 42 x 29 icon the square covers x 5 to 36 and y 5 to
    // 23.
    for (int y = 5; y < h - 5; ++y)
        for (int x = 5; x < w - 5; ++x)
            image.setPixel(x, y, 1);
    // This key pixel does not touch the border, so a mask made by filling inwards from the edge
    // would miss it.
    image.setPixel(10, 10, 0);
    image.setPixel(11, 10, 2);
    return image;
}

// The mask expected for Icon. In the 42 x 29 icon (4, 10) and (37, 10) are border and transparent,
// (10, 10) is the enclosed key pixel and transparent too, while (11, 10) with its near colour is
// opaque.
bool IsTransparent(int x, int y, int w, int h) {
    const bool inside = x >= 5 && x < w - 5 && y >= 5 && y < h - 5;
    return !inside || (x == 10 && y == 10);
}

// What the page says of an odd file it refuses: a whole bitmap too large to be held has the wrong
// size, and anything else is no bitmap.
QString RefusalOf(const oddfiles::Row& row, const QString&) {
    return row.problem == common::Problem::BmpTooLarge ? QStringLiteral("Falsche Größe")
                                                       : QStringLiteral("Kein BMP");
}

// Loads through TPictureHolder rather than QImage's own reader. The depth of the file is not to be
// seen in the result, so tests check that on the raw bytes with BmpBitCount.
QImage Read(const QString& path) {
    TPictureHolder holder;
    holder.loadFromFile(path);
    return holder.bitmap();
}

// Opens the wizard on the masks page with both icons already in the working directory. With enter
// false the page stays null until enter is called, which lets a test lay out files first; such
// tests check ready instead.
struct MaskPage : WizardFixture {
    TPageMask* page = nullptr;
    // Puts both icons in place as the icon page leaves them; then the masks page is entered.
    explicit MaskPage(bool enter = true, const QString& workParent = {})
        : WizardFixture(workParent) {
        if (!ready)
            return;
        WriteAll(workFile("menui.bmp"), Encode(Icon(42, 29), "BMP"));
        WriteAll(workFile("progi.bmp"), Encode(Icon(44, 44), "BMP"));
        // The parameter hides the method of the same name, hence the explicit this in the call.
        if (enter)
            this->enter();
    }
    // Shows the page and stops its timer, since a tick from the event loop would change the sample
    // colour between two checks. A failed cast leaves page null for the test to report.
    void enter() {
        wizard->ShowPage(4);
        page = qobject_cast<TPageMask*>(wizard->Pages[4].data());
        if (page)
            page->TiTrans->stop(); // ticks are driven by hand
    }
    // An empty answer stands for a cancelled dialog.
    void chooseMask(bool menu, const QString& answer) {
        seam.openAnswers.enqueue(answer);
        if (menu)
            page->BtDurchsuchenMenuClick();
        else
            page->BtDurchsuchenProgClick();
    }
    // Only writes the file. Unlike offer on the icon page it queues no answer, because chooseMask
    // does that.
    QString offer(const QString& name, const QByteArray& bytes) {
        WriteAll(userFile(name), bytes);
        return userFile(name);
    }
};

QImage Grey(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Neither half is pure black or white, so the page has to threshold it. In row 4 the
            // left half is 144 and must come out black, the right half is 156 and must come out
            // white.
            const int g = x < w / 2 ? 140 + y % 10 : 160 - y % 5; // 140..149 and 156..160
            image.setPixel(x, y, qRgb(g, g, g));
        }
    return image;
}

} // namespace

class TestPage4 : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row, so that the language of an odd file's row does not stay for the
    // next test.
    void cleanup() { LoadRowLanguage(QString()); }

    void firstEntryMakesAndSavesBothMasks() {
        MaskPage f;
        QVERIFY(f.page);
        QVERIFY(f.seam.messages.isEmpty());
        for (const auto& [maskName, previewName, w, h] :
             {std::tuple{"menum.bmp", "menu.bmp", 42, 29},
              std::tuple{"progm.bmp", "prog.bmp", 44, 44}}) {
            const QByteArray bytes = ReadAll(f.workFile(maskName));
            // The icon file has 8 bits, but a mask made from it is stored in 24.
            QCOMPARE(BmpBitCount(bytes), 24);
            const QImage mask = Read(f.workFile(maskName));
            QCOMPARE(mask.size(), QSize(w, h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    QCOMPARE(mask.pixel(x, y), IsTransparent(x, y, w, h) ? White : Black);
            // The previews hold the plain icons, in 24 bits since the icon was converted.
            QCOMPARE(BmpBitCount(ReadAll(f.workFile(previewName))), 24);
            const QImage preview = Read(f.workFile(previewName));
            const QImage icon = Icon(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    QCOMPARE(preview.pixel(x, y), icon.pixel(x, y));
        }
        QCOMPARE(f.page->EdMenuIcon->text(), QDir::toNativeSeparators(f.workFile("menum.bmp")));
        QCOMPARE(f.page->EdProgIcon->text(), QDir::toNativeSeparators(f.workFile("progm.bmp")));
        QVERIFY(f.wizard->BtVor->isEnabled());
        QVERIFY(f.wizard->BtZur->isEnabled());
        QVERIFY(!f.wizard->BtBuild->isEnabled());
        QVERIFY(!f.wizard->BtClose->isEnabled());
        // Making the mask must not paint over this picture: the enclosed key pixel still has its
        // own colour.
        QCOMPARE(f.page->ImMenuBack->Picture.bitmap().pixel(10, 10), Key);
    }

    void keptMaskIsUsedUnchanged() {
        MaskPage f(false);
        QVERIFY(f.ready);
        // A mask from an earlier visit, for another icon, and stored in 1 bit.
        QImage kept(42, 29, QImage::Format_Mono);
        // The palette order fixes the meaning of the bits: 0 is black and 1 is white, so this mask
        // is transparent in its top row only.
        kept.setColorTable({Black, White});
        kept.fill(0);
        for (int x = 0; x < 42; ++x)
            kept.setPixel(x, 0, 1);
        const QByteArray bytes = Encode(kept, "BMP");
        QVERIFY(WriteAll(f.workFile("menum.bmp"), bytes));
        f.enter();
        QVERIFY(f.page);
        QCOMPARE(ReadAll(f.workFile("menum.bmp")), bytes);
        const QImage& shown = f.page->ImMenuMask->Picture.bitmap();
        QCOMPARE(shown.pixel(5, 0), White);
        // A mask made from the icon would be white here, as (0, 1) lies in the border. Black
        // proves that the kept file is the one on show.
        QCOMPARE(shown.pixel(0, 1), Black);
        // The icon was not converted for a mask, so the preview keeps the icon file's depth.
        const int iconBits = BmpBitCount(ReadAll(f.workFile("menui.bmp")));
        // Without this the next comparison could not tell a converted icon from an unconverted
        // one.
        QVERIFY(iconBits < 24);
        QCOMPARE(BmpBitCount(ReadAll(f.workFile("menu.bmp"))), iconBits);
        // No program mask was kept, so that one was made on entering and its icon converted to 24
        // bits on the way.
        QCOMPARE(BmpBitCount(ReadAll(f.workFile("prog.bmp"))), 24);
    }

    void firstTickPaintsTheTransparentPixelsMagenta() {
        MaskPage f;
        QVERIFY(f.page);
        QCOMPARE(f.page->ImMenu->Picture.bitmap().pixel(0, 0), Key);
        // The first tick moves the colour on from its start to magenta and sets the interval to
        // 500 ms. The loop below also checks that opaque pixels, the near-key one at (11, 10)
        // among them, keep the icon's colour.
        f.page->TiTransTimer();
        QCOMPARE(f.page->TiTrans->interval(), 500);
        QCOMPARE(f.page->SampleColor.rgb(), Magenta);
        for (const auto& [image, w, h] :
             {std::tuple{f.page->ImMenu, 42, 29}, std::tuple{f.page->ImProg, 44, 44}}) {
            const QImage& sample = image->Picture.bitmap();
            const QImage icon = Icon(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    QCOMPARE(sample.pixel(x, y),
                             IsTransparent(x, y, w, h) ? Magenta : icon.pixel(x, y));
        }
        // The second colour is white. Each tick has to start from the icon again, as the magenta
        // pixels no longer have the key colour.
        f.page->TiTransTimer();
        QCOMPARE(f.page->ImMenu->Picture.bitmap().pixel(0, 0), White);
    }

    void timerTicksFirstAtOnce() {
        MaskPage f;
        QVERIFY(f.page);
        // The fixture stopped the timer, so it is started again here to run on the event loop: it
        // waits 1 ms for the first tick and 500 ms for those after it.
        f.page->TiTrans->start();
        QCOMPARE(f.page->TiTrans->interval(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(f.page->TiTrans->interval(), 500, 2000);
        // Read right after the wait, as the second tick half a second later would turn this pixel
        // white.
        QCOMPARE(f.page->ImMenu->Picture.bitmap().pixel(0, 0), Magenta);
    }

    void tickWithoutIconFileLeavesTheSample() {
        MaskPage f;
        QVERIFY(f.page);
        f.page->TiTransTimer();
        // A tick reads the icon files again, so one is taken away and the other damaged to cover
        // both ways of failing.
        QVERIFY(QFile::remove(f.workFile("menui.bmp")));
        QVERIFY(WriteAll(f.workFile("progi.bmp"), "damaged"));
        const QImage menuBefore = f.page->ImMenu->Picture.bitmap();
        const QImage progBefore = f.page->ImProg->Picture.bitmap();
        f.page->TiTransTimer();
        QCOMPARE(f.page->ImMenu->Picture.bitmap(), menuBefore);
        QCOMPARE(f.page->ImProg->Picture.bitmap(), progBefore);
        // The timer goes on running, so a message from a failed tick would come back every half
        // second.
        QVERIFY(f.seam.errors.isEmpty());
        QVERIFY(f.seam.messages.isEmpty());
    }

    void greyUserMaskIsThresholded() {
        MaskPage f;
        QVERIFY(f.page);
        f.page->TiTransTimer(); // magenta
        f.page->TiTransTimer(); // white
        const QString chosen = f.offer("grey.bmp", Encode(Grey(42, 29), "BMP"));
        // Next is already on after entering. Turning it off by hand shows that the choice itself
        // sets it again.
        f.wizard->BtVor->setEnabled(false);
        f.chooseMask(true, chosen);
        QVERIFY2(f.seam.messages.isEmpty(), qPrintable(f.seam.messages.join(", ")));
        QVERIFY(f.wizard->BtVor->isEnabled());
        QCOMPARE(f.page->EdMenuIcon->text(), QDir::toNativeSeparators(chosen));
        QCOMPARE(BmpBitCount(ReadAll(f.workFile("menum.bmp"))), 24);
        const QImage mask = Read(f.workFile("menum.bmp"));
        const QImage preview = Read(f.workFile("menu.bmp"));
        const QImage icon = Icon(42, 29);
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 42; ++x) {
                // The grey mask changes at x = 42 / 2 = 21: in the top row x 20 holds 140 and
                // gives black, x 21 holds 160 and gives white. The icon's key colour no longer
                // counts, so (0, 0) keeps it in the preview.
                const bool transparent = x >= 21;
                QCOMPARE(mask.pixel(x, y), transparent ? White : Black);
                // Repainted at once in the colour of that moment, which is not advanced.
                QCOMPARE(preview.pixel(x, y), transparent ? White : icon.pixel(x, y));
            }
        QCOMPARE(f.page->SampleColor.rgb(), White);
    }

    void refusedUserMasks_data() {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString noBmp = QStringLiteral("Kein BMP");
        const QString size = QStringLiteral("Falsche Größe");
        // Of the right size for the menu, yet refused with the message for a wrong size. The icon
        // page calls the same kind of file no bitmap.
        const QByteArray ico = Encode(Grey(42, 29), "ICO");
        QTest::newRow("icon of the right size") << true << "m.ico" << ico << size;
        // The suffix is in capitals, so the kind must be recognised whatever the case of the file
        // name.
        QTest::newRow("icon as program mask") << false << "p.ICO" << ico << size;
        QTest::newRow("enhanced metafile") << true << "m.emf" << EmfBytes() << size;
        QTest::newRow("png") << true << "m.png" << Encode(Grey(42, 29), "PNG") << noBmp;
        QTest::newRow("wrong size") << true << "m.bmp" << Encode(Grey(44, 44), "BMP") << size;
    }
    void refusedUserMasks() {
        QFETCH(bool, menu);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        MaskPage f;
        QVERIFY(f.page);
        // The first tick, magenta. The one during the message is then the second and paints white,
        // and the last one below is the third and paints yellow.
        f.page->TiTransTimer();
        const QString maskFile = f.workFile(menu ? "menum.bmp" : "progm.bmp");
        const QString previewFile = f.workFile(menu ? "menu.bmp" : "prog.bmp");
        // Removed so that finding it again proves it was written after the choice.
        QVERIFY(QFile::remove(previewFile));
        // A tick while the message box is open paints with what the mask image then holds.
        f.seam.onMessage = [&](const QString&) { f.page->TiTransTimer(); };
        f.chooseMask(menu, f.offer(name, bytes));
        QCOMPARE(f.seam.messages, QStringList{message});
        QVERIFY(!f.wizard->BtVor->isEnabled());
        QVERIFY2(!QFile::exists(maskFile), "a refused mask's file must be deleted");
        QCOMPARE((menu ? f.page->EdMenuIcon : f.page->EdProgIcon)->text(), QString());
        QVERIFY((menu ? f.page->ImMenuMask : f.page->ImProgMask)->Picture.isEmpty());
        // The preview holds the sample as the last tick painted it, in white.
        QVERIFY(QFile::exists(previewFile));
        // Column 40 lies right of the drawn square in both icons, which ends before x 37 in the
        // menu icon and before x 39 in the program icon.
        QCOMPARE(Read(previewFile).pixel(40, 0), White);
        // With the mask gone the next tick paints the whole sample.
        f.page->TiTransTimer();
        const QImage& sample = (menu ? f.page->ImMenu : f.page->ImProg)->Picture.bitmap();
        // This pixel is inside the square and was opaque under the mask made on entering, so
        // yellow here shows that no mask holds the paint back any more.
        QCOMPARE(sample.pixel(20, 20), qRgb(255, 255, 0));
    }

    // The masks made on entering are in place before the first step.
    void nextOnlyWithBothMasks_data() { NextStepRows(); }
    void nextOnlyWithBothMasks() {
        QFETCH(QString, steps);
        MaskPage f;
        QVERIFY(f.page);
        // 20 x 20 fits neither mask, so one file serves as the wrong choice for both.
        const QString wrong = f.offer("wrong.bmp", Encode(Grey(20, 20), "BMP"));
        const QString menu = f.offer("m.bmp", Encode(Grey(42, 29), "BMP"));
        const QString prog = f.offer("p.bmp", Encode(Grey(44, 44), "BMP"));
        for (const QString& step : steps.split(' ')) {
            const bool isMenu = step[0] == 'M';
            f.chooseMask(isMenu, step[1] == '+' ? (isMenu ? menu : prog) : wrong);
        }
        // True because entering has made both masks. A refused choice deletes its mask, and only a
        // good one for the same icon brings it back.
        const bool next = BothInPlaceAfter(steps, true);
        QCOMPARE(f.wizard->BtVor->isEnabled(), next);
        QCOMPARE(QFile::exists(f.workFile("menum.bmp")) && QFile::exists(f.workFile("progm.bmp")),
                 next);
    }

    // The table of odd files as the menu mask: taken as the core takes it, else refused with
    // one message and no mask file; a named pipe would block the window for good if it were
    // opened to be read.
    void oddBitmapsGetTheCoresVerdict_data() {
        oddfiles::addRows({oddfiles::Kind::Bmp}, {QStringLiteral("C"), QStringLiteral("de")});
    }
    void oddBitmapsGetTheCoresVerdict() {
        const auto [kind, row, language] = oddfiles::current();
        LoadRowLanguage(language);
        MaskPage f;
        QVERIFY(f.page);
        const QString path = f.userFile(oddfiles::fileName(kind));
        QVERIFY(oddfiles::make(row, path));
        const oddfiles::Clock clock;
        f.chooseMask(true, path);
        CheckOddVerdict(f, {kind, row, language}, path, clock, RefusalOf(row, path),
                        QFile::exists(f.workFile("menum.bmp")),
                        f.page->ImMenuMask->Picture.width());
        // Next was on after entering, so a refusal has to turn it off along with removing the
        // mask.
        if (!row.accepted())
            QVERIFY(!f.wizard->BtVor->isEnabled());
        oddfiles::unmake(path);
    }

    void fullDiskDuringAMaskSaveKeepsTheEarlierMask_data() { test::FullDisk::rows(); }
    void fullDiskDuringAMaskSaveKeepsTheEarlierMask() {
        QFETCH(bool, real);
        test::FullDisk disk;
        if (real && !disk.ready())
            QSKIP(qPrintable(disk.whyNot()));
        MaskPage f(true, real ? disk.path() : QString());
        QVERIFY(f.page);
        const QByteArray mask = ReadAll(f.workFile("menum.bmp"));
        const QByteArray preview = ReadAll(f.workFile("menu.bmp"));
        const QString shown = f.page->EdMenuIcon->text();
        // Written before the disk is filled, so that only the page's own save can fail.
        const QString chosen = f.offer("grey.bmp", Encode(Grey(42, 29), "BMP"));
        {
            // Ends with the block so that the checks run without the fault; the real row never
            // creates it.
            std::optional<InjectedFullDisk> fault;
            if (real)
                disk.fill();
            else
                fault.emplace();
            f.chooseMask(true, chosen);
            disk.release();
        }
        QCOMPARE(f.seam.messages.size(), 1);
        QVERIFY2(
            SaysDiskFull(f.seam.messages.first(), f.workFile("menum.bmp"), real && !disk.isTmpfs()),
            qPrintable(f.seam.messages.first()));
        QCOMPARE(ReadAll(f.workFile("menum.bmp")), mask);
        // The preview must go with the mask that stayed, so it may not be repainted from the mask
        // that could not be saved.
        QCOMPARE(ReadAll(f.workFile("menu.bmp")), preview);
        QCOMPARE(f.page->EdMenuIcon->text(), shown);
        // QImage takes pictures of different formats as unequal, so the file's picture is brought
        // to the format of the one on show first.
        QCOMPARE(f.page->ImMenuMask->Picture.bitmap(),
                 Read(f.workFile("menum.bmp")).convertToFormat(QImage::Format_RGB888));
        QVERIFY(f.wizard->BtVor->isEnabled());
    }

    void masksThatCannotBeSavedOnShowLeaveNextOff() {
        MaskPage f(false);
        QVERIFY(f.ready);
        {
            // Covers only the entering, where the masks are made. The icons were written by the
            // constructor before it.
            InjectedFullDisk fault;
            f.enter();
        }
        QVERIFY(f.page);
        // Neither mask can be saved, but the user gets a single message, and it names the menu
        // mask.
        QCOMPARE(f.seam.messages.size(), 1);
        QVERIFY2(SaysDiskFull(f.seam.messages.first(), f.workFile("menum.bmp"), false),
                 qPrintable(f.seam.messages.first()));
        QVERIFY(!QFile::exists(f.workFile("menum.bmp")));
        QVERIFY2(!f.wizard->BtVor->isEnabled(), "the build would wait for the missing masks");
    }

    void linksInTheWorkingFilesPlaceAreReplaced_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("preview written on show") << "menu.bmp";
        QTest::newRow("mask written at a choice") << "menum.bmp";
    }
    void linksInTheWorkingFilesPlaceAreReplaced() {
        QFETCH(QString, name);
        MaskPage f(false);
        QVERIFY(f.ready);
        const QByteArray theirs = "the user's own file";
        QVERIFY(WriteAll(f.userFile("theirs"), theirs));
        // This link must be there before entering, since the preview is written then. The mask's
        // link has to wait: a file already under the mask's name would be taken as a kept mask.
        if (name == "menu.bmp")
            QVERIFY(QFile::link(f.userFile("theirs"), f.workFile(name)));
        f.enter();
        QVERIFY(f.page);
        if (name == "menum.bmp") {
            // Entering has made the mask, and QFile::link fails when the name is already in use.
            QVERIFY(QFile::remove(f.workFile(name)));
            QVERIFY(QFile::link(f.userFile("theirs"), f.workFile(name)));
            f.chooseMask(true, f.offer("grey.bmp", Encode(Grey(42, 29), "BMP")));
        }
        QVERIFY2(f.seam.messages.isEmpty(), qPrintable(f.seam.messages.join(", ")));
        QVERIFY(!QFileInfo(f.workFile(name)).isSymLink());
        QCOMPARE(Read(f.workFile(name)).size(), QSize(42, 29));
        QCOMPARE(ReadAll(f.userFile("theirs")), theirs);
    }

    void cancelledDialogWritesNothing() {
        MaskPage f;
        QVERIFY(f.page);
        // With the previews gone, any write after a cancelled dialog would show as a new file.
        for (const char* name : {"menu.bmp", "prog.bmp"})
            QVERIFY(QFile::remove(f.workFile(name)));
        const QByteArray mask = ReadAll(f.workFile("menum.bmp"));
        f.chooseMask(true, QString());
        f.chooseMask(false, QString());
        // Proves that both dialogs did open, so the checks below are not met by clicks that did
        // nothing.
        QCOMPARE(f.seam.openFilters.size(), 2);
        QVERIFY(f.seam.openFilters.first().contains("*.wmf"));
        QVERIFY(!QFile::exists(f.workFile("menu.bmp")));
        QVERIFY(!QFile::exists(f.workFile("prog.bmp")));
        QCOMPARE(ReadAll(f.workFile("menum.bmp")), mask);
        QVERIFY(f.wizard->BtVor->isEnabled());
        QVERIFY(f.seam.messages.isEmpty());
    }

    void reentryKeepsTheMaskMadeForAnEarlierIcon() {
        MaskPage f;
        QVERIFY(f.page);
        const QByteArray mask = ReadAll(f.workFile("menum.bmp"));
        f.wizard->BtZurClick();
        QImage other(42, 29, QImage::Format_RGB888);
        // An icon of one colour has no square, so a mask made from it could not equal the earlier
        // one.
        other.fill(qRgb(1, 1, 1));
        QVERIFY(WriteAll(f.workFile("menui.bmp"), Encode(other, "BMP")));
        f.wizard->BtVorClick();
        auto* page = qobject_cast<TPageMask*>(f.wizard->Pages[4].data());
        QVERIFY(page && page != f.page);
        // This page was not opened through enter, so its timer has to be stopped here before a
        // tick moves the colour on from its start.
        page->TiTrans->stop();
        QCOMPARE(ReadAll(f.workFile("menum.bmp")), mask);
        QCOMPARE(page->ImMenuMask->Picture.bitmap().pixel(20, 20), Black);
        QCOMPARE(page->SampleColor.rgb(), SampleLime.rgb());
    }
};

QTEST_MAIN(TestPage4)
#include "tst_page4.moc"
