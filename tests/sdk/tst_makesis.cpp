// makesis on package scripts of real projects: every statement of the language, read back
// through the installer's view of the SIS, and the scripts it must refuse.

#include "../common/FullDisk.h"
#include "../common/SisInstaller.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <zlib.h>

using FileMap = QMap<QString, QByteArray>;

namespace {

struct Result {
    int exitCode = -1;
    QString error;
    QByteArray output;
};

Result makesis(const QStringList& args, const QString& folder) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(SDK_TOOLS_DIR "/makesis"), args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError()), p.readAllStandardOutput()};
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    static const char* const kNames[] = {
        "=", "<>", ">", "<", ">=", "<=", "AND", "OR", "exists", "devcap", "appcap", "NOT"};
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
        return QString::fromLatin1(e.type < 12 ? kNames[e.type] : "?") + '(' + operands.join(',') +
               ')';
    }
    }
}

// Builds p.sis from the script in a fresh folder holding `files`, and reads it back.
struct Built {
    QTemporaryDir dir;
    Result result;
    std::optional<SisPackage> package;
    QString readError;

    Built(const QByteArray& script, const FileMap& files = {}) {
        writeFiles(dir, files);
        writeFile(dir.filePath("p.pkg"), script);
        result = makesis({"p.pkg"}, dir.path());
        if (result.exitCode != 0)
            return;
        SisInstaller installer(readFile(dir.filePath("p.sis")));
        package = installer.read();
        readError = installer.error;
    }
    QString why() const { return result.error + readError; }
};

const QByteArray kHeader = "#{\"A\"},(0x10001234),1,0,0\n";

} // namespace

class TestMakesis : public QObject {
    Q_OBJECT

private slots:
    // One script of every statement kind, laid out as real projects write them, read back as
    // the phone's installer reads it.
    void everyStatementKindReadsBack() {
        QTemporaryDir helperDir;
        writeFile(helperDir.filePath("h.dat"), QByteArray(1000, 'h'));
        writeFile(helperDir.filePath("helper.pkg"),
                  "#{\"Helper\"},(0x10005678),2,1,7\n\"h.dat\"-\"c:\\h.dat\"\n");
        const Result helper = makesis({"helper.pkg"}, helperDir.path());
        QVERIFY2(helper.exitCode == 0, qPrintable(helper.error));
        const QByteArray helperSis = readFile(helperDir.filePath("helper.sis"));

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
        QCOMPARE(tree(p.files[9].condition),
                 QStringLiteral("AND(=(a1000,3),NOT(exists(\"c:\\x\")))"));
        QCOMPARE(p.files[10].destination, QStringLiteral("!:\\extra.dat"));
        QCOMPARE(tree(p.files[11].condition), QStringLiteral("a2001"));

        const SisFile& rsc = p.files[12];
        QCOMPARE(rsc.source, QStringLiteral("text_ge.rsc"));
        QCOMPARE(rsc.perLanguage, (QList<QByteArray>{files["text_ge.rsc"], files["text_en.rsc"]}));
        QCOMPARE(p.files[13].data, files["app.app"]);

        const SisFile& options = p.files[14];
        QCOMPARE(options.options,
                 (QList<QStringList>{{"Spiele", "Games"}, {"Extras GE", "Extras"}}));
        QCOMPARE(options.selection, QByteArray(16, '\xFF'));

        const SisFile& readme = p.files[15];
        QCOMPARE(readme.fileType, 1u);
        QCOMPARE(readme.details, 2u); // TA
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
        QTest::newRow("spread over lines with comments, CR line ends")
            << QByteArray("&EN, ; English\r  GE\r#{\"A\",\r\"B\"}, (0x1) ,\r1,0,0;header\r"
                          "\"a;1.txt\"\r-\r\"c:\\a\",\rFF\r{\"a;1.txt\"\r\"b.txt\"}-\"c:\\b\"\r");
        QTest::newRow("other case and hexadecimal numbers")
            << QByteArray("&en,Ge\r\n#{\"A\",\"B\"},(1),0x1,0x0,0X0\r\n\"a;1.txt\"-\"c:\\a\",file"
                          "\r\n{\"a;1.txt\" \"b.txt\"}-\"c:\\b\"\r\n");
    }
    void layoutDoesNotChangeTheSis() {
        QFETCH(QByteArray, script);
        const FileMap files{{"a;1.txt", "first"}, {"b.txt", "second"}};
        Built canonical(QByteArray("&EN,GE\n#{\"A\",\"B\"},(0x1),1,0,0\n\"a;1.txt\"-\"c:\\a\"\n"
                                   "{\"a;1.txt\" \"b.txt\"}-\"c:\\b\"\n"),
                        files);
        QVERIFY2(canonical.package, qPrintable(canonical.why()));
        Built b(script, files);
        QVERIFY2(b.package, qPrintable(b.why()));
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
        QTest::newRow("FILETEXT, TEXTCONTINUE") << ",FILETEXT,TEXTCONTINUE" << 1 << 0 << true;
        QTest::newRow("FT, TS") << ",FT,TS" << 1 << 1 << true;
        QTest::newRow("FT, TEXTSKIP") << ",FT,TEXTSKIP" << 1 << 1 << true;
        QTest::newRow("TA before FT") << ",TA,FT" << 1 << 2 << true;
        QTest::newRow("FT, TEXTABORT") << ",FT,TEXTABORT" << 1 << 2 << true;
        QTest::newRow("FT, TE") << ",FT,TE" << 1 << 3 << true;
        QTest::newRow("FT, TEXTEXIT") << ",FT,TEXTEXIT" << 1 << 3 << true;
        QTest::newRow("FR") << ",FR" << 3 << 0 << false;
        QTest::newRow("FILERUN, RUNINSTALL") << ",FILERUN,RUNINSTALL" << 3 << 0 << false;
        QTest::newRow("FR, RUNREMOVE") << ",FR,RUNREMOVE" << 3 << 1 << false;
        QTest::newRow("FR, RR") << ",FR,RR" << 3 << 1 << false;
        QTest::newRow("FR, RUNBOTH, RS") << ",FR,RUNBOTH,RS" << 3 << 0x102 << false;
        QTest::newRow("FR, RB, RUNSENDEND, RUNWAITEND")
            << ",FR,RB,RUNSENDEND,RUNWAITEND" << 3 << 0x302 << false;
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
        QTest::newRow("UTF-16LE") << "\xFF\xFE" + text << "\xFF\xFE" + text;
        const QByteArray bigEndian = QByteArray("\xFE\xFF\0G\0r\0\xFC", 8);
        QTest::newRow("UTF-16BE") << bigEndian << bigEndian;
    }
    void textFilesAreStoredAsUtf16() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, stored);
        Built b(kHeader + "\"r.txt\"-\"\",FT,TC\n", {{"r.txt", file}});
        QVERIFY2(b.package, qPrintable(b.why()));
        QCOMPARE(b.package->files.value(0).data.toHex(), stored.toHex());
    }

    void conditionsAreWrittenAsExpressionTrees_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("tree");
        QTest::newRow("a bare option") << "option1"
                                       << "a2001";
        QTest::newRow("a bare number") << "1"
                                       << "1";
        QTest::newRow("every comparison")
            << "(Language=1) OR (MemoryRAM<>2) OR (CPU>3) OR (CPUSpeed<4) OR "
               "(DisplayXPixels>=5) OR (NumHalAttributes<=0x10)"
            << "OR(OR(OR(OR(OR(=(a1000,1),<>(af,2)),>(a8,3)),<(ab,4)),>=(a1f,5)),<=(a44,16))";
        QTest::newRow("AND and OR are equal and group from the left")
            << "option1 OR option2 AND option3"
            << "AND(OR(a2001,a2002),a2003)";
        QTest::newRow("parentheses group") << "option1 OR (option2 AND option3)"
                                           << "OR(a2001,AND(a2002,a2003))";
        QTest::newRow("NOT binds tightest") << "NOT option1 = 0"
                                            << "=(NOT(a2001),0)";
        QTest::newRow("NOT of a group") << "NOT (RemoteInstall = 1) and not exists(\"c:\\x\")"
                                        << "AND(NOT(=(a1001,1)),NOT(exists(\"c:\\x\")))";
        QTest::newRow("capabilities") << "devcap(7) >= 2 OR appcap(0x101F6F88, 3)"
                                      << "OR(>=(devcap(7),2),appcap(270495624,3))";
        QTest::newRow("keywords and names in any case")
            << "MACHINEUID = 0x101f6f88 AnD EXISTS(\"a\")"
            << "AND(=(a5,270495624),exists(\"a\"))";
        QTest::newRow("the last option") << "option128"
                                         << "a2080";
    }
    void conditionsAreWrittenAsExpressionTrees() {
        QFETCH(QString, condition);
        QFETCH(QString, tree);
        Built b(kHeader + "!({\"o\"},{\"p\"})\nIF " + condition.toLatin1() +
                    "\n\"a.txt\"-\"c:\\a\"\nENDIF\n",
                {{"a.txt", "a"}});
        QVERIFY2(b.package, qPrintable(b.why()));
        QCOMPARE(b.package->files.size(), 4);
        QCOMPARE(b.package->files[2].recordType, 3u);
        QCOMPARE(::tree(b.package->files[2].condition), tree);
    }

    // Destinations without a drive go to C:, and the header names the one drive they share.
    void destinationsAndInstallationDrive_data() {
        QTest::addColumn<QStringList>("destinations");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("drive");
        QTest::newRow("the user's choice")
            << QStringList{"!:\\a", "!:\\b"} << QStringList{"!:\\b", "!:\\a"} << int('!');
        QTest::newRow("one drive as written")
            << QStringList{"E:\\a", "E:\\b"} << QStringList{"E:\\b", "E:\\a"} << int('E');
        QTest::newRow("no drive means c:")
            << QStringList{"system\\a", "\\system\\b"}
            << QStringList{"c:\\system\\b", "c:\\system\\a"} << int('c');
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

    void nothingInstalledMeansNoDrive() {
        Built b(kHeader + "\"a.txt\"-\"\",FT\n", {{"a.txt", "a"}});
        QVERIFY2(b.package, qPrintable(b.why()));
        QCOMPARE(b.package->installDrive, std::uint16_t(0));
        // The capabilities would stand behind the requisites: with none, at the component name.
        const QByteArray sis = readFile(b.dir.filePath("p.sis"));
        QCOMPARE(sis.mid(72, 4), sis.mid(64, 4));
    }

    // Windows projects write "\" and mix cases; the SIS keeps the source as the script wrote it.
    void sourcesAreFoundInAnyCaseAcrossBackslashes() {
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
        QTest::newRow("script alone") << QStringList{"..\\src\\app.pkg"} << "src/app.sis";
    }
    void scriptAndSisPathsTakeBackslashes() {
        QFETCH(QStringList, args);
        QFETCH(QString, written);
        QTemporaryDir dir;
        writeFiles(dir, {{"src/app.pkg", kHeader + "\"a.txt\"-\"c:\\a\"\n"}, {"src/a.txt", "a"}});
        QVERIFY(QDir(dir.path()).mkpath("group") && QDir(dir.path()).mkpath("install"));
        const Result r = makesis(args, dir.filePath("group"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.error));
        SisInstaller installer(readFile(dir.filePath(written)));
        const auto package = installer.read();
        QVERIFY2(package, qPrintable(installer.error));
        QCOMPARE(package->files.value(0).data, QByteArray("a"));
        QCOMPARE(QDir(dir.filePath("group")).entryList(QDir::Files), QStringList());
    }

    void aSourceThatMatchesSeveralCasesIsRefused() {
        Built b(kHeader + "\"x.Txt\"-\"c:\\f\"\n", {{"x.txt", "1"}, {"X.TXT", "2"}});
        QCOMPARE(b.result.exitCode, 1);
        QVERIFY2(b.result.error.contains("p.pkg:2: x.Txt: several files match"),
                 qPrintable(b.result.error));
    }

    // The data is what zlib's compress() makes of the file, though it is read a piece at a time.
    void largeFilesAreCompressedAsOneZlibStream() {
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
        QCOMPARE(sis.size() - expected.size(), qsizetype(sis.indexOf(expected.first(64))));
    }

    void scriptsThatAreWrongAreRefused_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<FileMap>("files");
        QTest::addColumn<QString>("message"); // every part between "|" appears
        const QByteArray twoLanguages = "&EN,GE\n#{\"A\",\"B\"},(0x1),1,0,0\n";
        QByteArray otherUid(100, '\0');
        otherUid.replace(0, 4, QByteArray::fromHex("05000000"));
        otherUid.replace(8, 4, QByteArray::fromHex("19040010"));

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
            << "p.pkg:2: 1 names for 2 languages";
        QTest::newRow("a language file list shorter than the languages")
            << twoLanguages + "{\"a.txt\"}-\"c:\\a\"\n"
            << FileMap{} << "p.pkg:3: 1 sources for 2 languages";
        QTest::newRow("a language file list longer than the languages")
            << twoLanguages + "{\"a.txt\" \"a.txt\" \"a.txt\"}-\"c:\\a\"\n"
            << FileMap{} << "p.pkg:3: 3 sources for 2 languages";
        QTest::newRow("option texts and languages differ")
            << twoLanguages + "!({\"o\",\"p\"},{\"q\"})\n"
            << FileMap{} << "p.pkg:3: 1 option texts for 2 languages";
        QTest::newRow("requisite names and languages differ")
            << twoLanguages + "(0x2),1,0,0,{\"R\"}\n"
            << FileMap{} << "p.pkg:3: 1 requisite names for 2 languages";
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
        QTest::newRow("FM without its MIME type")
            << kHeader + "\"a.txt\"-\"c:\\a\",FM\n"
            << FileMap{} << "p.pkg:2: expected the MIME type after FM, found the end of the script";
        QTest::newRow("no destination") << kHeader + "\"a.txt\"-\"\"\n"
                                        << FileMap{} << "p.pkg:2: file line without a destination";
        QByteArray manyOptions = kHeader + "!(";
        for (int i = 0; i < 129; ++i)
            manyOptions += QByteArray(i ? "," : "") + "{\"o\"}";
        QTest::newRow("129 options") << manyOptions + ")\n"
                                     << FileMap{} << "p.pkg:2: more than 128 options";
        QTest::newRow("a second options line") << kHeader + "!({\"o\"})\n!({\"p\"})\n"
                                               << FileMap{} << "p.pkg:3: a second options line";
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
            << FileMap{} << "p.pkg:2: none.key: no such file";
        QTest::newRow("something that is no statement")
            << kHeader + "hello \"a\"\n"
            << FileMap{} << "p.pkg:2: unexpected \"hello\" where a statement should begin";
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
        all.insert("a.txt", "a");
        Built b(script, all);
        QCOMPARE(b.result.exitCode, 1);
        QVERIFY2(b.result.error.startsWith("makesis: "), qPrintable(b.result.error));
        for (const QString& part : message.split(u'|'))
            QVERIFY2(b.result.error.contains(part), qPrintable(b.result.error));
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
        const QByteArray before = readFile(dir.filePath(output));
        const Result r = makesis({"p.pkg", output}, dir.path());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.error.contains("the output would replace the input"), qPrintable(r.error));
        QCOMPARE(readFile(dir.filePath(output)), before);
    }

    // A source is checked before it is read: no pipe, device or file beyond 1 GB; nor is a
    // script that is a pipe opened.
    void sourcesThatCannotBePackedAreRefused() {
        QTemporaryDir dir;
        QFile sparse(dir.filePath("sparse.dat"));
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize(1024LL * 1024 * 1024 + 1));
        sparse.close();
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600) == 0);
        for (const auto& [source, message] :
             {std::pair{"sparse.dat", "sparse.dat: is too large"},
              std::pair{"pipe", "pipe: is not a regular file"},
              std::pair{"/dev/zero", "/dev/zero: is not a regular file"}}) {
            writeFile(dir.filePath("p.pkg"), kHeader + "\"" + source + "\"-\"c:\\a\"\n");
            QElapsedTimer clock;
            clock.start();
            const Result r = makesis({"p.pkg"}, dir.path());
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.error.contains(QStringLiteral("p.pkg:2: ")) && r.error.contains(message),
                     qPrintable(r.error));
            QVERIFY2(clock.elapsed() < 5000, "refused before reading");
        }
        const Result script = makesis({"pipe", "out.sis"}, dir.path());
        QCOMPARE(script.exitCode, 1);
        QVERIFY2(script.error.contains("pipe: is not a regular file"), qPrintable(script.error));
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
        QVERIFY(disk.prepareOldFile(sis, "old SIS"));
        disk.fill();
        const Result r = makesis({"p.pkg", sis}, dir.path());
        disk.release();
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.error.contains(sis + ": cannot write: "), qPrintable(r.error));
        if (disk.isTmpfs())
            QVERIFY2(r.error.contains("the disk is full"), qPrintable(r.error));
        QCOMPARE(readFile(sis), QByteArray("old SIS"));
    }

    void usageAndVersion() {
        const Result version = makesis({"--version"}, QDir::tempPath());
        QCOMPARE(version.exitCode, 0);
        QVERIFY2(version.output.startsWith("makesis "), version.output.constData());
        const Result usage = makesis({"-h"}, QDir::tempPath());
        QCOMPARE(usage.exitCode, 0);
        for (const char* word :
             {"TYPE=SISAPP", "SISSYSTEM",  "SISOPTION",    "SISCONFIG",    "SISPATCH",
              "SISUPGRADE",  "NOCOMPRESS", "SHUTDOWNAPPS", "IUNICODE",     "FILETEXT",
              "FILERUN",     "FILENULL",   "FILEMIME",     "TEXTCONTINUE", "TEXTSKIP",
              "TEXTABORT",   "TEXTEXIT",   "RUNINSTALL",   "RUNREMOVE",    "RUNBOTH",
              "RUNSENDEND",  "RUNWAITEND", "ELSEIF",       "ENDIF",        "exists",
              "devcap",      "appcap",     "@\"",          "!({",          "written unsigned",
              "--version"})
            QVERIFY2(usage.output.contains(word), word);
    }
};

QTEST_GUILESS_MAIN(TestMakesis)
#include "tst_makesis.moc"
