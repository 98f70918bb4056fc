// End to end with our own bmconv, genaif and makesis at the real 500 ms tick: the SIS that the
// wizard builds must install an AIF holding the four bitmaps with the application's UID and
// caption.
#include "../../common/SisInstaller.h"
#include "build_fixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

#include <optional>

namespace {

// A folder fixed at compile time wins over the environment variable. With neither, the result is
// empty and both tests skip themselves.
QString toolsDir() {
#ifdef PICTOR_SDK_TOOLS_DIR
    return QStringLiteral(PICTOR_SDK_TOOLS_DIR);
#else
    // Before the tools are part of the build: point PICTOR_SDK_TOOLS at a folder holding them.
    return qEnvironmentVariable("PICTOR_SDK_TOOLS");
#endif
}

// Little-endian reads that refuse to leave the data.
struct Bytes {
    QByteArray data;
    // The value is built from the highest byte down: 37 00 00 10 gives 0x10, 0x1000, 0x100000 and
    // then 0x10000037. The offset is 64 bits wide, so adding the width to a 32-bit offset taken
    // from a damaged file cannot wrap past the check. A width above 4 would push bytes out of the
    // result.
    std::optional<quint32> u(qint64 offset, int width) const {
        if (offset < 0 || offset + width > data.size())
            return std::nullopt;
        quint32 v = 0;
        for (int i = width - 1; i >= 0; --i)
            v = (v << 8) | quint8(data[offset + i]);
        return v;
    }
    // QByteArray::mid would quietly return a shorter piece at the end of the data. Here a range
    // that does not fit gives no value, so a truncated file cannot pass for a short one.
    std::optional<QByteArray> mid(qint64 offset, qint64 length) const {
        if (offset < 0 || length < 0 || offset + length > data.size())
            return std::nullopt;
        return data.mid(offset, length);
    }
};

// QVERIFY2 returns from the function around it, so this belongs directly in a void test function.
// It declares two names, var_ and var, and therefore cannot be the body of an if without braces.
#define READ(var, expr)                                                                            \
    const auto var##_ = (expr);                                                                    \
    QVERIFY2(var##_.has_value(), #expr " lies outside the file");                                  \
    const auto var = *var##_

} // namespace

// Both tests run the whole build through the wizard's own buttons and then look at what came out.
// The first takes the SIS apart and follows the offsets inside the AIF, the second presses the
// Bluetooth button and compares what the send tool received. Without the built tools they skip.
class TestBuildEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void buildMakesAnInstallableAif();
    void sendHandsTheBuiltSisToTheDesktopsTool();
};

void TestBuildEndToEnd::buildMakesAnInstallableAif() {
    const QString tools = toolsDir();
    if (tools.isEmpty() || !QFileInfo::exists(tools + QStringLiteral("/bmconv")))
        QSKIP("our bmconv, genaif and makesis are not built here");

    BuildWizard b(QString(), tools);
    b.w->TiCreated->setInterval(500);
    b.seam.reallyStart = true;
    QTemporaryDir target;
    const QString saved = target.filePath(QStringLiteral("Abc_Icon.sis"));
    // The answer has to wait in the queue before the click, because the finish opens the save
    // dialog by itself when there is no Bluetooth stack.
    b.seam.saveAnswers << saved;

    int ticks = 0;
    // -1 means that no tick has seen "Finish" yet; the wait below ends when this turns to 0 or
    // more.
    qint64 finishedAfter = -1;
    QElapsedTimer clock;
    connect(b.w->TiCreated, &QTimer::timeout, this, [&] {
        ++ticks;
        if (finishedAfter < 0 && b.status() == QStringLiteral("Finish"))
            finishedAfter = clock.elapsed();
    });
    clock.start();
    b.w->BtBuildClick();
    // The stage "err" also ends the wait, so a failed build is reported at once by the checks that
    // follow, with its message, and not after the full 80 seconds.
    QVERIFY(
        QTest::qWaitFor([&] { return finishedAfter >= 0 || b.w->BuildStage == "err"; }, 5 * 16000));
    QVERIFY2(b.seam.messages.isEmpty(), qPrintable(b.seam.messages.join('\n')));
    QCOMPARE(b.status(), QStringLiteral("Finish"));
    qInfo("click to Finish: %lld ms, %d ticks", finishedAfter, ticks);
    // Our tools take a few milliseconds: each stage passes at its first tick.
    QVERIFY2(ticks <= 6, qPrintable(QStringLiteral("%1 ticks").arg(ticks)));
    // Five ticks are the normal run. A sixth, from one tool that missed its tick, gives a warning,
    // and a seventh has already failed above.
    if (ticks > 5)
        qWarning("a tool took longer than one tick");

    const QByteArray sisBytes = readBytes(b.file("Abc.sis"));
    QCOMPARE(readBytes(saved), sisBytes);

    SisInstaller installer(sisBytes);
    const auto sis = installer.read();
    QVERIFY2(sis, qPrintable(installer.error));
    QCOMPARE(sis->uid1, 0x101F6F88u);
    QCOMPARE(sis->uid2, 0x10003A12u);
    QCOMPARE(sis->uid3, 0x10000419u);
    QCOMPARE(sis->files.size(), 1);
    QCOMPARE(sis->type, std::uint16_t(5)); // SISUPGRADE
    QCOMPARE(sis->files[0].destination, QStringLiteral("!:\\system\\apps\\Abc\\Abc.aif"));
    // From here on the AIF is the one taken out of the SIS. The next comparison ties it to the
    // file in the working folder.
    const Bytes aif{sis->files[0].data};
    QCOMPARE(aif.data, readBytes(b.file("Abc.aif")));

    READ(aifUid1, aif.u(0, 4));
    READ(aifUid2, aif.u(4, 4));
    READ(aifUid3, aif.u(8, 4));
    QCOMPARE(aifUid1, 0x10000037u);
    QCOMPARE(aifUid2, 0x10003A38u);
    QCOMPARE(aifUid3, 0x101F7BF1u);

    // Captions: English and German, both "Abc".
    READ(root, aif.u(16, 4));
    READ(captionCount, aif.u(root, 1));
    // The count byte holds twice the number of entries, so two captions read as 4.
    QCOMPARE(captionCount, 4u);
    // An entry takes 6 bytes, a 4-byte offset and a 2-byte language. The entries start at root + 1
    // and root + 7, so the caption table ends at root + 13, where the icon table begins.
    for (int i = 0; i < 2; ++i) {
        READ(at, aif.u(root + 1 + 6 * i, 4));
        READ(language, aif.u(root + 5 + 6 * i, 2));
        QCOMPARE(language, i == 0 ? 1u : 3u);
        READ(lengthByte, aif.u(at, 1));
        // The length byte holds four times the number of characters: 3 * 4 = 12. The text follows
        // it directly.
        QCOMPARE(lengthByte, 12u);
        READ(caption, aif.mid(at + 1, 3));
        QCOMPARE(caption, QByteArray("Abc"));
    }

    // The icon data is the MBM's, four bitmaps: each icon followed by its mask.
    const Bytes mbm{readBytes(b.file("icon.mbm"))};
    READ(trailer, mbm.u(16, 4));
    // The bitmap data lies between the 20-byte head and the trailer. Should the trailer offset be
    // below 20, the unsigned subtraction wraps to a huge length, which mid refuses.
    READ(mbmIcons, mbm.mid(20, trailer - 20));
    READ(aifIcons, aif.mid(20, trailer - 20));
    QCOMPARE(aifIcons, mbmIcons);
    READ(bitmaps, aif.u(root + 13, 1));
    QCOMPARE(bitmaps, 4u);
    const struct {
        quint32 width, height, bpp;
    } expected[] = {{42, 29, 12}, {42, 29, 2}, {44, 44, 12}, {44, 44, 2}};
    // Icon entries are 6 bytes apart as well, at root + 14 and root + 20. Each offset leads to the
    // icon's bitmap, and the mask is found by stepping over that bitmap's length. For icon 1 and k
    // = 1 the expected row is 2 * 1 + 1 = 3, the 44 x 44 mask.
    for (int icon = 0; icon < 2; ++icon) {
        READ(at, aif.u(root + 14 + 6 * icon, 4));
        qint64 record = at;
        for (int k = 0; k < 2; ++k) {
            const auto& e = expected[2 * icon + k];
            READ(length, aif.u(record, 4));
            READ(width, aif.u(record + 8, 4));
            READ(height, aif.u(record + 12, 4));
            READ(bpp, aif.u(record + 24, 4));
            QCOMPARE(width, e.width);
            QCOMPARE(height, e.height);
            QCOMPARE(bpp, e.bpp);
            record += length;
        }
    }
}

// KDE's send tool, a stand-in on PATH, records its arguments and the bytes it read from the
// file it was given: they must be the installation file the build made.
void TestBuildEndToEnd::sendHandsTheBuiltSisToTheDesktopsTool() {
    const QString tools = toolsDir();
    if (tools.isEmpty() || !QFileInfo::exists(tools + QStringLiteral("/bmconv")))
        QSKIP("our bmconv, genaif and makesis are not built here");
    QTemporaryDir record;
    const QByteArray at = record.path().toLocal8Bit();
    // The empty loop leaves the last argument in $file. The copy is written as read.part and then
    // renamed, so a file called "read" is complete as soon as it exists.
    SendToolOnPath tool("bluedevil-sendfile", "KDE",
                        "printf '%s\\n' \"$@\" > '" + at +
                            "/args'\n"
                            "for file; do :; done\n"
                            "cat \"$file\" > '" +
                            at + "/read.part' && mv '" + at + "/read.part' '" + at + "/read'\n");
    // The switches go in through the constructor, because the wizard looks for its send tool while
    // it is being set up.
    BuildWizard b({}, tools, [](ScriptedSeam& seam) {
        seam.realLookups = true;
        seam.reallyStart = true;
    });
    // A short tick just saves time here; the timing itself is the other test's concern.
    b.w->TiCreated->setInterval(50);
    b.w->BtBuildClick();
    QVERIFY(QTest::qWaitFor(
        [&] { return b.status() == QStringLiteral("Finish") || b.w->BuildStage == "err"; }, 20000));
    QCOMPARE(b.status(), QStringLiteral("Finish"));
    QVERIFY2(b.seam.saveProposals.isEmpty(), "the save dialog opened although a tool was found");
    QVERIFY(b.page()->BtBluetooth->isVisible());

    QTest::mouseClick(b.page()->BtBluetooth, Qt::LeftButton);
    const QString read = record.filePath(QStringLiteral("read"));
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(read); }, 10000));
    const QByteArray sisBytes = readBytes(b.file("Abc.sis"));
    QCOMPARE(readBytes(read), sisBytes);
    SisInstaller installer(sisBytes);
    QVERIFY2(installer.read(), qPrintable(installer.error));
    // One argument per line: the option, then the path as a single argument.
    QCOMPARE(readBytes(record.filePath(QStringLiteral("args"))),
             "-f\n" + b.file("Abc_Icon.sis").toLocal8Bit() + "\n");
    // The tool must have ended before the wizard is closed, or closing would ask about the running
    // send and spoil the check for questions.
    QVERIFY(QTest::qWaitFor([&] { return !b.w->SendRunning(); }, 10000));
    QVERIFY2(b.seam.messages.isEmpty(), qPrintable(b.seam.messages.join('\n')));
    b.w->BtCloseClick();
    QVERIFY2(b.seam.questions.isEmpty(), "the sent file counted as unsaved");
    QVERIFY(!QFileInfo::exists(b.w->WorkDir));
}

QTEST_MAIN(TestBuildEndToEnd)
#include "tst_build_e2e.moc"
