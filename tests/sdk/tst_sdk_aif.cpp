// The AIF layout as every program reads and writes it: the header, the caption streams, the MIME
// text, the icons taken out as an MBM, the root stream and the capabilities.

#include "aif.h"
#include "aiffixtures.h"
#include "mbm.h"

#include <QStandardPaths>
#include <QTest>

using namespace fixture;
using common::Problem;

// writerRefuses_data has a column of this type, and a column's type must be known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(common::Problem)

namespace {

// 21 bytes: a 1 and twenty zeros. contents() puts them into the files written here, and
// writerListsEveryOtherBitmap expects them directly after the last icon entry.
QByteArray editorsClosingBlock() {
    return hex("01") + QByteArray(20, '\0');
}

// Input for the writer with fixed UIDs and closing block, so that a test states only what it is
// about. Tests that need other UIDs or another block change the result before they write it.
sdk::AifContents contents(QList<sdk::AifCaption> captions = {}, const QByteArray& mime = {}) {
    sdk::AifContents c;
    c.uid2 = 0x10003A38;
    c.uid3 = 0x12345678;
    c.captions = std::move(captions);
    c.mime = mime;
    c.capabilities = editorsClosingBlock();
    return c;
}

// The whole file, or a failure from taking the icons or from writing; the editor's icon rule.
common::Result<QByteArray> written(const QByteArray& mbm, const sdk::AifContents& c) {
    // 255 is the widest icon taken, and true lets an icons file without bitmaps through.
    // iconRulesOfEachWriter tries the other rule. A failure here is handed on unchanged, so
    // writerRefuses can check the problem and item in the same way whichever of the two steps
    // refused.
    const common::Result<sdk::AifIcons> icons = sdk::aifIconsOf(mbm, 255, true);
    if (!icons)
        return icons.failure();
    return sdk::writeAif(c, *icons);
}

// Item -1 stands for a problem that belongs to no single caption or icon, as in many rows of
// writerRefuses_data.
QString why(const common::Failure& f) {
    return QStringLiteral("refused with problem %1, item %2").arg(int(f.problem)).arg(f.index);
}

} // namespace

// Tests sdk::readAif and sdk::writeAif against each other and against fixed bytes. The reader
// tests build a file from an AifLayout, which can also hold values the writer would refuse, and
// the writer tests pass an MBM file and contents() through written(). The round trips join both
// ways: what was read is written again and compared. QVERIFY2 leaves a test when a result holds a
// failure, so the lines after it may take the value out.
class TestSdkAif : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // What the reader takes and refuses is the table of odd files (tests/common/OddFiles.h);
    // an MBM file, which the viewers show as one, is named as one by the reader.
    void readerNamesAnMbmFile_data() {
        QTest::addColumn<QByteArray>("file");
        // One bitmap reads as no caption and 20 bitmaps; two as a caption at the first record.
        QTest::newRow("an MBM of one bitmap") << mbmFile({bitmapRecord(42, 29)}).bytes;
        QTest::newRow("an MBM of icon and mask") << twoIconMbm().bytes;
    }
    void readerNamesAnMbmFile() {
        QFETCH(QByteArray, file);
        const common::Result<sdk::AifFile> read = sdk::readAif(file);
        QVERIFY2(!read, "an MBM file was read as an AIF file");
        // The exact problem counts here: a refusal for some other reason would pass the line
        // above, but would not tell a viewer that the file is an MBM.
        QCOMPARE(read.failure().problem, Problem::AifIsMbm);
    }

    void readerAcceptsAnyUid2AndChecksum() {
        AifLayout layout;
        // The layout takes the bytes as they stand in the file. They are read little-endian, so DE
        // AD BE EF becomes 0xEFBEADDE.
        layout.uid2 = hex("DEADBEEF");
        const auto read = sdk::readAif(aifFile(layout).bytes);
        QVERIFY2(read, qPrintable(why(read.failure())));
        QCOMPARE(read->uid2, 0xEFBEADDEu);
        QCOMPARE(read->uid3, 0x12345678u);
    }

    // Without a caption nothing marks where the icon data ends and other text begins, so the
    // reader reports no MIME text and keeps everything up to the root stream in the icons it takes
    // out.
    void readerWithoutCaptions() {
        const Mbm mbm = twoIconMbm();
        AifLayout layout = layoutWithIcons(mbm);
        layout.beforeRoot = "text/x";
        const Aif aif = aifFile(layout);
        const auto read = sdk::readAif(aif.bytes);
        QVERIFY2(read, qPrintable(why(read.failure())));
        QVERIFY(read->captions.isEmpty());
        QVERIFY2(read->mime.isEmpty(), "MIME text read from a file without captions");
        const QByteArray& out = read->icons;
        QCOMPARE(le32(out, 16), aif.root);
        QCOMPARE(out.mid(20, aif.root - 20), aif.bytes.mid(20, aif.root - 20));
        // The icons file has its trailer where the AIF had its root: a count of 4 bytes and four
        // offsets of 4 bytes, so 20 bytes after that point.
        QCOMPARE(out.size(), qsizetype(aif.root + 4 + 4 * 4));
    }

    // The length is the byte divided by 4, whatever its low two bits are, but at least 1: 0x14 =
    // 20 gives 5, 4 x 5 + 2 = 22 gives 5, 4 x 4 + 3 = 19 gives 4, and both 0 and 1 give 1. The
    // text in the file stays "Clock" in each row; only the length byte differs.
    void readerCaptionLength_data() {
        QTest::addColumn<int>("lengthByte");
        QTest::addColumn<QByteArray>("caption");
        QTest::newRow("4 x L") << 0x14 << QByteArray("Clock");
        QTest::newRow("0 reads one character") << 0 << QByteArray("C");
        QTest::newRow("1 reads one character") << 1 << QByteArray("C");
        QTest::newRow("4 x L + 2 is an 8-bit text of L") << 5 * 4 + 2 << QByteArray("Clock");
        QTest::newRow("4 x L + 3 is an 8-bit text of L") << 4 * 4 + 3 << QByteArray("Cloc");
    }
    void readerCaptionLength() {
        QFETCH(int, lengthByte);
        QFETCH(QByteArray, caption);
        AifLayout layout;
        layout.captions = {{"Clock", 1, lengthByte}, {"Uhr", 3}};
        const auto read = sdk::readAif(aifFile(layout).bytes);
        QVERIFY2(read, qPrintable(why(read.failure())));
        QCOMPARE(read->captions.value(0).text, caption);
        // A wrong length in the first caption must not move the second, which the root stream
        // finds by an offset of its own.
        QCOMPARE(read->captions.value(1).text, QByteArray("Uhr"));
        QCOMPARE(read->captions.value(1).language, 3);
    }

    void readerOddCountBytesReadTheEntriesHeldWhole_data() {
        QTest::addColumn<bool>("captionCount");
        QTest::newRow("caption count 2n + 1") << true;
        QTest::newRow("icon count 2n + 1") << false;
    }
    // A count byte holds twice the number of entries, so an odd one is rounded down: a caption
    // byte of 3 gives one caption, and an icon byte of 5 gives two icons, which is four bitmaps
    // with their masks. Both rows must therefore read the same as a file with even counts.
    void readerOddCountBytesReadTheEntriesHeldWhole() {
        QFETCH(bool, captionCount);
        const Mbm mbm = twoIconMbm();
        AifLayout layout = layoutWithIcons(mbm);
        layout.captions = {{"Clock", 1}};
        if (captionCount)
            layout.captionCountByte = 3;
        else
            layout.bitmapCount = 5;
        const auto read = sdk::readAif(aifFile(layout).bytes);
        QVERIFY2(read, qPrintable(why(read.failure())));
        QCOMPARE(read->captions.size(), 1);
        // The icons taken out claim the bitmaps they hold, never a fifth one at offset 0.
        QCOMPARE(read->bitmaps, 4);
        QCOMPARE(read->icons, mbm.bytes);
        const auto icons = sdk::parseMbm(read->icons);
        QVERIFY(icons);
        QCOMPARE(icons->bitmaps.size(), 4);
    }

    void readerMimeText_data() {
        QTest::addColumn<QByteArray>("mime");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("two bytes") << QByteArray("ab") << QByteArray("ab");
        // The writer refuses such a text for the same reason, with AifMimeTooShort.
        QTest::newRow("one byte is not read back") << QByteArray("a") << QByteArray();
        QTest::newRow("none") << QByteArray() << QByteArray();
        QTest::newRow("8-bit characters") << QByteArray("t\xe9xt") << QByteArray("t\xe9xt");
    }
    void readerMimeText() {
        QFETCH(QByteArray, mime);
        QFETCH(QByteArray, shown);
        AifLayout layout;
        layout.captions = {{"Clock", 1}};
        layout.mime = mime;
        const auto read = sdk::readAif(aifFile(layout).bytes);
        QVERIFY2(read, qPrintable(why(read.failure())));
        QCOMPARE(read->mime, shown);
    }

    // With a caption in the file, the icons taken out end before the caption's text, unlike in
    // readerWithoutCaptions, where they reach to the root.
    void readerTakesOutTheIcons() {
        const Mbm mbm = twoIconMbm();
        AifLayout layout = layoutWithIcons(mbm);
        layout.captions = {{"Clock", 1}};
        const auto read = sdk::readAif(aifFile(layout).bytes);
        QVERIFY2(read, qPrintable(why(read.failure())));
        QCOMPARE(read->bitmaps, 4);
        // Same offsets in both files, and the masks found by record length: the icons file the
        // AIF was made from comes back byte for byte.
        QCOMPARE(read->icons, mbm.bytes);
    }

    void readerKeepsTheCapabilityBlock_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::newRow("the editor's own") << editorsClosingBlock();
        QTest::newRow("genaif's 16 bytes") << hex("01000000"
                                                  "01000000"
                                                  "00000000"
                                                  "01000000");
        QTest::newRow("longer, from the SDK") << hex("02000000"
                                                     "01000000"
                                                     "01000000"
                                                     "00000000"
                                                     "0000000000000000"
                                                     "AABBCCDD");
        QTest::newRow("none") << QByteArray();
    }
    void readerKeepsTheCapabilityBlock() {
        QFETCH(QByteArray, block);
        AifLayout layout = layoutWithIcons(twoIconMbm());
        layout.captions = {{"Clock", 1}};
        Aif aif = aifFile(layout);
        // Takes the 21-byte closing block off the fixture's file and puts the row's block in its
        // place. The reader must return all that follows the last icon entry, whatever its length,
        // down to nothing at all.
        aif.bytes.chop(21);
        aif.bytes += block;
        const auto read = sdk::readAif(aif.bytes);
        QVERIFY2(read, qPrintable(why(read.failure())));
        QCOMPARE(read->capabilities, block);
        sdk::AifContents again = contents(read->captions);
        again.capabilities = read->capabilities;
        const auto out = written(read->icons, again);
        QVERIFY2(out, qPrintable(why(out.failure())));
        QVERIFY(out->endsWith(block));
        // endsWith() is true of any file when the block is empty, so in that row only this reading
        // shows that the writer added no bytes of its own.
        QCOMPARE(sdk::readAif(*out)->capabilities, block);
    }

    void writerHeaderAndChecksum() {
        sdk::AifContents c = contents();
        c.uid2 = 0x78563412;
        c.uid3 = 0;
        const auto out = written(mbmFile({}).bytes, c);
        QVERIFY2(out, qPrintable(why(out.failure())));
        // Four little-endian words: the first UID 0x10000037, then the two set above, and last the
        // checksum. UID2 0x78563412 therefore appears as 12 34 56 78.
        QCOMPARE(out->left(16), hex("3700001012345678000000006CFDEB93"));
    }

    void writerWithoutCaptionsAndMime() {
        const Mbm mbm = twoIconMbm();
        const auto out = written(mbm.bytes, contents());
        QVERIFY2(out, qPrintable(why(out.failure())));
        // With neither captions nor MIME text, nothing lies between the icon data and the root
        // stream, so the root takes the offset the trailer had in the icons file. The bitmaps keep
        // their offsets and bytes; the zero checked next is the caption count.
        QCOMPARE(le32(*out, 16), mbm.trailer);
        QCOMPARE(out->at(mbm.trailer), '\0');
        QCOMPARE(out->mid(20, mbm.trailer - 20), mbm.bytes.mid(20, mbm.trailer - 20));
    }

    void writerPlacesCaptionsAndMime() {
        // Icon data of 180 bytes puts the icons file's trailer at X = 200.
        const Mbm mbm = mbmFile({bitmapRecord(20, 3), bitmapRecord(20, 2)});
        QCOMPARE(mbm.trailer, 200u);
        const auto out = written(mbm.bytes, contents({{1, "Clock"}, {3, "Weltuhr"}}, "text/x-abc"));
        QVERIFY2(out, qPrintable(why(out.failure())));
        const QByteArray& b = *out;
        // The captions take one length byte each plus their text, 1 + 5 and 1 + 7, and the MIME
        // text takes 10 bytes: 200 + 6 + 8 + 10 = 224.
        QCOMPARE(le32(b, 16), 224u);
        // The length byte is 4 x 5 = 0x14. The literal is split because "C" is a hexadecimal digit
        // and would otherwise become part of the escape.
        QCOMPARE(b.mid(200, 6), QByteArray("\x14"
                                           "Clock"));
        QCOMPARE(b.mid(206, 8), QByteArray("\x1c"
                                           "Weltuhr"));
        QCOMPARE(b.mid(214, 10), QByteArray("text/x-abc"));
        // 04 is twice the two captions. An offset of 4 bytes and a language of 2 bytes follow for
        // each: 0xC8 = 200 with language 1, and 0xCE = 206 with language 3.
        QCOMPARE(b.mid(224, 13),
                 hex("04") + hex("C8000000") + hex("0100") + hex("CE000000") + hex("0300"));
    }

    // The root stream lists icons only, bitmaps 0 and 2. Each mask must directly follow its icon,
    // since its place is found from the length of the icon's record. After 00 for no captions and
    // 04 for twice two icons, each entry is an offset and a width in two bytes, here 0x2A = 42 and
    // 0x2C = 44.
    void writerListsEveryOtherBitmap() {
        const Mbm mbm = twoIconMbm();
        const auto out = written(mbm.bytes, contents());
        QVERIFY2(out, qPrintable(why(out.failure())));
        const std::uint32_t r = le32(*out, 16);
        QByteArray expected = hex("00") + hex("04");
        u32(expected, mbm.offsets[0]);
        expected += hex("2A00");
        u32(expected, mbm.offsets[2]);
        expected += hex("2C00") + editorsClosingBlock();
        QCOMPARE(out->mid(r), expected);
    }

    void writerEpocRelease5CaptionsStayEightBit() {
        // As genaif without -u writes it: UID2 0x1000006A and length bytes 4 x L + 2.
        const Mbm mbm = twoIconMbm();
        sdk::AifContents c = contents({{1, "Clock"}, {3, "Uhr"}});
        // This UID2 alone makes the writer use the other length bytes: 4 x 5 + 2 = 0x16 and 4 x 3
        // + 2 = 0x0E. With the UID2 from contents() the same caption starts with 0x14.
        c.uid2 = 0x1000006A;
        const auto out = written(mbm.bytes, c);
        QVERIFY2(out, qPrintable(why(out.failure())));
        QCOMPARE(out->mid(mbm.trailer, 6), QByteArray("\x16"
                                                      "Clock"));
        QCOMPARE(out->mid(mbm.trailer + 6, 4), QByteArray("\x0e"
                                                          "Uhr"));
        const auto read = sdk::readAif(*out);
        QVERIFY2(read, qPrintable(why(read.failure())));
        QCOMPARE(read->captions.value(0).text, QByteArray("Clock"));
        QCOMPARE(read->captions.value(1).text, QByteArray("Uhr"));
        QCOMPARE(read->mime, QByteArray());
    }

    // Every limit is reached at once. The count bytes hold twice the number, so 127 captions and
    // 127 icons both give 254, the largest even value of a byte. A caption of 63 characters gives
    // a length byte of 4 x 63 = 252, and the first icon has the full width of 255. The rows of
    // writerRefuses_data go one step beyond these.
    void writerAcceptsTheLimits() {
        QList<QByteArray> records;
        for (int i = 0; i < 127; ++i)
            records << bitmapRecord(i == 0 ? 255 : 1, 1) << bitmapRecord(1, 1);
        QList<sdk::AifCaption> captions;
        for (int k = 1; k <= 127; ++k)
            captions.append({std::uint16_t(k), QByteArray(63, '\xE4')});
        // Tab, line feed, carriage return and 0x7F pass compressed Unicode as themselves.
        captions[0].text = "a\tb\nc\rd\x7f";
        const auto out = written(mbmFile(records).bytes, contents(captions, QByteArray(255, 'm')));
        QVERIFY2(out, qPrintable(why(out.failure())));
        const auto back = sdk::readAif(*out);
        QVERIFY2(back, qPrintable(why(back.failure())));
        QCOMPARE(back->captions.size(), 127);
        QCOMPARE(back->captions.last().text, captions.last().text);
        QCOMPARE(back->captions.first().text, captions.first().text);
        QCOMPARE(back->bitmaps, 254);
    }

    void writerRefuses_data() {
        QTest::addColumn<QByteArray>("icons");
        QTest::addColumn<QList<sdk::AifCaption>>("captions");
        QTest::addColumn<QByteArray>("mime");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<int>("item");
        const QByteArray icons = twoIconMbm().bytes;
        const QList<sdk::AifCaption> one = {{1, "Clock"}};
        const QList<sdk::AifCaption> none;

        // The text is 25 bytes long, more than the 20 of an MBM header, so it is refused for its
        // UIDs and not for its length. The next row, of 19 bytes, is one short of the header.
        QTest::newRow("not an MBM") << QByteArray("BM not an mbm file at all") << none
                                    << QByteArray() << Problem::MbmWrongUids << -1;
        QTest::newRow("short icons file")
            << icons.left(19) << none << QByteArray() << Problem::MbmTooShort << -1;
        // 4 x 64 = 256 no longer fits the length byte.
        QTest::newRow("caption of 64") << icons << QList<sdk::AifCaption>{{1, QByteArray(64, 'c')}}
                                       << QByteArray() << Problem::AifCaptionTooLong << 0;
        QTest::newRow("empty caption") << icons << QList<sdk::AifCaption>{{1, "a"}, {3, ""}}
                                       << QByteArray() << Problem::AifCaptionEmpty << 1;
        // Control characters only. Tab, line feed and carriage return are missing here because
        // writerAcceptsTheLimits expects them to be written and read back.
        for (const char c : {'\x01', '\x08', '\x0b', '\x0c', '\x0e', '\x1f'})
            QTest::addRow("caption with the compressed-Unicode command 0x%02X", c)
                << icons << QList<sdk::AifCaption>{{1, QByteArray("a") + c + "b"}} << QByteArray()
                << Problem::AifCaptionCommand << 0;
        QList<sdk::AifCaption> many;
        for (int k = 1; k <= 128; ++k)
            many.append({std::uint16_t(k), "c"});
        // Twice 128 is 256, one more than the count byte can hold. 256 bitmaps, further down, fail
        // in the same way as 128 icons.
        QTest::newRow("128 captions")
            << icons << many << QByteArray() << Problem::AifTooManyCaptions << -1;
        QTest::newRow("MIME of 256")
            << icons << one << QByteArray(256, 'm') << Problem::AifMimeTooLong << -1;
        // Written, these would not be read back.
        QTest::newRow("MIME without captions")
            << icons << none << QByteArray("text/plain") << Problem::AifMimeWithoutCaption << -1;
        QTest::newRow("MIME of one character")
            << icons << one << QByteArray("x") << Problem::AifMimeTooShort << -1;
        QTest::newRow("odd bitmap count")
            << mbmFile({bitmapRecord(4, 4), bitmapRecord(4, 4), bitmapRecord(4, 4)}).bytes << none
            << QByteArray() << Problem::AifBitmapCount << -1;
        QTest::newRow("256 bitmaps") << mbmFile(QList<QByteArray>(256, bitmapRecord(1, 1))).bytes
                                     << none << QByteArray() << Problem::AifBitmapCount << -1;
        // The item is counted in icons, not bitmaps: the wide bitmap is number 2 in the file, but
        // its icon is number 1.
        QTest::newRow("icon of 256 pixels") << mbmFile({bitmapRecord(4, 1), bitmapRecord(4, 1),
                                                        bitmapRecord(256, 1), bitmapRecord(256, 1)})
                                                   .bytes
                                            << none << QByteArray() << Problem::AifIconTooWide << 1;
        Mbm apart = twoIconMbm();
        // Past the trailer's count of 4 bytes and the first offset of 4 bytes lies the second
        // offset, the mask of icon 0. It now points to the last bitmap, so that mask no longer
        // follows its icon, and an AIF entry has no field to say where it went.
        put32(apart.bytes, apart.trailer + 4 + 4, apart.offsets[3]);
        QTest::newRow("a mask not behind its icon")
            << apart.bytes << none << QByteArray() << Problem::AifMaskApart << 0;
    }
    void writerRefuses() {
        QFETCH(QByteArray, icons);
        QFETCH(QList<sdk::AifCaption>, captions);
        QFETCH(QByteArray, mime);
        QFETCH(Problem, problem);
        QFETCH(int, item);
        const auto out = written(icons, contents(captions, mime));
        QVERIFY2(!out, "a value the layout cannot hold was written");
        QCOMPARE(out.failure().problem, problem);
        QCOMPARE(out.failure().index, item);
    }

    void iconRulesOfEachWriter_data() {
        QTest::addColumn<std::uint32_t>("maxWidth");
        QTest::addColumn<bool>("allowNone");
        QTest::addColumn<QByteArray>("mbm");
        QTest::addColumn<bool>("taken");
        const QByteArray wide = mbmFile({bitmapRecord(300, 1), bitmapRecord(300, 1)}).bytes;
        // The editor writes one byte of the width and takes an icons file of none; genaif writes
        // two bytes and needs icons.
        QTest::newRow("editor, 300 pixels") << 255u << true << wide << false;
        QTest::newRow("genaif, 300 pixels") << 65535u << false << wide << true;
        QTest::newRow("editor, no bitmaps") << 255u << true << mbmFile({}).bytes << true;
        QTest::newRow("genaif, no bitmaps") << 65535u << false << mbmFile({}).bytes << false;
    }
    void iconRulesOfEachWriter() {
        QFETCH(std::uint32_t, maxWidth);
        QFETCH(bool, allowNone);
        QFETCH(QByteArray, mbm);
        QFETCH(bool, taken);
        const auto icons = sdk::aifIconsOf(mbm, maxWidth, allowNone);
        QCOMPARE(bool(icons), taken);
        // Only the genaif row with 300 pixels gets this far. The editor's row without bitmaps is
        // taken as well, but has no icon entry to look at.
        if (taken && !icons->icons.isEmpty()) {
            const auto out = sdk::writeAif(contents(), *icons);
            QVERIFY(out);
            const std::uint32_t root = le32(*out, 16);
            // The two count bytes and the entry's 4-byte offset come before the width. 300 is
            // 0x012C, stored low byte first.
            QCOMPARE(out->mid(root + 2 + 4, 2), hex("2C01")); // the width, 300, in two bytes
        }
    }

    void roundTripKeepsBytesAndLanguages_data() {
        QTest::addColumn<QList<sdk::AifCaption>>("captions");
        QTest::addColumn<QByteArray>("mime");
        QTest::newRow("English and German")
            << QList<sdk::AifCaption>{{1, "Clock"}, {3, "Uhr"}} << QByteArray();
        QTest::newRow("with MIME text")
            << QList<sdk::AifCaption>{{1, "Notes"}} << QByteArray("text/plain");
        QTest::newRow("8-bit caption") << QList<sdk::AifCaption>{{3, "\xDChr"}} << QByteArray();
        QTest::newRow("no captions") << QList<sdk::AifCaption>{} << QByteArray();
    }
    void roundTripKeepsBytesAndLanguages() {
        QFETCH(QList<sdk::AifCaption>, captions);
        QFETCH(QByteArray, mime);
        const auto first = written(twoIconMbm().bytes, contents(captions, mime));
        QVERIFY2(first, qPrintable(why(first.failure())));
        const auto read = sdk::readAif(*first);
        QVERIFY2(read, qPrintable(why(read.failure())));
        QCOMPARE(read->captions.size(), captions.size());
        for (qsizetype i = 0; i < captions.size(); ++i) {
            QCOMPARE(read->captions[i].text, captions[i].text);
            QCOMPARE(read->captions[i].language, captions[i].language);
        }
        QCOMPARE(read->mime, mime);

        // Everything the second file needs comes from the first, except the defaults that the next
        // three lines replace. A UID left at its default could change the header and its checksum.
        sdk::AifContents again = contents(read->captions, read->mime);
        again.uid2 = read->uid2;
        again.uid3 = read->uid3;
        again.capabilities = read->capabilities;
        const auto second = written(read->icons, again);
        QVERIFY2(second, qPrintable(why(second.failure())));
        // Comparing whole files also covers what the checks above do not name, such as offsets,
        // length bytes and the order of the parts.
        QCOMPARE(*second, *first);
    }
};

// Nothing here opens a window, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSdkAif)
#include "tst_sdk_aif.moc"
