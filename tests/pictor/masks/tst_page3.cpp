// The icon bitmaps page: choosing, copying and checking the two icons.

#include "MaskFixtures.h"
#include "masks/Page_3_Icon.h"
#include "masks/PictureLabel.h"

#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

// Opens the wizard on the icon page for one test. The page pointer stays null when the fixture is
// not ready or Pages[3] holds another type, so each test checks it before use.
struct IconPage : WizardFixture {
    TPageIcon* page = nullptr;
    explicit IconPage(const QString& workParent = {}) : WizardFixture(workParent) {
        if (!ready)
            return;
        wizard->ShowPage(3);
        page = qobject_cast<TPageIcon*>(wizard->Pages[3].data());
    }
    // Writes a user file and answers the next dialog with it.
    QString offer(const QString& name, const QByteArray& bytes) {
        // The answers form a queue, so one offer serves one choose and has to come before it. The
        // returned path is what the edit field should show, in native separators.
        const QString path = userFile(name);
        WriteAll(path, bytes);
        seam.openAnswers.enqueue(path);
        return path;
    }
    // Calls the click handler directly instead of going through the button, so the outcome can be
    // checked as soon as this returns.
    void choose(bool menu) {
        if (menu)
            page->BtDurchsuchenMenuClick();
        else
            page->BtDurchsuchenProgClick();
    }
    // Chooses a good icon of the right size; returns the file chosen.
    QString chooseValid(bool menu);
    // The working copy has a fixed name whatever the chosen file is called, so a second choice for
    // the same icon lands in the same place.
    QString workName(bool menu) const { return workFile(menu ? "menui.bmp" : "progi.bmp"); }
    QLineEdit* edit(bool menu) const { return menu ? page->EdMenuIcon : page->EdProgIcon; }
    TPictureLabel* image(bool menu) const { return menu ? page->ImMenu : page->ImProg; }
};

QByteArray Bmp(int w, int h, int depth = 24) {
    return Encode(Pattern(w, h, depth), "BMP");
}
// Tests compare the working copy with a fresh call of this, so it must give the same bytes each
// time: 42 x 29 for the menu icon, 44 x 44 for the program icon, both in 24 bits.
QByteArray ValidIcon(bool menu) {
    return menu ? Bmp(42, 29) : Bmp(44, 44);
}

// The user file is m.bmp or p.bmp on each call, so a second call for the same icon rewrites the
// first file. Tests may rely on these names.
QString IconPage::chooseValid(bool menu) {
    const QString path = offer(menu ? "m.bmp" : "p.bmp", ValidIcon(menu));
    choose(menu);
    return path;
}

// What the page says of an odd file it refuses: a file too large to be copied is named with the
// reason, a whole bitmap too large to be held has the wrong size, and anything else is no bitmap.
QString RefusalOf(const oddfiles::Row& row, const QString& path) {
    // This case comes first because its message carries the path in native separators, while the
    // other two are fixed texts.
    if (row.thing == oddfiles::Thing::Sparse)
        return QStringLiteral("Die Datei %1 konnte nicht gelesen werden: Die Datei ist zu groß.")
            .arg(QDir::toNativeSeparators(path));
    return row.problem == common::Problem::BmpTooLarge ? QStringLiteral("Falsche Größe")
                                                       : QStringLiteral("Kein BMP");
}

} // namespace

class TestPage3 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each data row, also after a failed one, so a language loaded for an
    // odd file does not reach the next test.
    void cleanup() { LoadRowLanguage(QString()); }

    void firstShowWaitsForBothIcons() {
        IconPage f;
        QVERIFY(f.page);
        QCOMPARE(f.page->EdMenuIcon->text(), QStringLiteral("C:\\"));
        QCOMPARE(f.page->EdProgIcon->text(), QStringLiteral("C:\\"));
        QVERIFY(f.page->ImMenu->Picture.isEmpty());
        QVERIFY(!f.wizard->BtVor->isEnabled());
        QVERIFY(f.wizard->BtZur->isEnabled());
        QVERIFY(!f.wizard->BtClose->isEnabled());
        QVERIFY(!f.wizard->BtBuild->isEnabled());
    }

    void acceptsEveryBmpDepth_data() {
        QTest::addColumn<int>("depth");
        QTest::newRow("1-bit") << 1;
        QTest::newRow("4-bit") << 4;
        QTest::newRow("8-bit") << 8;
        QTest::newRow("24-bit") << 24;
    }
    void acceptsEveryBmpDepth() {
        QFETCH(int, depth);
        IconPage f;
        QVERIFY(f.page);
        const QByteArray bytes = Bmp(42, 29, depth);
        // Makes sure the encoder really stored the depth asked for; otherwise several rows could
        // test the same kind of file.
        QCOMPARE(BmpBitCount(bytes), depth);
        const QString chosen = f.offer("menu.bmp", bytes);
        f.choose(true);
        QVERIFY2(f.seam.messages.isEmpty(), qPrintable(f.seam.messages.join(", ")));
        // The copy must equal the source byte for byte: a 1-bit file stays a 1-bit file and is not
        // saved again from the loaded picture.
        QCOMPARE(ReadAll(f.workName(true)), bytes);
        QCOMPARE(f.page->EdMenuIcon->text(), QDir::toNativeSeparators(chosen));
        // Picture holds what was loaded and pixmap what the label paints, so both have to follow
        // the choice.
        QCOMPARE(f.page->ImMenu->Picture.bitmap().size(), QSize(42, 29));
        QCOMPARE(f.page->ImMenu->pixmap().size(), QSize(42, 29));
        QVERIFY2(!f.wizard->BtVor->isEnabled(), "one icon alone must not enable Next");
    }

    void refusesWhatIsNoRightBitmap_data() {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString noBmp = QStringLiteral("Kein BMP");
        const QString size = QStringLiteral("Falsche Größe");
        // The ICO has the right 42 x 29 size, so only its kind can be the reason for the refusal.
        QTest::newRow("icon file")
            << true << "m.ico" << Encode(Pattern(42, 29, 24), "ICO") << noBmp;
        QTest::newRow("enhanced metafile") << true << "m.emf" << EmfBytes() << noBmp;
        QTest::newRow("metafile") << false << "p.wmf" << WmfBytes() << noBmp;
        QTest::newRow("42 x 30") << true << "m.bmp" << Bmp(42, 30) << size;
        // Width and height swapped give the same 1218 pixels as a good icon, so a check of the
        // area alone would let this through.
        QTest::newRow("29 x 42") << true << "m.bmp" << Bmp(29, 42) << size;
        // Good as a menu icon but not here: each icon has its own size.
        QTest::newRow("menu size as program icon") << false << "p.bmp" << Bmp(42, 29) << size;
        QTest::newRow("44 x 43") << false << "p.bmp" << Bmp(44, 43) << size;
    }
    void refusesWhatIsNoRightBitmap() {
        QFETCH(bool, menu);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        IconPage f;
        QVERIFY(f.page);
        // The other icon in place, so that a wrong Next state shows.
        f.offer("other.bmp", ValidIcon(!menu));
        f.choose(!menu);
        f.offer(name, bytes);
        f.choose(menu);
        // The list covers the whole test, so this also shows that the good other icon was taken
        // without a message.
        QCOMPARE(f.seam.messages, QStringList{message});
        QVERIFY(!f.wizard->BtVor->isEnabled());
        QVERIFY2(!QFile::exists(f.workName(menu)), "the refused copy must be deleted");
        QCOMPARE(f.edit(menu)->text(), QString());
        QVERIFY(f.image(menu)->Picture.isEmpty());
        QVERIFY(f.image(menu)->pixmap().isNull());
        // The other icon is not touched.
        QCOMPARE(ReadAll(f.workName(!menu)), ValidIcon(!menu));
        QVERIFY(!f.image(!menu)->Picture.isEmpty());
    }

    void nextOnlyWithBothIcons_data() { NextStepRows(); }
    void nextOnlyWithBothIcons() {
        QFETCH(QString, steps);
        IconPage f;
        QVERIFY(f.page);
        // The first character picks the icon, M for the menu and anything else for the program.
        // The second tells the file: M+ offers a good 42 x 29 bitmap, and M with another sign
        // offers one of 20 x 20, which is wrong for both icons.
        for (const QString& step : steps.split(' ')) {
            const bool menu = step[0] == 'M';
            f.offer("chosen.bmp", step[1] == '+' ? ValidIcon(menu) : Bmp(20, 20));
            f.choose(menu);
        }
        // False because neither icon is in place before the first step.
        const bool next = BothInPlaceAfter(steps, false);
        QCOMPARE(f.wizard->BtVor->isEnabled(), next);
        QCOMPARE(QFile::exists(f.workName(true)) && QFile::exists(f.workName(false)), next);
    }

    // The table of odd files as the menu icon: taken as the core takes it, else refused with
    // one message and no working copy, and what is no file at once. A whole bitmap too large to
    // be held is refused for its size; one cut short is no bitmap.
    void oddBitmapsGetTheCoresVerdict_data() {
        oddfiles::addRows({oddfiles::Kind::Bmp}, {QStringLiteral("C"), QStringLiteral("de")});
    }
    void oddBitmapsGetTheCoresVerdict() {
        const auto [kind, row, language] = oddfiles::current();
        // Loaded before the wizard is built, so that the page comes up in the row's language.
        LoadRowLanguage(language);
        IconPage f;
        QVERIFY(f.page);
        const QString path = f.userFile(oddfiles::fileName(kind));
        QVERIFY(oddfiles::make(row, path));
        f.seam.openAnswers.enqueue(path);
        // Started after the wizard and the odd file are made, so that only the choice itself is
        // timed.
        const oddfiles::Clock clock;
        f.choose(true);
        CheckOddVerdict(f, {kind, row, language}, path, clock, RefusalOf(row, path),
                        QFile::exists(f.workName(true)), f.page->ImMenu->Picture.width());
        // What is taken is the user's file byte for byte.
        QCOMPARE(ReadAll(f.workName(true)), row.accepted() ? row.bytes : QByteArray());
        oddfiles::unmake(path);
    }

    void fullDiskDuringTheCopyKeepsTheEarlierIcon_data() { test::FullDisk::rows(); }
    void fullDiskDuringTheCopyKeepsTheEarlierIcon() {
        QFETCH(bool, real);
        test::FullDisk disk;
        // Only the row with a real disk can be skipped; the row with the injected fault needs no
        // such disk.
        if (real && !disk.ready())
            QSKIP(qPrintable(disk.whyNot()));
        // The working directory lies on the small disk in the real row, so the copy is what runs
        // out of room.
        IconPage f(real ? disk.path() : QString());
        QVERIFY(f.page);
        const QString earlier = f.chooseValid(true);
        f.chooseValid(false);
        QVERIFY(f.wizard->BtVor->isEnabled());
        // Right in size, so only the full disk can stop it. Its 8 bits set its bytes apart from
        // the earlier 24-bit icon, which is how the check below tells which one is in place.
        f.offer("new.bmp", Bmp(42, 29, 8));
        {
            // The fault must end with this block, before the checks. It is optional so that the
            // real row runs without it.
            std::optional<InjectedFullDisk> fault;
            if (real)
                disk.fill();
            else
                fault.emplace();
            f.choose(true);
            disk.release();
        }
        QCOMPARE(f.seam.messages.size(), 1);
        QVERIFY2(SaysDiskFull(f.seam.messages.first(), f.workName(true), real && !disk.isTmpfs()),
                 qPrintable(f.seam.messages.first()));
        QCOMPARE(ReadAll(f.workName(true)), ValidIcon(true));
        QCOMPARE(f.page->EdMenuIcon->text(), QDir::toNativeSeparators(earlier));
        QCOMPARE(f.page->ImMenu->Picture.width(), 42);
        QVERIFY(f.wizard->BtVor->isEnabled());
        // A half-written file beside the working copy would show here, since hidden files are
        // listed too and the filter keeps each name containing menui.
        QCOMPARE(QDir(f.wizard->WorkDir).entryList(QDir::Files | QDir::Hidden).filter("menui"),
                 QStringList{"menui.bmp"});
    }

    void linkInTheWorkingCopysPlaceIsReplaced() {
        IconPage f;
        QVERIFY(f.page);
        const QByteArray theirs = Bmp(42, 29, 8);
        QVERIFY(WriteAll(f.userFile("theirs.bmp"), theirs));
        // The link takes the working copy's name before the choice. Writing through it would
        // overwrite the user's own file, so the link itself must give way to a plain file.
        QVERIFY(QFile::link(f.userFile("theirs.bmp"), f.workName(true)));
        f.chooseValid(true);
        QVERIFY(f.seam.messages.isEmpty());
        QVERIFY(!QFileInfo(f.workName(true)).isSymLink());
        QCOMPARE(ReadAll(f.workName(true)), ValidIcon(true));
        QCOMPARE(ReadAll(f.userFile("theirs.bmp")), theirs);
    }

    void wrongMenuIconAfterBothAndAgain() {
        IconPage f;
        QVERIFY(f.page);
        f.chooseValid(true);
        f.chooseValid(false);
        // One row too high. The refusal must take back a Next that was already on and leave the
        // program icon alone; a good choice then turns it on again.
        f.offer("wrong.bmp", Bmp(42, 30));
        f.choose(true);
        QVERIFY(!f.wizard->BtVor->isEnabled());
        QVERIFY(!QFile::exists(f.workName(true)));
        QVERIFY(QFile::exists(f.workName(false)));
        f.offer("again.bmp", ValidIcon(true));
        f.choose(true);
        QVERIFY(f.wizard->BtVor->isEnabled());
    }

    void failedCopyIsNoBitmap() {
        IconPage f;
        QVERIFY(f.page);
        f.chooseValid(true);
        // This file is never written, so the copy fails at its source. Unlike a full disk, that
        // drops the earlier icon.
        f.seam.openAnswers.enqueue(f.userFile("vanished.bmp"));
        f.choose(true);
        QCOMPARE(f.seam.messages, QStringList{QStringLiteral("Kein BMP")});
        QVERIFY2(f.page->ImMenu->Picture.isEmpty(), "the earlier icon must not show");
        QVERIFY(!QFile::exists(f.workName(true)));
    }

    void choosingTheWorkingCopyItselfKeepsIt() {
        IconPage f;
        QVERIFY(f.page);
        f.chooseValid(true);
        // Source and target are the same file here. Clearing the target before reading the source
        // would lose the icon.
        f.seam.openAnswers.enqueue(f.workName(true));
        f.choose(true);
        QVERIFY(f.seam.messages.isEmpty());
        QCOMPARE(ReadAll(f.workName(true)), ValidIcon(true));
    }

    void reentryShowsTheWorkingCopies() {
        IconPage f;
        QVERIFY(f.page);
        f.chooseValid(true);
        f.chooseValid(false);
        f.wizard->BtZurClick();
        f.wizard->BtVorClick();
        QCOMPARE(f.wizard->CurrentPage, 3);
        auto* page = qobject_cast<TPageIcon*>(f.wizard->Pages[3].data());
        // Going back and forward builds another page object, so f.page serves only for this
        // comparison and the new pointer is used from here on.
        QVERIFY(page && page != f.page);
        // The new page knows only the working copies, so it shows their paths and not those of the
        // files the user chose.
        QCOMPARE(page->EdMenuIcon->text(), QDir::toNativeSeparators(f.workName(true)));
        QCOMPARE(page->EdProgIcon->text(), QDir::toNativeSeparators(f.workName(false)));
        QCOMPARE(page->ImMenu->Picture.bitmap().size(), QSize(42, 29));
        QCOMPARE(page->ImProg->Picture.bitmap().size(), QSize(44, 44));
        QVERIFY(f.wizard->BtVor->isEnabled());
    }

    void cancelChangesNothing() {
        IconPage f;
        QVERIFY(f.page);
        f.chooseValid(false);
        f.chooseValid(true);
        f.choose(true); // the queue is empty: cancelled
        f.choose(false);
        QVERIFY(f.seam.messages.isEmpty());
        QVERIFY(f.wizard->BtVor->isEnabled());
        QCOMPARE(f.page->EdMenuIcon->text(), QDir::toNativeSeparators(f.userFile("m.bmp")));
        QCOMPARE(ReadAll(f.workName(true)), ValidIcon(true));
        QCOMPARE(f.page->ImMenu->Picture.width(), 42);
    }

    void dialogOffersEveryPictureKind() {
        IconPage f;
        QVERIFY(f.page);
        // No answer is queued, so the dialog is cancelled, but the seam still records the filter
        // it was opened with.
        f.choose(true);
        QCOMPARE(f.seam.openFilters.size(), 1);
        // Qt separates the entries of a file filter with two semicolons. The first entry covers
        // all four kinds, and the other four take one kind each.
        const QStringList types = f.seam.openFilters.first().split(QStringLiteral(";;"));
        QCOMPARE(types.size(), 5);
        for (const char* pattern : {"*.bmp", "*.ico", "*.emf", "*.wmf"})
            QVERIFY2(types.first().contains(QLatin1String(pattern)), pattern);
        QVERIFY(types[1].startsWith(QLatin1String("Bitmaps")) && types[1].contains("*.bmp"));
        // The negative checks catch an entry that lists more than its own kind.
        QVERIFY(types[2].contains("*.ico") && !types[2].contains("*.bmp"));
        QVERIFY(types[3].contains("*.emf") && !types[3].contains("*.wmf"));
        QVERIFY(types[4].contains("*.wmf") && !types[4].contains("*.emf"));
    }
};

QTEST_MAIN(TestPage3)
#include "tst_page3.moc"
