// makesis on package scripts of real projects: every statement of the language, read back
// through the installer's view of the SIS, and the scripts it must refuse.

#include "../common/FullDisk.h"
#include "../common/RunTool.h"
#include "../common/SisInstaller.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <zlib.h>

using FileMap = QMap<QString, QByteArray>;

namespace {

using Result = test::ToolRun;

// SDK_TOOLS_DIR has to be a macro that expands to a string literal, because the preprocessor joins
// it to "/makesis". The tests name scripts and outputs relative to `folder`, which is the tool's
// working folder, so "p.pkg" means the script a test has just written there.
Result makesis(const QStringList& args, const QString& folder) {
    return test::runTool(QStringLiteral(SDK_TOOLS_DIR "/makesis"), args, folder, 60000);
}

// A file that cannot be opened and a file of no bytes both come back as an empty array. Tests that
// need the difference look at the exit code, at `Built::package` or at QFile::exists as well.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The parent folders are made first, so a name such as "sub/Data/file.txt" can be written into a
// fresh directory. QVERIFY and QCOMPARE return from the function they stand in: a failure here is
// recorded for the running test, but the caller carries on with its next line.
void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

void writeFiles(const QTemporaryDir& dir, const FileMap& files) {
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(dir.filePath(it.key()), it.value());
}

// Works on UTF-16 code units, low byte first, and puts no byte order mark in front: "Hi" becomes
// 48 00 69 00, and U+00FC becomes FC 00. A character outside the basic plane comes out as its two
// surrogates. The length is twice the number of code units, which is what the length fields of a
// SIS count.
QByteArray utf16le(const QString& s) {
    QByteArray out;
    for (const QChar c : s) {
        out += char(c.unicode() & 0xFF);
        out += char(c.unicode() >> 8);
    }
    return out;
}

// An expression as text: operators by name, attributes in hex, numbers in decimal.
QString tree(const SisExpr& e) {
    // The position in this table is the operator's number in the SIS, so the order is fixed: "="
    // is 0, "AND" is 6, "exists" is 8 and "NOT" is 11. The layouts below write the same numbers by
    // hand.
    static const char* const kNames[] = {
        "=", "<>", ">", "<", ">=", "<=", "AND", "OR", "exists", "devcap", "appcap", "NOT"};
    // The types 12, 13 and 14 are the leaves of an expression: a string, an attribute and a
    // number. The numbers below them are operators, which print their operands recursively in
    // brackets. MachineUid = 0x101F6F88 therefore reads "=(a5,270495624)", with the attribute in
    // hex and the number in decimal.
    switch (e.type) {
    case 12:
        return '"' + e.text + '"';
    case 13:
        return QStringLiteral("a%1").arg(e.value, 0, 16);
    case 14:
        return QString::number(e.value);
    default: {
        QStringList operands;
        for (const SisExpr& o : e.operands)
            operands << tree(o);
        // The test against 12 keeps an unexpected type from indexing past the end of the names; it
        // prints as "?" and makes the comparison in the test fail with a readable text. The string
        // inside exists("c:\x") is an ordinary operand of type 12 and brings its own quotes.
        return QString::fromLatin1(e.type < 12 ? kNames[e.type] : "?") + '(' + operands.join(',') +
               ')';
    }
    }
}

// Builds p.sis from the script in a fresh folder holding `files`, and reads it back.
struct Built {
    // The directory is removed with the object, so a `Built` has to stay alive for as long as a
    // test still reads p.sis or asks whether it exists.
    QTemporaryDir dir;
    Result result;
    std::optional<SisPackage> package;
    QString readError;

    // The inputs are written before makesis starts, with the script last: an entry of `files`
    // called "p.pkg" would be overwritten by it. When makesis fails, `package` stays empty and the
    // constructor returns early, so tests of refused scripts look at `result` alone.
    Built(const QByteArray& script, const FileMap& files = {}) {
        writeFiles(dir, files);
        writeFile(dir.filePath("p.pkg"), script);
        result = makesis({"p.pkg"}, dir.path());
        if (result.exitCode != 0)
            return;
        // With the script as its one argument, makesis puts the SIS beside it under the same base
        // name, so p.pkg gives p.sis.
        SisInstaller installer(readFile(dir.filePath("p.sis")));
        package = installer.read();
        // The installer is local to this constructor, so its message is copied out for why().
        readError = installer.error;
    }
    // Tests print this when `package` is empty. Either makesis failed and its own message is in
    // the first part, or it succeeded and the reader's complaint is in the second. Warnings of a
    // successful run also stand in `result.error`, so text here does not by itself mean a failure.
    QString why() const { return result.error + readError; }
};

const QByteArray kHeader = "#{\"A\"},(0x10001234),1,0,0\n";

// Low byte first, cut to the number of bytes asked for: le(0x10001234, 4) is 34 12 00 10, and
// le(0x10001234, 2) is 34 12. Bits above the width are dropped silently, so a value for a 16-bit
// field must already fit.
QByteArray le(std::uint32_t v, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((v >> (8 * i)) & 0xFF);
    return out;
}

std::uint16_t crc16(QByteArrayView bytes) {
    return UidCrc16(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// compressBound() gives room for the worst case, and compress() then replaces `length` with the
// size it really used, to which the buffer is cut. Input of no bytes still yields a short zlib
// stream rather than nothing, so a record stored without data needs mark() instead of this
// function. An empty result stands for an error of zlib.
QByteArray zlibOf(const QByteArray& data) {
    uLongf length = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(length), '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &length,
                 reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size())) != Z_OK)
        return {};
    return out.first(qsizetype(length));
}

// The bytes a SIS must hold, set down field by field as the format describes them. A pointer or
// a length names the field it refers to and is filled in once every field has its place; the
// file's checksum is filled in last.
class Layout {
public:
    // A field with a `target` starts as a four-byte placeholder and receives its value in
    // resolved(); one without a target already holds its final bytes. Names may repeat, as
    // "attribute" does in one layout, as long as no pointer or length refers to them, because the
    // search for a target stops at the first match.
    struct Field {
        QString name;
        QByteArray bytes;
        QString target; // of a pointer or length
        bool isLength = false;
        // The offset from the start of the file, valid only in the copy that resolved() returns.
        qint64 at = 0;
    };

    void u16(const QString& name, std::uint32_t v) { bytes(name, le(v, 2)); }
    void u32(const QString& name, std::uint32_t v) { bytes(name, le(v, 4)); }
    // A pointer is the target's offset counted from the start of the SIS, not from the record that
    // holds it.
    void at(const QString& name, const QString& target) { refer(name, target, false); }
    // A length counts bytes, not characters: for the UTF-16 text "Abc Icon" it is 16.
    void length(const QString& name, const QString& target) { refer(name, target, true); }
    void utf16(const QString& name, const QString& text) { bytes(name, utf16le(text)); }
    void latin1(const QString& name, const QString& text) { bytes(name, text.toLatin1()); }
    // Every other method that adds a field ends up here, and a field is appended behind those
    // before it. The order of calls in a layout is thus the order of the bytes in the expected
    // SIS, and moving a call moves its field.
    void bytes(const QString& name, const QByteArray& b) {
        Field f;
        f.name = name;
        f.bytes = b;
        m_fields.append(f);
    }
    // A place without bytes, for a pointer to what may be empty.
    void mark(const QString& name) { bytes(name, {}); }

    // The header: the counts and values of `h`, the section pointers at the marks "languages",
    // "files", "requisites", "capabilities" and "component name".
    struct Head {
        // The defaults describe a package with the header of kHeader and one file, so a case sets
        // just what differs from that. `options` starts at 1 because the cases expect that bit
        // even where the script names no header option; the other bits are added to it, as in
        // 0x0001 | 0x0008 | 0x0010 for NC and SH.
        std::uint32_t uid = 0x10001234;
        int languages = 1, files = 1, requisites = 0, drive = 0, capabilities = 0;
        int options = 1, type = 0, major = 1, minor = 0;
        std::uint32_t variant = 0, maxInstalled = 0;
    };
    void header(const Head& h) {
        // The header has a fixed size of 100 bytes. The four UIDs fill 0 to 15, eight 16-bit
        // values 16 to 31, and the pointers begin at 48 with the languages. That puts the
        // component name pointer at 64 and the capabilities pointer at 72, offsets which
        // nothingInstalledMeansNoDrive() reads directly.
        u32("UID1", h.uid);
        u32("UID2", 0x10003A12);
        u32("UID3", 0x10000419);
        const QByteArray uids = le(h.uid, 4) + le(0x10003A12, 4) + le(0x10000419, 4);
        // UID4 guards the first three UIDs with two checksums, one over the bytes at even
        // positions and one over those at odd positions. For UID 0x10001234 the twelve bytes are
        // 34 12 00 10 12 3A 00 10 19 04 00 10, so `even` is 34 00 12 00 19 00 and `odd` is 12 10
        // 3A 10 04 10.
        QByteArray even, odd;
        for (int i = 0; i < 12; ++i)
            (i % 2 ? odd : even) += uids[i];
        // The odd half goes into the upper 16 bits. It is widened to 32 unsigned bits first, since
        // a 16-bit value would be promoted to a signed int before the shift.
        u32("UID4", std::uint32_t(crc16(odd)) << 16 | crc16(even));
        // A placeholder at offset 16, right behind the four UIDs. resolved() relies on both the
        // field's name and that offset when it works out the real value.
        u16("checksum", 0);
        u16("number of languages", h.languages);
        u16("number of files", h.files);
        u16("number of requisites", h.requisites);
        u16("installation language", 0);
        u16("installation files", 0);
        u16("installation drive", h.drive);
        u16("number of capabilities", h.capabilities);
        u32("installer version", 200);
        u16("options", h.options);
        u16("type", h.type);
        u16("major version", h.major);
        u16("minor version", h.minor);
        u32("variant", h.variant);
        // The five section pointers refer to marks which the caller has to add after the header,
        // even for a section that is empty. Without one of them resolved() ends the program, so a
        // case with no requisites still calls mark("requisites").
        at("languages pointer", "languages");
        at("files pointer", "files");
        at("requisites pointer", "requisites");
        u32("certificates pointer", 0);
        at("component name pointer", "component name");
        u32("signature pointer", 0);
        at("capabilities pointer", "capabilities");
        u32("installed space", 0);
        u32("maximum installed space", h.maxInstalled);
        bytes("reserved", QByteArray(16, '\0'));
    }

    // A file record of one source per name in `data` (the stored order of languages): the
    // fields name its strings "<id> source", "<id> destination", "<id> MIME" and its data
    // "<id> data <k>".
    void fileRecord(const QString& id, int record, int type, std::uint32_t details,
                    const QList<qint64>& fullLengths) {
        // One record takes 36 bytes plus 12 for each source: 48 with one source and 60 with two.
        // Record type 0 has a single source and type 1 one per language. The strings and data it
        // refers to must be added later under the same `id`, for which fileStrings() supplies the
        // names of the strings.
        u32(id + ": record type", record);
        u32(id + ": file type", type);
        u32(id + ": details", details);
        length(id + ": source length", id + " source");
        at(id + ": source pointer", id + " source");
        length(id + ": destination length", id + " destination");
        at(id + ": destination pointer", id + " destination");
        // The values of several sources are grouped by kind, not by source: first the stored
        // lengths together, then the pointers, then the uncompressed lengths. With two languages
        // that is length 0, length 1, pointer 0, pointer 1, full length 0, full length 1.
        for (qsizetype k = 0; k < fullLengths.size(); ++k)
            length(id + QStringLiteral(": stored length %1").arg(k),
                   id + QStringLiteral(" data %1").arg(k));
        for (qsizetype k = 0; k < fullLengths.size(); ++k)
            at(id + QStringLiteral(": data pointer %1").arg(k),
               id + QStringLiteral(" data %1").arg(k));
        // The uncompressed length is given as a number, because the data fields hold the bytes as
        // stored, from which it cannot be read once they are compressed.
        for (qsizetype k = 0; k < fullLengths.size(); ++k)
            u32(id + QStringLiteral(": uncompressed length %1").arg(k),
                std::uint32_t(fullLengths[k]));
        length(id + ": MIME type length", id + " MIME");
        at(id + ": MIME type pointer", id + " MIME");
    }
    // A file record's three strings: source and destination in UTF-16, the MIME type 8-bit.
    void fileStrings(const QString& id, const QString& source, const QString& destination,
                     const QString& mime = {}) {
        // A string that is empty still gets its field of zero bytes. Its length then comes out as
        // 0, and its pointer as the place where the next field begins.
        utf16(id + " source", source);
        utf16(id + " destination", destination);
        latin1(id + " MIME", mime);
    }
    // Per language a length, then per language a pointer, of the strings named `ids`.
    void texts(const QString& what, const QStringList& ids) {
        // The first argument serves just to label the fields in a failure message; the strings
        // themselves are found by the names in `ids`. Those have to be in the stored order, which
        // is the reverse of the script's languages.
        for (const QString& id : ids)
            length(what + " length of " + id, id);
        for (const QString& id : ids)
            at(what + " pointer to " + id, id);
    }

    // Offsets can be settled in one pass before any reference is filled in, because a placeholder
    // already has its final four bytes and replacing it moves nothing. The method works on a copy
    // and leaves the layout itself as the case built it.
    QList<Field> resolved() const {
        QList<Field> fields = m_fields;
        qint64 at = 0;
        for (Field& f : fields) {
            f.at = at;
            at += f.bytes.size();
        }
        for (Field& f : fields) {
            if (f.target.isEmpty())
                continue;
            const auto t = std::find_if(fields.cbegin(), fields.cend(),
                                        [&](const Field& g) { return g.name == f.target; });
            // A name that matches no field is a slip in the test's own layout, not a wrong SIS, so
            // the program stops at once with the name.
            if (t == fields.cend())
                qFatal("the layout names no field \"%s\"", qPrintable(f.target));
            // A length takes the size of the target and a pointer its offset. A mark has size 0
            // but a proper offset, which is all a section pointer needs.
            f.bytes = le(std::uint32_t(f.isLength ? t->bytes.size() : t->at), 4);
        }
        QByteArray whole;
        for (const Field& f : fields)
            whole += f.bytes;
        // The checksum covers the whole file except its own two bytes at offset 16, so they are
        // cut out before the CRC is taken. This has to follow the loop above: the CRC also runs
        // over the pointers and lengths, which were zero until then.
        whole.remove(16, 2);
        for (Field& f : fields) {
            if (f.name == "checksum")
                f.bytes = le(crc16(whole), 2);
        }
        return fields;
    }

private:
    void refer(const QString& name, const QString& target, bool isLength) {
        bytes(name, QByteArray(4, '\0'));
        m_fields.last().target = target;
        m_fields.last().isLength = isLength;
    }

    QList<Field> m_fields;
};

// The first field where `sis` differs from `layout`, in the format's words; empty when they agree.
// The checksum comes last, since any other difference changes it too.
QString firstDifference(const QByteArray& sis, const Layout& layout) {
    qint64 end = 0;
    const QList<Layout::Field> fields = layout.resolved();
    // Pointers into `fields`, which is const and outlives them here. The first loop collects the
    // fields other than the checksum and the second adds the checksum behind them. Were it
    // compared in file order, at offset 16, it would be reported in place of the field that is
    // really wrong.
    QList<const Layout::Field*> order;
    for (const Layout::Field& f : fields) {
        if (f.name != "checksum")
            order.append(&f);
        end = f.at + f.bytes.size();
    }
    for (const Layout::Field& f : fields) {
        if (f.name == "checksum")
            order.append(&f);
    }
    for (const Layout::Field* f : order) {
        // mid() past the end returns fewer bytes or none, so a SIS that is cut short shows up as a
        // difference at the first field it lacks. Marks compare empty with empty and pass. In the
        // message toHex(' ') needs three characters a byte, so left(96) shows the first 32 bytes
        // of each side.
        const QByteArray got = sis.mid(f->at, f->bytes.size());
        if (got != f->bytes)
            return QStringLiteral("%1 at offset %2: expected %3, found %4")
                .arg(f->name)
                .arg(f->at)
                .arg(QString::fromLatin1(f->bytes.toHex(' ').left(96)),
                     QString::fromLatin1(got.toHex(' ').left(96)));
    }
    // Reached once the fields agree, which means the SIS is at least as long as the layout. What
    // this still finds is bytes left over behind the last field.
    if (sis.size() != end)
        return QStringLiteral("the SIS has %1 bytes, the layout %2").arg(sis.size()).arg(end);
    return {};
}

// A script, its files, and the SIS it must make.
struct LayoutCase {
    // `script` and `files` go into Built, and `sis` is what firstDifference() holds the result
    // against. An empty script marks a case that could not be prepared; the test checks for that
    // before it runs makesis.
    QByteArray script;
    FileMap files;
    Layout sis;
};

// The wizard's own script: languages, header, one requisite and one file.
LayoutCase wizardScript() {
    LayoutCase c;
    const QByteArray aif = QByteArray("aif ").repeated(300);
    c.files = {{"Abc.aif", aif}};
    // The requisite repeats the package's own UID because a package of type SISUPGRADE is refused
    // without one. The commented-out readme line holds quotes, a dash and commas, and must not
    // produce a second file record.
    c.script =
        "; Sprache: Deutsch\r\n&GE\r\n\r\n; Installation header\r\n"
        "#{\"Abc Icon\"},(0x101F6F88),0,0,0, TYPE=SISUPGRADE\r\n\r\n"
        "; OS: Symbian 6.1 Series 60\r\n(0x101F6F88), 0, 0, 0, {\"Series60ProductID\"}\r\n"
        "\r\n; Display Readme\r\n;\"update.txt\"-\"\",FT,TA\r\n\r\n"
        "\"Abc.aif\"-\"!:\\system\\apps\\Abc\\Abc.aif\"\r\n\r\n; Required files\r\n; None\r\n";
    Layout& e = c.sis;
    // Type 5 is SISUPGRADE. The maximum installed space is the size before compression: the four
    // bytes "aif " repeated 300 times make 1200, however small the stored stream gets.
    e.header({.uid = 0x101F6F88,
              .requisites = 1,
              .drive = '!',
              .type = 5,
              .major = 0,
              .maxInstalled = std::uint32_t(aif.size())});
    e.mark("languages");
    // GE is language 3, the same number that everyStatementKindReadsBack() uses in its condition
    // on Language.
    e.u16("language", 3);
    e.mark("files");
    e.fileRecord("aif", 0, 0, 0, {aif.size()});
    e.mark("requisites");
    e.u32("requisite UID", 0x101F6F88);
    e.u16("requisite major", 0);
    e.u16("requisite minor", 0);
    e.u32("requisite variant", 0);
    e.texts("requisite name", {"requisite name"});
    e.mark("capabilities");
    e.mark("component name");
    e.texts("component name", {"name"});
    // The strings stand in the order of the sections that point to them: those of the file
    // records, then the requisite's, then the component name. The file data comes last.
    e.fileStrings("aif", "Abc.aif", "!:\\system\\apps\\Abc\\Abc.aif");
    e.utf16("requisite name", "Series60ProductID");
    e.utf16("name", "Abc Icon");
    e.bytes("aif data 0", zlibOf(aif));
    return c;
}

// Every file type and option in one language; destinations without a drive get "c:\".
LayoutCase everyFileTypeAndOption() {
    LayoutCase c;
    const QByteArray ff(100, 'f'), fr(70, 'r'), fs(50, 's'), fm(30, 'm');
    c.files = {{"ff.dat", ff}, {"ft.txt", "Hi"}, {"ta.txt", "Gr\xC3\xBC\xC3\x9F"},
               {"fr.exe", fr}, {"fs.exe", fs},   {"fm.dat", fm}};
    c.script = "#{\"A\"},(0x10001234),1,2,3\n"
               "\"ff.dat\"-\"!:\\ff.dat\",FF\n"
               "\"ft.txt\"-\"\",FT\n"
               "\"ta.txt\"-\"x\",FILETEXT,TEXTABORT\n"
               "\"fr.exe\"-\"\\fr.exe\",FR,RB,RW\n"
               "\"fs.exe\"-\"e:\\fs.exe\",FILERUN,RUNINSTALL,RUNSENDEND\n"
               "\"not read\"-\"system\\fn.dat\",FN\n"
               "\"fm.dat\"-\"!\\fm.dat\",FM,\"text/x-\xC3\xBC\",RW\n";
    Layout& e = c.sis;
    const QList<QString> ids{"fm", "fn", "fs", "fr", "ta", "ft", "ff"};
    // The installed space counts the files of type FF and FR: 100 + 70 + 50 = 220. The MIME file
    // and the texts add nothing. The drive is "!" because the destinations do not share one drive.
    e.header({.files = 7,
              .drive = '!',
              .minor = 2,
              .variant = 3,
              .maxInstalled = std::uint32_t(ff.size() + fr.size() + fs.size())});
    e.mark("languages");
    e.u16("language", 1);
    e.mark("files");
    // Records are stored in the reverse of the script's order, so the last line, fm.dat, comes
    // first. In the details the low part is the choice among the run or text options and 0x100 or
    // 0x200 the flag: RB with RW is 2 + 0x200 = 0x202, and RUNINSTALL with RUNSENDEND is 0 +
    // 0x100.
    e.fileRecord("fm", 0, 5, 0x200, {fm.size()});
    e.fileRecord("fn", 0, 4, 0, {0});
    e.fileRecord("fs", 0, 3, 0x100, {fs.size()});
    e.fileRecord("fr", 0, 3, 0x202, {fr.size()});
    // The uncompressed length of a text is counted after its conversion to UTF-16: the four
    // letters of ta.txt are 6 bytes in UTF-8 on disk but 8 here, and the two of ft.txt become 4.
    e.fileRecord("ta", 0, 1, 2, {8});
    e.fileRecord("ft", 0, 1, 0, {4});
    e.fileRecord("ff", 0, 0, 0, {ff.size()});
    e.mark("requisites");
    e.mark("capabilities");
    e.mark("component name");
    e.texts("component name", {"name"});
    // What counts is whether ":\" stands at the second and third characters. "!\fm.dat" has no
    // colon and becomes "c:\!\fm.dat", and "\fr.exe" keeps its own backslash behind the added one.
    // The empty destination of ft becomes "c:\", while ta, a text with a choice, stores no
    // destination although the script gives "x". An FN line stores no source name, so "not read"
    // is gone.
    e.fileStrings("fm", "fm.dat", "c:\\!\\fm.dat", "text/x-\u00FC");
    e.fileStrings("fn", "", "c:\\system\\fn.dat");
    e.fileStrings("fs", "fs.exe", "e:\\fs.exe");
    e.fileStrings("fr", "fr.exe", "c:\\\\fr.exe");
    e.fileStrings("ta", "ta.txt", "");
    e.fileStrings("ft", "ft.txt", "c:\\");
    e.fileStrings("ff", "ff.dat", "!:\\ff.dat");
    e.utf16("name", "A");
    e.bytes("fm data 0", zlibOf(fm));
    // An FN record stores no data at all, so its length has to be 0. A compressed empty input
    // would not be empty.
    e.mark("fn data 0");
    e.bytes("fs data 0", zlibOf(fs));
    e.bytes("fr data 0", zlibOf(fr));
    e.bytes("ta data 0", zlibOf(utf16le(QStringLiteral("Gr\u00FC\u00DF"))));
    e.bytes("ft data 0", zlibOf(utf16le("Hi")));
    e.bytes("ff data 0", zlibOf(ff));
    return c;
}

// Two languages (one by its number), a file per language, two options lines, a condition with
// a string, requisites, capabilities and the header's options; NOCOMPRESS stores the data raw.
LayoutCase languagesOptionsConditionsAndCapabilities() {
    LayoutCase c;
    const QByteArray enDat(40, 'e'), mDat(60, 'm'), eDat(90, 'x');
    c.files = {
        {"en.txt", "En"}, {"m.txt", "Em"}, {"en.dat", enDat}, {"m.dat", mDat}, {"e.dat", eDat}};
    // The header lists its names in the order of the & line, and each later statement with texts
    // per language follows that order too. In the SIS this order is reversed throughout, so
    // language 1000 and its texts come before EN.
    c.script = "&EN,1000\n"
               "#{\"Demo\",\"Demo M\"},(0x10001234),1,0,0,NC,SH,TYPE=SY\n"
               "(0x101F6F88),0,0,0,{\"S60\",\"S60 M\"}\n"
               "(0x10005678),2,1,7,{\"R2\",\"R2 M\"}\n"
               "!({\"One\",\"Eins\"},{\"Two\",\"Zwei\"})\n"
               "!({\"Three\",\"Drei\"})\n"
               "IF option1 AND exists(\"c:\\x\")\n"
               "  {\"en.txt\" \"m.txt\"}-\"system\\t.txt\",FT,TC\n"
               "ELSEIF Language = 1000\n"
               "  {\"en.dat\" \"m.dat\"}-\"!:\\d.dat\"\n"
               "ELSE\n"
               "  \"e.dat\"-\"!:\\e.dat\"\n"
               "ENDIF\n"
               "+(1=2,0x10=0x20)\n"
               "+(5=6)\n";
    Layout& e = c.sis;
    // The nine records are ENDIF, three files, ELSE, ELSEIF, IF and two options lines. For the
    // installed space each branch is added up on its own and the largest one counts: the IF branch
    // holds a text and gives 0, ELSEIF gives 40 + 60 = 100 for both languages, and ELSE gives 90.
    // The expected value is therefore 100.
    e.header({.languages = 2,
              .files = 9,
              .requisites = 2,
              .drive = '!',
              .capabilities = 3,
              .options = 0x0001 | 0x0008 | 0x0010,
              .type = 1,
              .maxInstalled = std::uint32_t(enDat.size() + mDat.size())});
    e.mark("languages");
    e.u16("language 1000", 1000);
    e.u16("language EN", 1);
    e.mark("files");
    // With the records reversed, the ENDIF comes before the branches and the IF after them. ELSE
    // and ENDIF consist of the record type alone, with no size or expression behind it.
    e.u32("ENDIF", 6);
    e.fileRecord("e", 0, 0, 0, {eDat.size()});
    e.u32("ELSE", 5);
    e.fileRecord("d", 1, 0, 0, {mDat.size(), enDat.size()});
    e.u32("ELSEIF", 4);
    // The size covers the expression that follows, in bytes. An operator is one 32-bit word and a
    // leaf three, so Language = 1000 takes 4 + 12 + 12 = 28. The operator is written first, then
    // its operands from left to right.
    e.u32("ELSEIF size", 28);
    e.u32("=", 0);
    e.u32("attribute", 13);
    e.u32("Language", 0x1000);
    e.u32("attribute's 0", 0);
    e.u32("number", 14);
    e.u32("1000", 1000);
    e.u32("number's 0", 0);
    e.fileRecord("t", 1, 1, 0, {4, 4});
    e.u32("IF", 3);
    // AND takes 4 bytes, the attribute 12, exists 4 and its string leaf 12, together 32. The text
    // of the string is not part of this: the leaf holds just its length and a pointer into the
    // strings.
    e.u32("IF size", 32);
    e.u32("AND", 6);
    e.u32("attribute", 13);
    e.u32("option1", 0x2001);
    e.u32("attribute's 0", 0);
    e.u32("exists", 8);
    e.u32("string", 12);
    e.length("string length", "c:\\x");
    e.at("string pointer", "c:\\x");
    // Each options line of the script is a record of its own. The lines are reversed, the options
    // within a line are reversed, and so are the languages within an option, hence "Drei", "Three"
    // first and "Eins", "One" last.
    e.u32("options record", 2);
    e.u32("number of options", 1);
    e.texts("option", {"Drei", "Three"});
    // Sixteen bytes with every bit set. They are 128 bits, the same number as the options a script
    // may hold.
    e.bytes("selection", QByteArray(16, '\xFF'));
    e.u32("options record", 2);
    e.u32("number of options", 2);
    e.texts("option", {"Zwei", "Two"});
    e.texts("option", {"Eins", "One"});
    e.bytes("selection", QByteArray(16, '\xFF'));
    // Requisites and capabilities are reversed like the records. For capabilities this runs across
    // lines as well as within one: +(5=6) comes first, then the two pairs of the earlier line from
    // right to left.
    e.mark("requisites");
    for (const auto& [uid, major, minor, variant, name] :
         {std::tuple{0x10005678u, 2, 1, 7u, QStringLiteral("R2")},
          std::tuple{0x101F6F88u, 0, 0, 0u, QStringLiteral("S60")}}) {
        e.u32(name + " UID", uid);
        e.u16(name + " major", major);
        e.u16(name + " minor", minor);
        e.u32(name + " variant", variant);
        e.texts("requisite name", {name + " M", name});
    }
    e.mark("capabilities");
    for (const auto& [key, value] :
         {std::pair{5u, 6u}, std::pair{0x10u, 0x20u}, std::pair{1u, 2u}}) {
        e.u32("capability key", key);
        e.u32("capability value", value);
    }
    e.mark("component name");
    e.texts("component name", {"Demo M", "Demo"});
    // Where a file has a source per language, the source name stored is that of the first stored
    // language, here m.dat for language 1000. The destination behind a list in braces stays as the
    // script wrote it: "system\t.txt" gets no "c:\" and is kept in spite of TC.
    e.fileStrings("e", "e.dat", "!:\\e.dat");
    e.fileStrings("d", "m.dat", "!:\\d.dat");
    e.fileStrings("t", "m.txt", "system\\t.txt");
    e.utf16("c:\\x", "c:\\x");
    e.utf16("Drei", "Drei");
    e.utf16("Three", "Three");
    e.utf16("Zwei", "Zwei");
    e.utf16("Two", "Two");
    e.utf16("Eins", "Eins");
    e.utf16("One", "One");
    e.utf16("R2 M", "R2 M");
    e.utf16("R2", "R2");
    e.utf16("S60 M", "S60 M");
    e.utf16("S60", "S60");
    e.utf16("Demo M", "Demo M");
    e.utf16("Demo", "Demo");
    // NC leaves the data as it is, so these are the plain bytes, with stored and uncompressed
    // lengths equal. The texts are still converted to UTF-16 first. Data 0 belongs to language
    // 1000 and data 1 to EN, in step with the records.
    e.bytes("e data 0", eDat);
    e.bytes("d data 0", mDat);
    e.bytes("d data 1", enDat);
    e.bytes("t data 0", utf16le("Em"));
    e.bytes("t data 1", utf16le("En"));
    return c;
}

// An embedded SIS: its own maximum installed space counts, and no file names a drive.
LayoutCase embeddedSis() {
    LayoutCase c;
    // The inner package is built in a directory of its own, which vanishes on return, so its bytes
    // are read into `sub` before that.
    QTemporaryDir dir;
    writeFile(dir.filePath("h.dat"), QByteArray(1234, 'h'));
    writeFile(dir.filePath("sub.pkg"), "#{\"Sub\"},(0x10005678),1,0,0\n\"h.dat\"-\"c:\\h.dat\"\n");
    if (makesis({"sub.pkg"}, dir.path()).exitCode != 0)
        return c;
    const QByteArray sub = readFile(dir.filePath("sub.sis"));
    c.files = {{"sub.sis", sub}};
    c.script = "#{\"E\"},(0x10001234),1,0,0\n@\"sub.sis\",(0x10005678)\n";
    Layout& e = c.sis;
    // The 1234 bytes are the inner package's maximum installed space, not the size of sub.sis. The
    // drive stays 0 although the inner script installs to c:, because the outer package has no
    // destination of its own.
    e.header({.maxInstalled = 1234});
    e.mark("languages");
    e.u16("language", 1);
    e.mark("files");
    // File type 2 is an embedded SIS, and its details hold the UID that the @ line gives. The
    // destination is empty.
    e.fileRecord("sub", 0, 2, 0x10005678, {sub.size()});
    e.mark("requisites");
    e.mark("capabilities");
    e.mark("component name");
    e.texts("component name", {"name"});
    e.fileStrings("sub", "sub.sis", "");
    e.utf16("name", "E");
    e.bytes("sub data 0", zlibOf(sub));
    return c;
}

// The table keeps functions rather than finished cases, so a case is built when its row runs.
// embeddedSis() starts makesis and writes files, which should not happen while the program
// initializes its constants.
const struct {
    const char* name;
    LayoutCase (*make)();
} kLayoutCases[] = {
    {"the wizard's script", wizardScript},
    {"every file type and option", everyFileTypeAndOption},
    {"languages, options, conditions and capabilities", languagesOptionsConditionsAndCapabilities},
    {"an embedded SIS", embeddedSis},
};

} // namespace

// Qt Test runs each private slot as a test and uses the slot of the same name with "_data" to fill
// its rows. A helper placed among the slots would be run as a test too, which is why the helpers
// stand in the namespace above. The tests share no state: they work in temporary directories of
// their own.
class TestMakesis : public QObject {
    Q_OBJECT

private slots:
    // Every byte of the SIS, field by field in the format's order: header, languages, file
    // records, requisites, capabilities, component name, strings, data.
    void sisBytesFollowTheFormat_data() {
        // The rows carry an index into kLayoutCases, a type that Qt Test can store without further
        // declarations.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kLayoutCases)); ++i)
            QTest::newRow(kLayoutCases[i].name) << i;
    }
    void sisBytesFollowTheFormat() {
        QFETCH(int, row);
        const LayoutCase c = kLayoutCases[row].make();
        QVERIFY2(!c.script.isEmpty(), "the case could not be built");
        Built b(c.script, c.files);
        // The SIS must first be readable by the installer's view, which gives a clearer message
        // than a byte offset if makesis failed. The comparison of the single bytes follows.
        QVERIFY2(b.package, qPrintable(b.why()));
        const QString difference = firstDifference(readFile(b.dir.filePath("p.sis")), c.sis);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // One script of every statement kind, laid out as real projects write them, read back as
    // the phone's installer reads it.
    void everyStatementKindReadsBack() {
        // The helper package is made first, since its finished SIS is one of the inputs of the
        // main script. Its version 2,1,7 is the one the main script's requisite asks for, and its
        // UID the one the @ line names.
        QTemporaryDir helperDir;
        writeFile(helperDir.filePath("h.dat"), QByteArray(1000, 'h'));
        writeFile(helperDir.filePath("helper.pkg"),
                  "#{\"Helper\"},(0x10005678),2,1,7\n\"h.dat\"-\"c:\\h.dat\"\n");
        const Result helper = makesis({"helper.pkg"}, helperDir.path());
        QVERIFY2(helper.exitCode == 0, qPrintable(helper.error));
        const QByteArray helperSis = readFile(helperDir.filePath("helper.sis"));

        // The readme's literal is split before "e" because e is a hexadecimal digit: written in
        // one piece, the escape for the last byte would take it in.
        const FileMap files{
            {"readme.txt", "Gr\xC3\xBC\xC3\x9F"
                           "e"}, // UTF-8
            {"app.app", QByteArray(300, 'a')},
            {"text_en.rsc", QByteArray(20, 'e')},
            {"text_ge.rsc", QByteArray(30, 'g')},
            {"extra.dat", QByteArray(40, 'x')},
            {"ge.dat", QByteArray(50, 'G')},
            {"big.dat", QByteArray(70, 'B')},
            {"note.txt", QByteArray(500, 'n')},
            {"helper.sis", helperSis},
            {"key.key", "key"},
            {"cert.cer", "cert"},
        };
        const QByteArray script = "; every statement kind\n"
                                  "&EN,\n"
                                  "  GE\n"
                                  "#{\"Demo\",\"Demo GE\"},(0x10001234),1,2,300,TYPE=SISAPP,SH,IU\n"
                                  "(0x101F6F88),0,0,0,{\"S60\",\"S60 GE\"}\n"
                                  "(0x10005678),2,1,7,{\"Helper\",\"Helfer\"}\n"
                                  "*\"key.key\",\"cert.cer\",KEY=\"pw\"\n"
                                  "\"readme.txt\"-\"\",FT,TA\n"
                                  "!({\"Extras\",\"Extras GE\"},{\"Games\",\"Spiele\"})\n"
                                  "\"app.app\"-\"!:\\system\\apps\\Demo\\Demo.app\"\n"
                                  "{\"text_en.rsc\" \"text_ge.rsc\"}\n"
                                  "  -\"!:\\system\\apps\\Demo\\Demo.rsc\"\n"
                                  "IF option1\n"
                                  "  \"extra.dat\"-\"!:\\extra.dat\"\n"
                                  "  IF Language = 3 AND NOT exists(\"c:\\x\")\n"
                                  "    \"ge.dat\"-\"!:\\g.dat\"\n"
                                  "  ELSEIF MachineUid = 0x101F6F88\n"
                                  "    \"big.dat\"-\"!:\\b.dat\",FR,RI,RW\n"
                                  "  ElSe\n"
                                  "    \"note.txt\"-\"!:\\n.txt\",FM,\"text/plain\",RE\n"
                                  "  endif\n"
                                  "ENDIF\n"
                                  "@\"helper.sis\",(0x10005678)\n"
                                  "\"\"-\"c:\\system\\apps\\Demo\\later.dat\",FN\n";
        Built b(script, files);
        QVERIFY2(b.package, qPrintable(b.why()));
        QCOMPARE(b.result.error.count('\n'), 1);
        QVERIFY2(b.result.error.contains("p.pkg:7: warning: the SIS is written unsigned"),
                 qPrintable(b.result.error));
        const SisPackage& p = *b.package;

        QCOMPARE(p.uid1, 0x10001234u);
        // The script lists EN, GE; stored in reverse that is 3, 1. The names below have to follow
        // the same order, or a phone would show the text of the wrong language.
        QCOMPARE(p.languages, (QList<std::uint16_t>{3, 1}));
        QCOMPARE(p.componentNames, (QStringList{"Demo GE", "Demo"}));
        QCOMPARE(p.type, std::uint16_t(0));
        QCOMPARE(p.options, std::uint16_t(0x0001 | 0x0010));
        QCOMPARE(p.major, std::uint16_t(1));
        QCOMPARE(p.minor, std::uint16_t(2));
        QCOMPARE(p.variant, 300u);
        QCOMPARE(p.installDrive, std::uint16_t('!'));
        QCOMPARE(p.requisites.size(), 2);
        QCOMPARE(p.requisites[0].uid, 0x10005678u);
        QCOMPARE(p.requisites[0].names, (QStringList{"Helfer", "Helper"}));
        QCOMPARE(p.requisites[1].uid, 0x101F6F88u);
        // app, both languages of the rsc, extra and the largest branch (FR big.dat; FM does not
        // count), the helper's own maximum; not FT, FN, or the helper's file size.
        QCOMPARE(p.maxInstalled, 300u + 20 + 30 + 40 + 70 + 1000);

        // The records in the reverse of the script's order.
        QCOMPARE(p.files.size(), 16);
        // Comparing the kinds as one list settles which index is which before the checks below use
        // fixed positions. The two 6s at 2 and 3 are the outer and then the inner ENDIF; 5 is
        // ELSE, 4 ELSEIF, the 3s the inner and the outer IF, 1 the file with a source per language
        // and 2 the options line.
        QList<std::uint32_t> kinds;
        for (const SisFile& f : p.files)
            kinds << f.recordType;
        QCOMPARE(kinds, (QList<std::uint32_t>{0, 0, 6, 6, 0, 5, 0, 4, 0, 3, 0, 3, 1, 0, 2, 0}));

        const SisFile& later = p.files[0];
        QCOMPARE(later.fileType, 4u);
        QCOMPARE(later.destination, QStringLiteral("c:\\system\\apps\\Demo\\later.dat"));
        QCOMPARE(later.data, QByteArray());

        const SisFile& component = p.files[1];
        QCOMPARE(component.fileType, 2u);
        QCOMPARE(component.details, 0x10005678u);
        QCOMPARE(component.source, QStringLiteral("helper.sis"));
        QCOMPARE(component.destination, QString());
        QCOMPARE(component.data, helperSis);
        // The stored component has to be a complete SIS again, so a second reader opens it and
        // looks for the helper's own file.
        SisInstaller inner(component.data);
        const auto embedded = inner.read();
        QVERIFY2(embedded, qPrintable(inner.error));
        QCOMPARE(embedded->files[0].data, QByteArray(1000, 'h'));

        const SisFile& note = p.files[4];
        QCOMPARE(note.fileType, 5u);
        QCOMPARE(note.details, 0x100u);
        QCOMPARE(note.mimeType, QStringLiteral("text/plain"));
        QCOMPARE(note.data, files["note.txt"]);
        const SisFile& big = p.files[6];
        QCOMPARE(big.fileType, 3u);
        QCOMPARE(big.details, 0x200u); // RI + RW
        QCOMPARE(tree(p.files[7].condition), QStringLiteral("=(a5,270495624)"));
        QCOMPARE(p.files[8].source, QStringLiteral("ge.dat"));
        // NOT applies to the exists() behind it, and the comparison is grouped before the AND.
        // Index 9 is the inner IF and index 11 the outer one, as the records run backwards.
        QCOMPARE(tree(p.files[9].condition),
                 QStringLiteral("AND(=(a1000,3),NOT(exists(\"c:\\x\")))"));
        QCOMPARE(p.files[10].destination, QStringLiteral("!:\\extra.dat"));
        QCOMPARE(tree(p.files[11].condition), QStringLiteral("a2001"));

        const SisFile& rsc = p.files[12];
        QCOMPARE(rsc.source, QStringLiteral("text_ge.rsc"));
        // The German source comes first here too, so the list lines up with `languages`: index 0
        // is language 3 and index 1 is language 1.
        QCOMPARE(rsc.perLanguage, (QList<QByteArray>{files["text_ge.rsc"], files["text_en.rsc"]}));
        QCOMPARE(p.files[13].data, files["app.app"]);

        const SisFile& options = p.files[14];
        QCOMPARE(options.options,
                 (QList<QStringList>{{"Spiele", "Games"}, {"Extras GE", "Extras"}}));
        QCOMPARE(options.selection, QByteArray(16, '\xFF'));

        const SisFile& readme = p.files[15];
        QCOMPARE(readme.fileType, 1u);
        QCOMPARE(readme.details, 2u); // TA
        // A text with TA is just shown, so its empty destination stays empty and is not turned
        // into "c:\".
        QCOMPARE(readme.destination, QString());
        QCOMPARE(readme.data, utf16le(QStringLiteral("Gr\u00FC\u00DFe")));
    }

    // A line break is a blank and ";" starts a comment outside strings: however a script is laid
    // out, it makes the same SIS.
    void layoutDoesNotChangeTheSis_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("one statement a line")
            << QByteArray("&EN,GE\n#{\"A\",\"B\"},(0x1),1,0,0\n\"a;1.txt\"-\"c:\\a\",FF\n"
                          "{\"a;1.txt\" \"b.txt\"}-\"c:\\b\"\n");
        QTest::newRow("all on one line")
            << QByteArray("&EN,GE #{\"A\",\"B\"},(0x1),1,0,0 \"a;1.txt\"-\"c:\\a\",FF "
                          "{\"a;1.txt\",\"b.txt\"}-\"c:\\b\"");
        // A lone carriage return counts as a line end. If it did not, the comment after "&EN,"
        // would swallow the rest of the script.
        QTest::newRow("spread over lines with comments, CR line ends")
            << QByteArray("&EN, ; English\r  GE\r#{\"A\",\r\"B\"}, (0x1) ,\r1,0,0;header\r"
                          "\"a;1.txt\"\r-\r\"c:\\a\",\rFF\r{\"a;1.txt\"\r\"b.txt\"}-\"c:\\b\"\r");
        // Numbers may be decimal or hexadecimal in each place, so (1) is the same UID as (0x1).
        // The option "file" is the long form of FF, which is also the type of a line without an
        // option.
        QTest::newRow("other case and hexadecimal numbers")
            << QByteArray("&en,Ge\r\n#{\"A\",\"B\"},(1),0x1,0x0,0X0\r\n\"a;1.txt\"-\"c:\\a\",file"
                          "\r\n{\"a;1.txt\" \"b.txt\"}-\"c:\\b\"\r\n");
    }
    void layoutDoesNotChangeTheSis() {
        QFETCH(QByteArray, script);
        const FileMap files{{"a;1.txt", "first"}, {"b.txt", "second"}};
        // The reference script leaves out the option FF that the rows spell out, so the rows also
        // show that it is the default.
        Built canonical(QByteArray("&EN,GE\n#{\"A\",\"B\"},(0x1),1,0,0\n\"a;1.txt\"-\"c:\\a\"\n"
                                   "{\"a;1.txt\" \"b.txt\"}-\"c:\\b\"\n"),
                        files);
        QVERIFY2(canonical.package, qPrintable(canonical.why()));
        Built b(script, files);
        QVERIFY2(b.package, qPrintable(b.why()));
        // The whole files are compared, which works because nothing of the script's layout and
        // nothing that changes from run to run may enter a SIS.
        QCOMPARE(readFile(b.dir.filePath("p.sis")), readFile(canonical.dir.filePath("p.sis")));
    }

    void fileOptionsInShortAndLongForm_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<int>("details");
        QTest::addColumn<bool>("shownOnly"); // a text with a choice: no destination is stored
        QTest::newRow("none") << "" << 0 << 0 << false;
        QTest::newRow("FF") << ",FF" << 0 << 0 << false;
        QTest::newRow("FILE") << ",FILE" << 0 << 0 << false;
        QTest::newRow("FT") << ",FT" << 1 << 0 << false;
        // TEXTCONTINUE has the value 0, so type and details equal those of a bare FT. What tells
        // the two apart in the SIS is the destination, which is dropped as soon as a choice is
        // written out.
        QTest::newRow("FILETEXT, TEXTCONTINUE") << ",FILETEXT,TEXTCONTINUE" << 1 << 0 << true;
        QTest::newRow("FT, TS") << ",FT,TS" << 1 << 1 << true;
        QTest::newRow("FT, TEXTSKIP") << ",FT,TEXTSKIP" << 1 << 1 << true;
        QTest::newRow("FT, TEXTABORT") << ",FT,TEXTABORT" << 1 << 2 << true;
        QTest::newRow("FT, TE") << ",FT,TE" << 1 << 3 << true;
        QTest::newRow("FT, TEXTEXIT") << ",FT,TEXTEXIT" << 1 << 3 << true;
        QTest::newRow("FR") << ",FR" << 3 << 0 << false;
        QTest::newRow("FILERUN, RUNINSTALL") << ",FILERUN,RUNINSTALL" << 3 << 0 << false;
        // The details add up the moment of the run and the flag: 1 for removal plus 0x200 for RW
        // gives 0x201, and 2 for both plus 0x200 gives 0x202. RS and RE stand for the same flag,
        // 0x100.
        QTest::newRow("FR, RUNREMOVE, RW") << ",FR,RUNREMOVE,RW" << 3 << 0x201 << false;
        QTest::newRow("FR, RR, RUNWAITEND") << ",FR,RR,RUNWAITEND" << 3 << 0x201 << false;
        QTest::newRow("FR, RUNBOTH, RW") << ",FR,RUNBOTH,RW" << 3 << 0x202 << false;
        QTest::newRow("FR, RI, RS") << ",FR,RI,RS" << 3 << 0x100 << false;
        QTest::newRow("FR, RI, RE") << ",FR,RI,RE" << 3 << 0x100 << false;
        QTest::newRow("FR, RUNSENDEND") << ",FR,RUNSENDEND" << 3 << 0x100 << false;
        QTest::newRow("FR, RW") << ",FR,RW" << 3 << 0x200 << false;
        QTest::newRow("FN") << ",FN" << 4 << 0 << false;
        QTest::newRow("FILENULL") << ",filenull" << 4 << 0 << false;
        QTest::newRow("FM") << ",FM,\"text/plain\"" << 5 << 0 << false;
        QTest::newRow("FILEMIME without a comma, RW")
            << ",FILEMIME \"text/plain\",RW" << 5 << 0x200 << false;
        QTest::newRow("FM, RE") << ",FM,\"text/plain\",RE" << 5 << 0x100 << false;
    }
    void fileOptionsInShortAndLongForm() {
        QFETCH(QString, options);
        QFETCH(int, fileType);
        QFETCH(int, details);
        QFETCH(bool, shownOnly);
        Built b(kHeader + "\"a.txt\"-\"c:\\a.txt\"" + options.toLatin1() + "\n", {{"a.txt", "a"}});
        QVERIFY2(b.package, qPrintable(b.why()));
        QCOMPARE(b.package->files.size(), 1);
        const SisFile& f = b.package->files[0];
        QCOMPARE(int(f.fileType), fileType);
        QCOMPARE(int(f.details), details);
        QCOMPARE(f.destination, shownOnly ? QString() : QStringLiteral("c:\\a.txt"));
        QCOMPARE(f.mimeType, fileType == 5 ? QStringLiteral("text/plain") : QString());
        // The source is one byte long, so the expected space is 1 for a plain file or a program
        // and 0 for a text, an FN line or a MIME file.
        const bool installed = fileType == 0 || fileType == 3;
        QCOMPARE(b.package->maxInstalled, installed ? 1u : 0u);
    }

    // The installer shows an FT file as UTF-16LE text: an 8-bit file is read as UTF-8, else
    // Latin-1, and one that is UTF-16 already is kept as it stands.
    void textFilesAreStoredAsUtf16_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("stored");
        const QByteArray text = utf16le(QStringLiteral("Gr\u00FC\u00DFe\r\n"));
        QTest::newRow("UTF-8") << QByteArray("Gr\xC3\xBC\xC3\x9F"
                                             "e\r\n")
                               << text;
        // The mark is taken off and not converted, so the stored text is the same as for the file
        // without it.
        QTest::newRow("UTF-8 with its byte order mark")
            << QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                          "e\r\n")
            << text;
        QTest::newRow("Latin-1") << QByteArray("Gr\xFC\xDF"
                                               "e\r\n")
                                 << text;
        // Cut off at its end, a UTF-8 sequence makes the text Latin-1, not UTF-8 without its
        // last letter.
        QTest::newRow("Latin-1 ending in a letter that starts a UTF-8 sequence")
            << QByteArray("Viel Spa\xDF") << utf16le(QStringLiteral("Viel Spa\u00DF"));
        // Here the byte order mark stays part of the stored data. It is also not added to texts
        // converted from 8-bit files, so the two kinds can be told apart by it.
        QTest::newRow("UTF-16LE") << "\xFF\xFE" + text << "\xFF\xFE" + text;
        // The length has to be given because the literal holds zero bytes; without it the array
        // would end after FE FF. The bytes are not swapped either: big-endian text is stored in
        // the order of the file.
        const QByteArray bigEndian = QByteArray("\xFE\xFF\0G\0r\0\xFC", 8);
        QTest::newRow("UTF-16BE") << bigEndian << bigEndian;
    }
    void textFilesAreStoredAsUtf16() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, stored);
        Built b(kHeader + "\"r.txt\"-\"\",FT,TC\n", {{"r.txt", file}});
        QVERIFY2(b.package, qPrintable(b.why()));
        // value(0) gives an empty record when the list is empty, so the comparison fails instead
        // of reading out of bounds. Comparing hex makes a difference in bytes readable in the log.
        QCOMPARE(b.package->files.value(0).data.toHex(), stored.toHex());
    }

    void conditionsAreWrittenAsExpressionTrees_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("tree");
        QTest::newRow("a bare option") << "option1"
                                       << "a2001";
        QTest::newRow("a bare number") << "1"
                                       << "1";
        // Six comparisons joined by five ORs nest to the left, so the first pair ends up
        // innermost. 0x10 is written as 16 in decimal, while the attributes keep their hex
        // numbers.
        QTest::newRow("every comparison")
            << "(Language=1) OR (MemoryRAM<>2) OR (CPU>3) OR (CPUSpeed<4) OR "
               "(DisplayXPixels>=5) OR (NumHalAttributes<=0x10)"
            << "OR(OR(OR(OR(OR(=(a1000,1),<>(af,2)),>(a8,3)),<(ab,4)),>=(a1f,5)),<=(a44,16))";
        QTest::newRow("AND and OR are equal and group from the left")
            << "option1 OR option2 AND option3"
            << "AND(OR(a2001,a2002),a2003)";
        QTest::newRow("parentheses group") << "option1 OR (option2 AND option3)"
                                           << "OR(a2001,AND(a2002,a2003))";
        // The NOT takes in option1 alone and its result is compared with 0. If it bound more
        // loosely, the tree would be NOT(=(a2001,0)).
        QTest::newRow("NOT binds tightest") << "NOT option1 = 0"
                                            << "=(NOT(a2001),0)";
        QTest::newRow("NOT of a group") << "NOT (RemoteInstall = 1) and not exists(\"c:\\x\")"
                                        << "AND(NOT(=(a1001,1)),NOT(exists(\"c:\\x\")))";
        QTest::newRow("capabilities") << "devcap(7) >= 2 OR appcap(0x101F6F88, 3)"
                                      << "OR(>=(devcap(7),2),appcap(270495624,3))";
        QTest::newRow("keywords and names in any case")
            << "MACHINEUID = 0x101f6f88 AnD EXISTS(\"a\")"
            << "AND(=(a5,270495624),exists(\"a\"))";
        // An option's attribute is 0x2000 plus its number, so option128 is 0x2000 + 0x80 = 0x2080.
        // option129 is refused as an unknown attribute.
        QTest::newRow("the last option") << "option128"
                                         << "a2080";
    }
    void conditionsAreWrittenAsExpressionTrees() {
        QFETCH(QString, condition);
        QFETCH(QString, tree);
        // Two options are declared, yet rows use option3 and option128 as well: the names are
        // valid up to 128 whatever the number declared.
        Built b(kHeader + "!({\"o\"},{\"p\"})\nIF " + condition.toLatin1() +
                    "\n\"a.txt\"-\"c:\\a\"\nENDIF\n",
                {{"a.txt", "a"}});
        QVERIFY2(b.package, qPrintable(b.why()));
        // The four records are, from the end of the script backwards, ENDIF, the file, IF and the
        // options line. That puts the condition at index 2.
        QCOMPARE(b.package->files.size(), 4);
        QCOMPARE(b.package->files[2].recordType, 3u);
        // The fetched column is a local variable of the same name and hides the function, hence
        // the "::".
        QCOMPARE(::tree(b.package->files[2].condition), tree);
    }

    // Destinations without a drive go to C:, and the header names the one drive they share.
    void destinationsAndInstallationDrive_data() {
        QTest::addColumn<QStringList>("destinations");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("drive");
        QTest::newRow("the user's choice")
            << QStringList{"!:\\a", "!:\\b"} << QStringList{"!:\\b", "!:\\a"} << int('!');
        // The drive letter keeps its case, both in the destinations and in the header.
        QTest::newRow("one drive as written")
            << QStringList{"E:\\a", "E:\\b"} << QStringList{"E:\\b", "E:\\a"} << int('E');
        // "c:\" goes in front of whatever lacks ":\" as its second and third characters.
        QTest::newRow("no drive means c:")
            << QStringList{"system\\a", "\\system\\b", "!\\c", "x", "1:\\d"}
            << QStringList{"1:\\d", "c:\\x", "c:\\!\\c", "c:\\\\system\\b", "c:\\system\\a"}
            << int('!');
        QTest::newRow("drives that differ")
            << QStringList{"c:\\a", "E:\\b"} << QStringList{"E:\\b", "c:\\a"} << int('!');
    }
    void destinationsAndInstallationDrive() {
        QFETCH(QStringList, destinations);
        QFETCH(QStringList, stored);
        QFETCH(int, drive);
        QByteArray script = kHeader;
        for (const QString& d : destinations)
            script += "\"a.txt\"-\"" + d.toLatin1() + "\"\n";
        Built b(script, {{"a.txt", "a"}});
        QVERIFY2(b.package, qPrintable(b.why()));
        QStringList got;
        for (const SisFile& f : b.package->files)
            got << f.destination;
        QCOMPARE(got, stored);
        QCOMPARE(int(b.package->installDrive), drive);
    }

    // One warning line for the script names the destinations that got "c:\" (or, beyond three,
    // how many more), and the SIS is still written.
    void destinationsWithoutADriveAreWarnedOfOnce_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("warning"); // empty: none
        // Three lines that get no prefix and so no warning: one names its drive, one is a text
        // with a choice, and the last has its source in braces, whose destination is kept as
        // written.
        QTest::newRow("every destination names its drive")
            << QByteArray("\"a.txt\"-\"!:\\a\"\n\"a.txt\"-\"\",FT,TA\n{\"a.txt\"}-\"x\"\n") << "";
        QTest::newRow("one")
            << QByteArray("\"a.txt\"-\"!:\\a\"\n\"a.txt\"-\"system\\a\"\n")
            << "makesis: p.pkg: warning: \"c:\\\" is put in front of 1 destination that names no "
               "drive: \"system\\a\" (line 3)\n";
        // Counted are "a", "\b", the empty destination of a plain FT, the FN line's "d" and "!e",
        // which makes five. The first three are named with their lines and the other two become
        // "and 2 more". The embedded SIS has no destination and is not counted.
        QTest::newRow("five")
            << QByteArray("\"a.txt\"-\"a\"\n\"a.txt\"-\"\\b\"\n\"a.txt\"-\"\",FT\n\"\"-\"d\",FN\n"
                          "@\"e.sis\",(0x5)\n\"a.txt\"-\"!e\"\n")
            << "makesis: p.pkg: warning: \"c:\\\" is put in front of 5 destinations that name no "
               "drive: \"a\" (line 2), \"\\b\" (line 3), \"\" (line 4), and 2 more\n";
    }
    void destinationsWithoutADriveAreWarnedOfOnce() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, warning);
        QTemporaryDir sub;
        writeFile(sub.filePath("e.pkg"), "#{\"E\"},(0x5),1,0,0\n");
        QCOMPARE(makesis({"e.pkg"}, sub.path()).exitCode, 0);
        Built b(kHeader + lines, {{"a.txt", "a"}, {"e.sis", readFile(sub.filePath("e.sis"))}});
        QVERIFY2(b.package, qPrintable(b.why()));
        // The whole error output has to equal the one line, or be empty, so a second or unrelated
        // warning fails the test too.
        QCOMPARE(b.result.error, warning);
    }

    void nothingInstalledMeansNoDrive() {
        Built b(kHeader + "\"a.txt\"-\"\",FT,TC\n", {{"a.txt", "a"}});
        QVERIFY2(b.package, qPrintable(b.why()));
        QCOMPARE(b.package->installDrive, std::uint16_t(0));
        // The capabilities would stand behind the requisites: with none, at the component name.
        const QByteArray sis = readFile(b.dir.filePath("p.sis"));
        QCOMPARE(sis.mid(72, 4), sis.mid(64, 4));
    }

    // Windows projects write "\" and mix cases; the SIS keeps the source as the script wrote it.
    void sourcesAreFoundInAnyCaseAcrossBackslashes() {
        // The file on disk differs from the script in the case of both folders and the name, and
        // in the separators. The lookup therefore has to match each part of the path, not just the
        // last.
        Built b(kHeader + "\"Sub\\DATA\\File.TXT\"-\"c:\\f\"\n", {{"sub/Data/file.txt", "found"}});
        QVERIFY2(b.package, qPrintable(b.why()));
        QCOMPARE(b.package->files[0].data, QByteArray("found"));
        QCOMPARE(b.package->files[0].source, QStringLiteral("Sub\\DATA\\File.TXT"));
    }

    // The same holds for the script and the SIS on makesis's command line: a Windows path names
    // folders, never a file with backslashes in its name in the current folder.
    void scriptAndSisPathsTakeBackslashes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("written"); // relative to the project's folder
        QTest::newRow("script and SIS")
            << QStringList{"..\\Src\\App.PKG", "..\\install\\app.sis"} << "install/app.sis";
        // Without an output argument the SIS goes next to the script, not into the folder makesis
        // was started in.
        QTest::newRow("script alone") << QStringList{"..\\src\\app.pkg"} << "src/app.sis";
    }
    void scriptAndSisPathsTakeBackslashes() {
        QFETCH(QStringList, args);
        QFETCH(QString, written);
        QTemporaryDir dir;
        // The source a.txt lies beside the script while makesis runs in "group", so sources have
        // to be looked up from the script's folder.
        writeFiles(dir, {{"src/app.pkg", kHeader + "\"a.txt\"-\"c:\\a\"\n"}, {"src/a.txt", "a"}});
        QVERIFY(QDir(dir.path()).mkpath("group") && QDir(dir.path()).mkpath("install"));
        const Result r = makesis(args, dir.filePath("group"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        SisInstaller installer(readFile(dir.filePath(written)));
        const auto package = installer.read();
        QVERIFY2(package, qPrintable(installer.error));
        QCOMPARE(package->files.value(0).data, QByteArray("a"));
        // If a backslash were taken as part of a name, the SIS would land here as a file called
        // "..\install\app.sis". An empty folder rules that out.
        QCOMPARE(QDir(dir.filePath("group")).entryList(QDir::Files), QStringList());
    }

    void aSourceThatMatchesSeveralCasesIsRefused() {
        // Neither file is spelled as the script has it, so there is no reason to prefer one, and
        // packing either would be a guess.
        Built b(kHeader + "\"x.Txt\"-\"c:\\f\"\n", {{"x.txt", "1"}, {"X.TXT", "2"}});
        QCOMPARE(b.result.exitCode, 1);
        QVERIFY2(b.result.error.contains("p.pkg:2: x.Txt: several files match"),
                 qPrintable(b.result.error));
    }

    // The data is what zlib's compress() makes of the file, though it is read a piece at a time.
    void largeFilesAreCompressedAsOneZlibStream() {
        // The numbers look random but are the same in each run, so the text neither shrinks to
        // almost nothing nor makes the result vary. The product is taken in 64 bits: to reach 5
        // MB, i climbs to several hundred thousand, and times 7919 that is beyond 32 bits.
        QByteArray data;
        for (int i = 0; data.size() < 5 * 1024 * 1024; ++i)
            data += QByteArray::number(qint64(i) * 7919 % 100003) + (i % 13 ? ' ' : '\n');
        Built b(kHeader + "\"big.dat\"-\"c:\\big.dat\"\n", {{"big.dat", data}});
        QVERIFY2(b.package, qPrintable(b.why()));
        QCOMPARE(b.package->files[0].data, data);
        uLongf length = compressBound(uLong(data.size()));
        QByteArray expected(qsizetype(length), '\0');
        QCOMPARE(compress(reinterpret_cast<Bytef*>(expected.data()), &length,
                          reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size())),
                 Z_OK);
        expected.truncate(qsizetype(length));
        const QByteArray sis = readFile(b.dir.filePath("p.sis"));
        QVERIFY2(sis.endsWith(expected), "the stored stream is compress()'s, byte for byte");
        // The data is the last thing in a SIS, so the stream must start at the file's size minus
        // its own. Looking for its first 64 bytes from the front confirms that the stream does not
        // already appear earlier.
        QCOMPARE(sis.size() - expected.size(), qsizetype(sis.indexOf(expected.first(64))));
    }

    void scriptsThatAreWrongAreRefused_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<FileMap>("files");
        QTest::addColumn<QString>("message"); // every part between "|" appears
        const QByteArray twoLanguages = "&EN,GE\n#{\"A\",\"B\"},(0x1),1,0,0\n";
        // As long as a header and zero except for two fields: 05 00 00 00 at offset 0 is UID 5,
        // and 19 04 00 10 at offset 8 is the UID3 0x10000419 of a SIS. This gets it past the check
        // for a SIS file, to the one on its UID.
        QByteArray otherUid(100, '\0');
        otherUid.replace(0, 4, QByteArray::fromHex("05000000"));
        otherUid.replace(8, 4, QByteArray::fromHex("19040010"));

        // A string may not run past the end of its line. The quote that opens the next line must
        // not close it, otherwise the error would turn up later and name something else.
        QTest::newRow("an unclosed string") << kHeader + "\"a.txt\"-\"c:\\a\n\"b\"-\"c\"\n"
                                            << FileMap{} << "p.pkg:2: unclosed string \"c:\\a";
        QTest::newRow("a UID over 32 bits")
            << QByteArray("#{\"A\"},(0x100000000),1,0,0\n") << FileMap{}
            << "p.pkg:1: UID 0x100000000 does not fit 32 bits";
        QTest::newRow("a decimal UID over 32 bits")
            << QByteArray("#{\"A\"},(4294967296),1,0,0\n") << FileMap{}
            << "p.pkg:1: UID 4294967296 does not fit 32 bits";
        QTest::newRow("a major version over 16 bits")
            << QByteArray("#{\"A\"},(0x1),65536,0,0\n") << FileMap{}
            << "p.pkg:1: major version 65536 does not fit 16 bits";
        QTest::newRow("a requisite's minor version over 16 bits")
            << kHeader + "(0x2),1,0x10000,0,{\"R\"}\n"
            << FileMap{} << "p.pkg:2: minor version 0x10000 does not fit 16 bits";
        QTest::newRow("header names and languages differ")
            << QByteArray("&EN,GE\n#{\"A\"},(0x1),1,0,0\n") << FileMap{}
            << "p.pkg:2: 1 name for 2 languages";
        QTest::newRow("two names for one language")
            << QByteArray("#{\"A\",\"B\"},(0x1),1,0,0\n") << FileMap{}
            << "p.pkg:1: 2 names for 1 language";
        QTest::newRow("a language file list shorter than the languages")
            << twoLanguages + "{\"a.txt\"}-\"c:\\a\"\n"
            << FileMap{} << "p.pkg:3: 1 source for 2 languages";
        QTest::newRow("a language file list longer than the languages")
            << twoLanguages + "{\"a.txt\" \"a.txt\" \"a.txt\"}-\"c:\\a\"\n"
            << FileMap{} << "p.pkg:3: 3 sources for 2 languages";
        QTest::newRow("option texts and languages differ")
            << twoLanguages + "!({\"o\",\"p\"},{\"q\"})\n"
            << FileMap{} << "p.pkg:3: 1 option text for 2 languages";
        QTest::newRow("requisite names and languages differ")
            << twoLanguages + "(0x2),1,0,0,{\"R\"}\n"
            << FileMap{} << "p.pkg:3: 1 requisite name for 2 languages";
        QTest::newRow("ENDIF without IF") << kHeader + "\"a.txt\"-\"c:\\a\"\nENDIF\n"
                                          << FileMap{} << "p.pkg:3: ENDIF without IF";
        QTest::newRow("ELSE without IF") << kHeader + "ELSE\n"
                                         << FileMap{} << "p.pkg:2: ELSE without IF";
        QTest::newRow("ELSEIF after ELSE") << kHeader + "IF 1\nELSE\nELSEIF 2\nENDIF\n"
                                           << FileMap{} << "p.pkg:4: ELSEIF after ELSE";
        QTest::newRow("IF without ENDIF") << kHeader + "IF 1\n IF 2\n ENDIF\n"
                                          << FileMap{} << "p.pkg:2: IF without ENDIF";
        QTest::newRow("an unknown attribute")
            << kHeader + "IF Colour = 1\nENDIF\n"
            << FileMap{} << "p.pkg:2: unknown attribute \"Colour\"";
        QTest::newRow("option 129") << kHeader + "IF option129\nENDIF\n"
                                    << FileMap{} << "p.pkg:2: unknown attribute \"option129\"";
        QTest::newRow("a condition cut short")
            << kHeader + "IF Language =\nENDIF\n"
            << FileMap{} << "p.pkg:3: expected a condition, found \"ENDIF\"";
        QTest::newRow("an unknown language")
            << QByteArray("&EN,XX\n") << FileMap{} << "p.pkg:1: unknown language \"XX\"";
        QTest::newRow("languages after the header")
            << kHeader + "&EN\n"
            << FileMap{} << "p.pkg:2: the languages must come before";
        QTest::newRow("a file before the header")
            << QByteArray("\"a.txt\"-\"c:\\a\"\n" + kHeader) << FileMap{} << "p.pkg:1: the header";
        QTest::newRow("no header")
            << QByteArray("; nothing\n") << FileMap{} << "p.pkg: no header line";
        QTest::newRow("an unknown header option")
            << QByteArray("#{\"A\"},(0x1),1,0,0,FAST\n") << FileMap{}
            << "p.pkg:1: unknown header option \"FAST\"";
        QTest::newRow("an upgrade without its own requisite")
            << QByteArray("#{\"A\"},(0x1),1,0,0,TYPE=SU\n(0x2),0,0,0,{\"R\"}\n") << FileMap{}
            << "p.pkg:1: a package of type SISUPGRADE needs a requisite with its own UID";
        QTest::newRow("a requisite inside IF")
            << kHeader + "IF 1\n(0x2),0,0,0,{\"R\"}\nENDIF\n"
            << FileMap{} << "p.pkg:3: a requisite cannot stand inside IF";
        QTest::newRow("an unknown file option")
            << kHeader + "\"a.txt\"-\"c:\\a\",FX\n"
            << FileMap{} << "p.pkg:2: unknown file option \"FX\"";
        QTest::newRow("two file types") << kHeader + "\"a.txt\"-\"c:\\a\",FF,FR\n"
                                        << FileMap{} << "p.pkg:2: more than one file type";
        QTest::newRow("a text option without FT") << kHeader + "\"a.txt\"-\"c:\\a\",TA\n"
                                                  << FileMap{} << "p.pkg:2: option TA needs FT";
        QTest::newRow("a run option without FR") << kHeader + "\"a.txt\"-\"c:\\a\",FM,\"x/y\",RB\n"
                                                 << FileMap{} << "p.pkg:2: option RB needs FR";
        QTest::newRow("RW without FR or FM")
            << kHeader + "\"a.txt\"-\"c:\\a\",RUNWAITEND\n"
            << FileMap{} << "p.pkg:2: option RUNWAITEND needs FR or FM";
        QTest::newRow("two text options") << kHeader + "\"a.txt\"-\"\",FT,TA,TC\n"
                                          << FileMap{} << "p.pkg:2: TA and TC exclude each other";
        QTest::newRow("an option before the file type")
            << kHeader + "\"a.txt\"-\"\",TA,FT\n"
            << FileMap{} << "p.pkg:2: the file type FT must come before TA";
        // The options of a file have an order: first the type, then the choice of when to run,
        // then the flag for waiting. RB after RW is an error even though the two go together.
        QTest::newRow("a run flag before the run option")
            << kHeader + "\"a.txt\"-\"c:\\a\",FR,RW,RB\n"
            << FileMap{} << "p.pkg:2: RB must come before RW";
        QTest::newRow("RR without RW") << kHeader + "\"a.txt\"-\"c:\\a\",FR,RR\n"
                                       << FileMap{}
                                       << "p.pkg:2: option RR needs RW (a program run at "
                                          "removal is waited for)";
        QTest::newRow("RUNBOTH with RS") << kHeader + "\"a.txt\"-\"c:\\a\",FR,RUNBOTH,RS\n"
                                         << FileMap{} << "p.pkg:2: option RUNBOTH needs RW";
        QTest::newRow("RS and RW") << kHeader + "\"a.txt\"-\"c:\\a\",FR,RI,RS,RW\n"
                                   << FileMap{} << "p.pkg:2: RS and RW exclude each other";
        QTest::newRow("two run options") << kHeader + "\"a.txt\"-\"c:\\a\",FR,RI,RR,RW\n"
                                         << FileMap{} << "p.pkg:2: RI and RR exclude each other";
        QTest::newRow("FM, RS and RW") << kHeader + "\"a.txt\"-\"c:\\a\",FM,\"x/y\",RW,RS\n"
                                       << FileMap{} << "p.pkg:2: RW and RS exclude each other";
        QTest::newRow("an option twice") << kHeader + "\"a.txt\"-\"c:\\a\",FM,\"x/y\",RW,RW\n"
                                         << FileMap{} << "p.pkg:2: RW given twice";
        QTest::newRow("FF with an option") << kHeader + "\"a.txt\"-\"c:\\a\",FF,RW\n"
                                           << FileMap{} << "p.pkg:2: option RW needs FR or FM";
        QTest::newRow("FN with an option") << kHeader + "\"\"-\"c:\\a\",FN,TC\n"
                                           << FileMap{} << "p.pkg:2: option TC needs FT";
        QTest::newRow("FN with a source per language")
            << twoLanguages + "{\"a.txt\" \"a.txt\"}-\"c:\\a\",FN\n"
            << FileMap{} << "p.pkg:3: a file with a source per language cannot be FN";
        QTest::newRow("a MIME type beyond Latin-1")
            << kHeader + "\"a.txt\"-\"c:\\a\",FM,\"text/\xE2\x82\xAC\"\n"
            << FileMap{} << "p.pkg:2: the MIME type \"text/|\" holds a character beyond Latin-1";
        QTest::newRow("a language number beyond 1000")
            << QByteArray("&EN,1001\n") << FileMap{}
            << "p.pkg:1: language 1001: a language number is 0 to 1000";
        // EN is language 1, so naming it both ways gives the same language twice.
        QTest::newRow("a language by name and number")
            << QByteArray("&EN,1\n") << FileMap{} << "p.pkg:1: language 1 given twice";
        QTest::newRow("capabilities before the header")
            << QByteArray("+(1=2)\n" + kHeader) << FileMap{}
            << "p.pkg:1: the header #{\"name\"},(0xUID),... must come before the capabilities";
        QTest::newRow("capabilities inside IF")
            << kHeader + "IF 1\n+(1=2)\nENDIF\n"
            << FileMap{} << "p.pkg:3: a capability line cannot stand inside IF";
        QTest::newRow("a capability without its value")
            << kHeader + "+(1=2,3)\n"
            << FileMap{} << "p.pkg:2: expected \"=\", found \")\"";
        QTest::newRow("a capability value over 32 bits")
            << kHeader + "+(1=0x100000000)\n"
            << FileMap{} << "p.pkg:2: a capability's value 0x100000000 does not fit 32 bits";
        QTest::newRow("FM without its MIME type")
            << kHeader + "\"a.txt\"-\"c:\\a\",FM\n"
            << FileMap{} << "p.pkg:2: expected the MIME type after FM, found the end of the script";
        QTest::newRow("no destination") << kHeader + "\"a.txt\"-\"\"\n"
                                        << FileMap{} << "p.pkg:2: file line without a destination";
        // One option more than the 128 that fit. Each has a single text because the script
        // declares no languages.
        QByteArray manyOptions = kHeader + "!(";
        for (int i = 0; i < 129; ++i)
            manyOptions += QByteArray(i ? "," : "") + "{\"o\"}";
        QTest::newRow("129 options") << manyOptions + ")\n"
                                     << FileMap{} << "p.pkg:2: more than 128 options";
        QTest::newRow("an embedded file not named .sis")
            << kHeader + "@\"x.dat\",(0x5)\n"
            << FileMap{} << "p.pkg:2: the embedded file \"x.dat\" is not named .sis";
        QTest::newRow("an embedded SIS of another UID")
            << kHeader + "@\"x.sis\",(0x6)\n"
            << FileMap{{"x.sis", otherUid}}
            << "p.pkg:2: |x.sis: its UID is 0x00000005, not 0x00000006";
        QTest::newRow("an embedded file that is no SIS")
            << kHeader + "@\"x.sis\",(0x5)\n"
            << FileMap{{"x.sis", "hello"}} << "p.pkg:2: |x.sis: not a SIS file";
        QTest::newRow("a missing source") << kHeader + "\"none.txt\"-\"c:\\a\"\n"
                                          << FileMap{} << "p.pkg:2: |none.txt: cannot open";
        QTest::newRow("a signature whose key is missing")
            << kHeader + "*\"none.key\",\"a.txt\"\n"
            << FileMap{} << "p.pkg:2: |none.key: cannot open";
        QTest::newRow("something that is no statement")
            << kHeader + "hello \"a\"\n"
            << FileMap{} << "p.pkg:2: unexpected \"hello\" where a statement should begin";
        // These last rows make the offending word or string 10 MB long. The test below allows less
        // than 300 characters of message, so makesis has to cut what it quotes.
        QTest::newRow("a line of 10 MB, unclosed")
            << kHeader + "\"" + QByteArray(10 * 1024 * 1024, 'x') << FileMap{}
            << "p.pkg:2: unclosed string \"xxxxxxxx";
        QTest::newRow("a source name of 10 MB")
            << kHeader + "\"" + QByteArray(10 * 1024 * 1024, 's') + "\"-\"c:\\a\"\n"
            << FileMap{} << "p.pkg:2: |sssssss";
        QTest::newRow("a word of 10 MB") << kHeader + QByteArray(10 * 1024 * 1024, 'y') << FileMap{}
                                         << "p.pkg:2: unexpected \"yyyyyyyy";
    }
    void scriptsThatAreWrongAreRefused() {
        QFETCH(QByteArray, script);
        QFETCH(FileMap, files);
        QFETCH(QString, message);
        FileMap all = files;
        // Most rows name a.txt. It is there for each of them, so that a refusal comes from the
        // error the row is about and not from a source that cannot be opened.
        all.insert("a.txt", "a");
        Built b(script, all);
        QCOMPARE(b.result.exitCode, 1);
        QVERIFY2(b.result.error.startsWith("makesis: "), qPrintable(b.result.error));
        // The parts are looked for one by one, because the text between them, such as the path of
        // the temporary directory, changes from run to run.
        for (const QString& part : message.split(u'|'))
            QVERIFY2(b.result.error.contains(part), qPrintable(b.result.error));
        // One line that ends in a line break and stays below 300 bytes: a terminal or a build log
        // should show the reason at a glance, whatever the script contains.
        QVERIFY2(b.result.error.endsWith('\n') && b.result.error.count('\n') == 1 &&
                     b.result.error.size() < 300,
                 qPrintable("not one short line: " + b.result.error.left(300)));
        QVERIFY(!QFile::exists(b.dir.filePath("p.sis")));
    }

    // The header counts are 16 bits: 65535 records fit, one more is refused.
    void recordCountsFitSixteenBits_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message"); // empty: accepted
        // FN lines need no source and store no data, so 65535 of them make a valid SIS of nothing
        // but records. The limit concerns the whole script, so the message for one more carries no
        // line number.
        QTest::newRow("65535 files") << QByteArray("\"\"-\"c:\\x\",FN\n") << 65535 << "";
        QTest::newRow("65536 files") << QByteArray("\"\"-\"c:\\x\",FN\n") << 65536
                                     << "p.pkg: 65536 file records; a SIS holds at most 65535";
        QTest::newRow("65536 requisites") << QByteArray("(0x2),0,0,0,{\"R\"}\n") << 65536
                                          << "p.pkg: 65536 requisites; a SIS holds at most 65535";
    }
    void recordCountsFitSixteenBits() {
        QFETCH(QByteArray, line);
        QFETCH(int, count);
        QFETCH(QString, message);
        Built b(kHeader + line.repeated(count));
        if (message.isEmpty()) {
            QVERIFY2(b.package, qPrintable(b.why()));
            QCOMPARE(b.package->files.size(), count);
            return;
        }
        QCOMPARE(b.result.exitCode, 1);
        QVERIFY2(b.result.error.contains(message), qPrintable(b.result.error));
        QVERIFY(!QFile::exists(b.dir.filePath("p.sis")));
    }

    // makesis never writes its SIS over the script or anything it packs.
    void anOutputOverAnInputIsRefused_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("the script") << "p.pkg";
        QTest::newRow("a packed file") << "a.txt";
        // The script says "b.txt" and the file is called B.TXT. The comparison has to use the file
        // that was really found; set against the script's spelling, the output would look like a
        // different one.
        QTest::newRow("a packed file found in another case") << "B.TXT";
        QTest::newRow("an embedded SIS") << "sub/e.sis";
    }
    void anOutputOverAnInputIsRefused() {
        QFETCH(QString, output);
        QTemporaryDir dir;
        writeFile(dir.filePath("e.pkg"), "#{\"E\"},(0x5),1,0,0\n");
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QCOMPARE(makesis({"e.pkg", "sub/e.sis"}, dir.path()).exitCode, 0);
        writeFiles(dir, {{"a.txt", "a"}, {"B.TXT", "b"}});
        writeFile(dir.filePath("p.pkg"), kHeader + "\"a.txt\"-\"c:\\a\"\n\"b.txt\"-\"c:\\b\"\n"
                                                   "@\"sub\\e.sis\",(0x5)\n");
        // Read before makesis runs, so the last check can show that the refused run left the
        // input's bytes alone and did not empty it first.
        const QByteArray before = readFile(dir.filePath(output));
        const Result r = makesis({"p.pkg", output}, dir.path());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.error.contains("the output would replace the input"), qPrintable(r.error));
        QCOMPARE(readFile(dir.filePath(output)), before);
    }

    // A source is checked before it is read: no file beyond 1 GB. Pipes, devices and folders, as
    // sources and as the script, are rows of the table of odd files (tst_odd_files).
    void sourcesThatCannotBePackedAreRefused() {
        QTemporaryDir dir;
        QFile sparse(dir.filePath("sparse.dat"));
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        // One byte more than 1 GiB. Setting the size writes no data, so on file systems with
        // sparse files this takes hardly any space or time.
        QVERIFY(sparse.resize(1024LL * 1024 * 1024 + 1));
        sparse.close();
        writeFile(dir.filePath("p.pkg"), kHeader + "\"sparse.dat\"-\"c:\\a\"\n");
        QElapsedTimer clock;
        clock.start();
        const Result r = makesis({"p.pkg"}, dir.path());
        QCOMPARE(r.exitCode, 1);
        // The two parts are checked separately since the path of the temporary directory may stand
        // between them.
        QVERIFY2(r.error.contains(QStringLiteral("p.pkg:2: ")) &&
                     r.error.contains("sparse.dat: is too large"),
                 qPrintable(r.error));
        // The time limit tells a check of the size from a run that reads the whole gigabyte before
        // it gives up.
        QVERIFY2(clock.elapsed() < 5000, "refused before reading");
    }

    // A SIS that cannot be written whole is reported, and the SIS of an earlier run stays.
    void aFullDiskKeepsTheOldSis() {
        test::FullDisk disk;
        if (!disk.ready())
            QSKIP(qPrintable(disk.whyNot()));
        QTemporaryDir dir;
        writeFiles(dir, {{"a.txt", QByteArray(200 * 1024, 'a')}});
        writeFile(dir.filePath("p.pkg"), kHeader + "\"a.txt\"-\"c:\\a\"\n");
        const QString sis = disk.filePath("p.sis");
        // The order matters: the old file has to be in place before the disk is filled, and the
        // space is given back before the first check, because a failing QCOMPARE leaves the
        // function at once.
        QVERIFY(disk.prepareOldFile(sis, "old SIS"));
        disk.fill();
        const Result r = makesis({"p.pkg", sis}, dir.path());
        disk.release();
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.error.contains(sis + ": cannot write: "), qPrintable(r.error));
        // The wording of the cause is checked only on tmpfs; elsewhere the test settles for
        // "cannot write" and the path.
        if (disk.isTmpfs())
            QVERIFY2(r.error.contains("the disk is full"), qPrintable(r.error));
        QCOMPARE(readFile(sis), QByteArray("old SIS"));
    }

    void usageAndVersion() {
        const Result version = makesis({"--version"}, QDir::tempPath());
        QCOMPARE(version.exitCode, 0);
        QVERIFY2(version.output.startsWith("makesis "), version.output.constData());
        // Asking for help is no error, so the text goes to standard output and the exit code is 0.
        // The words below are statements, long option names and limits that it has to mention; a
        // new one in the script language belongs in this list as well. A word that is not found is
        // printed as the failure message.
        const Result usage = makesis({"-h"}, QDir::tempPath());
        QCOMPARE(usage.exitCode, 0);
        for (const char* word :
             {"TYPE=SISAPP", "SISSYSTEM",   "SISOPTION",    "SISCONFIG",    "SISPATCH",
              "SISUPGRADE",  "NOCOMPRESS",  "SHUTDOWNAPPS", "IUNICODE",     "FILETEXT",
              "FILERUN",     "FILENULL",    "FILEMIME",     "TEXTCONTINUE", "TEXTSKIP",
              "TEXTABORT",   "TEXTEXIT",    "RUNINSTALL",   "RUNREMOVE",    "RUNBOTH",
              "RUNSENDEND",  "RUNWAITEND",  "ELSEIF",       "ENDIF",        "exists",
              "devcap",      "appcap",      "@\"",          "!({",          "written unsigned",
              "--version",   "+(key=value", "0 to 1000",    "need RW",      "\"c:\\\" in"})
            QVERIFY2(usage.output.contains(word), word);
    }
};

// Runs without a display, as it sets up a QCoreApplication. The moc output has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMakesis)
#include "tst_makesis.moc"
