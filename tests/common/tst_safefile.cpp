// Replacing a file: a failed write is reported and the old file stays; links are handled as asked.
#include "FullDisk.h"
#include "readfile.h"
#include "safefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as "<missing>", so a comparison tells it apart from an empty
// file and the failure message shows which it was.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Write and copy calls return a Failure that converts to true on error, so `QVERIFY(!...)` demands
// success and a bare `QVERIFY(...)` demands a failure. The fault set by failWritesAfter outlives
// the call that sets it: a test arms it around the writes it is meant for and disarms it with -1.
class TestSafeFile : public QObject {
    Q_OBJECT

private slots:
    void writeReplacesWholeFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.bin");
        QVERIFY(!safefile::write(path, "old"));
        // 3145735 bytes: the odd 7 at the end make the size no multiple of a power-of-two block,
        // so losing the last partial block would show.
        const QByteArray big(3 * 1024 * 1024 + 7, 'n');
        QVERIFY(!safefile::write(path, big));
        QCOMPARE(readAll(path), big);
    }

    // Small files were the ones lost: Qt kept them in its buffer and renamed the empty file.
    void failedWriteKeepsOldFile_data() {
        QTest::addColumn<int>("size");
        // The number of bytes let through before writes fail with the given errno. In the second
        // row 40 of the 100 bytes get out, so a partly written file must not count either.
        QTest::addColumn<qint64>("failAfter");
        QTest::newRow("small file, nothing written") << 100 << qint64(0);
        QTest::newRow("small file, cut") << 100 << qint64(40);
        QTest::newRow("large file, first 4096 bytes") << 100000 << qint64(4096);
    }
    void failedWriteKeepsOldFile() {
        QFETCH(int, size);
        QFETCH(qint64, failAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.bin");
        QVERIFY(!safefile::write(path, "old"));
        safefile::testing::failWritesAfter(failAfter, ENOSPC);
        const safefile::Failure f = safefile::write(path, QByteArray(size, 'n'));
        // Disarmed before the first check on the result, because a failed check returns from the
        // function at once and would leave the fault in force for the tests after it.
        safefile::testing::failWritesAfter(-1, 0);
        QVERIFY2(f, "a failed write was reported as success");
        QVERIFY(f.is(safefile::Problem::DiskFull));
        // The failure names the path the caller asked for, and its error is the errno given to
        // failWritesAfter.
        QCOMPARE(f.path, path);
        QCOMPARE(f.error, ENOSPC);
        QCOMPARE(readAll(path), QByteArray("old"));
        // The listing must be exactly the target's name, so a second entry left beside it by the
        // failed write fails the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bin"});
    }

    // A file written in pieces reaches its place only on commit, and only when every piece was
    // written; abandoned, it leaves the old file and no temporary file behind.
    void streamCommitsOnlyWhatWasWrittenWhole_data() {
        QTest::addColumn<qint64>("failAfter"); // < 0: no fault
        QTest::addColumn<bool>("commit");
        QTest::addColumn<QByteArray>("expected");
        // 3 + 2097152 + 1 = 2097156 bytes, in the same three pieces the test writes. The limits
        // are chosen against these sizes: 1 falls inside the first piece, 1048576 inside the
        // second, and 2097155 lets through all but the final "c".
        const QByteArray whole = QByteArray(3, 'a') + QByteArray(2 * 1024 * 1024, 'b') + "c";
        QTest::newRow("committed") << qint64(-1) << true << whole;
        QTest::newRow("abandoned") << qint64(-1) << false << QByteArray("old");
        QTest::newRow("first piece fails") << qint64(1) << true << QByteArray("old");
        QTest::newRow("a later piece fails") << qint64(1024 * 1024) << true << QByteArray("old");
        QTest::newRow("last piece fails") << qint64(whole.size() - 1) << true << QByteArray("old");
    }
    void streamCommitsOnlyWhatWasWrittenWhole() {
        QFETCH(qint64, failAfter);
        QFETCH(bool, commit);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.bin");
        QVERIFY(!safefile::write(path, "old"));
        safefile::testing::failWritesAfter(failAfter, ENOSPC);
        safefile::Failure first, last;
        {
            // The stream lives in a block of its own so that it is destroyed before the checks
            // below. In the abandoned row nothing calls commit, and the destructor alone has to
            // drop what was written.
            safefile::Stream out;
            QVERIFY(!out.open(path));
            for (const QByteArray& piece :
                 {QByteArray(3, 'a'), QByteArray(2 * 1024 * 1024, 'b'), QByteArray("c")}) {
                const safefile::Failure f = out.write(piece);
                // Only the first failure is kept. The loop goes on writing after it, so the later
                // pieces and the commit are tried on a stream that has already failed.
                if (f && !first)
                    first = f;
                // Checked after each piece: until the commit, a reader of the path must see the
                // old contents, whether or not a piece has failed.
                QCOMPARE(readAll(path), QByteArray("old"));
            }
            if (commit)
                last = out.commit();
        }
        safefile::testing::failWritesAfter(-1, 0);
        // Each limit in the table is smaller than the 2097156 bytes written, so a row with a fault
        // must see one of its writes fail, and a row without one must see none.
        QCOMPARE(bool(first), failAfter >= 0);
        if (first) {
            QVERIFY(first.is(safefile::Problem::DiskFull));
            QCOMPARE(first.path, path);
            QVERIFY2(last, "a commit after a failed write was reported as success");
        } else {
            // Also holds for the abandoned row, where `last` was never assigned and a default
            // Failure means no error.
            QVERIFY(!last);
        }
        QCOMPARE(readAll(path), expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bin"});
    }

    // A header known only at the end is written over its place; a seek past what is written
    // (which would leave a hole of zeros) fails the stream, and so does a write after the seek
    // that the disk refuses: the old file stays in both cases.
    void streamSeeksBackOverWhatIsWritten_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("failAfter"); // < 0: no fault
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("back to the start") << qint64(0) << qint64(-1) << QByteArray("HEADbody");
        // "....body" is 8 bytes long; four bytes written at 2 replace bytes 2 to 5 and leave "dy"
        // standing, so the length stays 8. At 8 the same write appends and the file grows to 12.
        QTest::newRow("into the middle") << qint64(2) << qint64(-1) << QByteArray("..HEADdy");
        QTest::newRow("to the end") << qint64(8) << qint64(-1) << QByteArray("....bodyHEAD");
        QTest::newRow("past the end") << qint64(9) << qint64(-1) << QByteArray("old");
        QTest::newRow("before the start") << qint64(-1) << qint64(-1) << QByteArray("old");
        QTest::newRow("the rewrite fails") << qint64(0) << qint64(2) << QByteArray("old");
    }
    void streamSeeksBackOverWhatIsWritten() {
        QFETCH(qint64, position);
        QFETCH(qint64, failAfter);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.bin");
        QVERIFY(!safefile::write(path, "old"));
        safefile::Stream out;
        QVERIFY(!out.open(path));
        QVERIFY(!out.write("....body"));
        // Armed only after the body is written, so the limit of 2 in the last row strikes in the
        // middle of "HEAD".
        safefile::testing::failWritesAfter(failAfter, ENOSPC);
        const safefile::Failure seek = out.seek(position);
        const safefile::Failure write = out.write("HEAD");
        const safefile::Failure commit = out.commit();
        safefile::testing::failWritesAfter(-1, 0);
        // Position 8, directly behind the last byte, still fits because it leaves no gap.
        const bool fits = position >= 0 && position <= 8;
        QCOMPARE(bool(seek), !fits);
        // A refused seek must make the following write fail too; otherwise "HEAD" would land
        // wherever the stream happened to stand.
        QCOMPARE(bool(write), !fits || failAfter >= 0);
        QVERIFY2(bool(commit) == (expected == "old"), "a failed stream was committed");
        QCOMPARE(readAll(path), expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bin"});
    }

    void writeAllRenamesNothingWhenOneFails() {
        QTemporaryDir dir;
        const QString a = dir.filePath("a"), b = dir.filePath("b");
        QVERIFY(!safefile::writeAll({{a, "oldA"}, {b, "oldB"}}));
        // "newA" takes 4 of the 6 bytes and "newB" gets the other 2. That `a` still reads "oldA"
        // afterwards shows that no file is put in place until the contents of all of them are
        // written.
        safefile::testing::failWritesAfter(6, ENOSPC); // the first file fits, the second not
        const safefile::Failure f = safefile::writeAll({{a, "newA"}, {b, "newB"}});
        safefile::testing::failWritesAfter(-1, 0);
        QVERIFY(f);
        QCOMPARE(readAll(a), QByteArray("oldA"));
        QCOMPARE(readAll(b), QByteArray("oldB"));
    }

    // A real full disk: a small tmpfs when we may mount one, else a file size limit, which the
    // kernel enforces for every user.
    void realFullDiskKeepsOldFile() {
        test::FullDisk disk;
        if (!disk.ready())
            QSKIP(qPrintable(disk.whyNot()));
        const QString path = disk.filePath("a.bin");
        // The old file has to exist before fill() uses up the room.
        QVERIFY(disk.prepareOldFile(path, "old"));
        disk.fill();
        const safefile::Failure f = safefile::write(path, QByteArray(100, 'n'));
        disk.release();
        QVERIFY2(f, "writing to a full disk was reported as success");
        QCOMPARE(readAll(path), QByteArray("old"));
        // A tmpfs says ENOSPC; a file size limit says EFBIG, in the system's own words.
        QVERIFY2(f.is(safefile::Problem::DiskFull) || !f.system.isEmpty(),
                 "a failed write gave no reason");
    }

    void linksFollowedOrReplaced() {
        QTemporaryDir dir;
        const QString real = dir.filePath("real"), link = dir.filePath("link");
        QVERIFY(!safefile::write(real, "real"));
        QVERIFY(QFile::link(real, link));
        QVERIFY(!safefile::write(link, "through", safefile::Links::Follow));
        QCOMPARE(readAll(real), QByteArray("through"));
        QVERIFY(!safefile::write(link, "own", safefile::Links::Replace));
        QCOMPARE(readAll(real), QByteArray("through"));
        // Needed besides the contents, since reading through a link gives its target's bytes and
        // cannot show what the path itself is.
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(readAll(link), QByteArray("own"));
    }

    void copyRefusesWhatIsNoRegularFile() {
        QTemporaryDir dir;
        QVERIFY(safefile::copy(dir.path(), dir.filePath("x")).is(safefile::Problem::Folder));
        QVERIFY(safefile::copy(dir.filePath("missing"), dir.filePath("x"))
                    .is(safefile::Problem::Missing));
        QVERIFY(!safefile::write(dir.filePath("big"), QByteArray(2000, 'b')));
        // The last argument is the largest size accepted: 2000 bytes against 1000 is refused,
        // while the call below without a limit copies the same file. The refusals so far share the
        // target "x", so one check shows that none of them created it.
        QVERIFY(
            safefile::copy(dir.filePath("big"), dir.filePath("x"), safefile::Links::Follow, 1000));
        QVERIFY(!QFile::exists(dir.filePath("x")));
        QVERIFY(!safefile::copy(dir.filePath("big"), dir.filePath("x")));
        QCOMPARE(readAll(dir.filePath("x")).size(), 2000);
    }

    // Every input is read through one path that refuses, before anything can wait on it, what
    // is not a regular file of a size the reader takes.
    void readFileGivesOneVerdict_data() {
        // Serves both as the file's name in the temporary folder and as the choice of what to
        // create there; a kind starting with '/' is used as the path itself.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("problem");
        QTest::newRow("regular file") << "file" << int(common::Problem::None);
        QTest::newRow("empty file") << "empty" << int(common::Problem::None);
        // Opening a pipe for reading normally blocks until someone opens it for writing, and
        // /dev/zero never comes to an end, so a reader that did not refuse these two could hang
        // the test.
        QTest::newRow("named pipe nobody writes to") << "fifo" << int(common::Problem::NotRegular);
        QTest::newRow("device") << "/dev/zero" << int(common::Problem::NotRegular);
        QTest::newRow("folder") << "folder" << int(common::Problem::Folder);
        QTest::newRow("missing") << "missing" << int(common::Problem::Missing);
        QTest::newRow("larger than the reader takes") << "big" << int(common::Problem::TooLarge);
    }
    void readFileGivesOneVerdict() {
        QFETCH(QString, kind);
        QFETCH(int, problem);
        QTemporaryDir dir;
        QString path = dir.filePath(kind);
        // "missing" matches no branch, so nothing is created for it.
        if (kind == "file")
            QVERIFY(!safefile::write(path, "contents"));
        else if (kind == "empty")
            QVERIFY(!safefile::write(path, {}));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "big")
            QVERIFY(!safefile::write(path, QByteArray(1001, 'b')));
        else if (kind.startsWith('/'))
            path = kind;
        // The limit is 1000 and the "big" file has 1001 bytes, the smallest size that is too
        // large.
        const common::Result<QByteArray> read = common::readFile(path, 1000);
        QCOMPARE(int(read.failure().problem), problem);
        QCOMPARE(read.ok(), problem == int(common::Problem::None));
        if (read)
            QCOMPARE(*read, kind == "file" ? QByteArray("contents") : QByteArray());
        else
            QCOMPARE(read.failure().path, path);
        // For a file that is too large, the failure carries the size found, not the limit.
        if (kind == "big")
            QCOMPARE(read.failure().value, 1001);
        QFile file;
        // Opening without reading must reach the same verdict for the same path and limit.
        QCOMPARE(int(common::openFile(file, path, 1000).problem), problem);
    }
};

// No widgets are used, so a core application is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
