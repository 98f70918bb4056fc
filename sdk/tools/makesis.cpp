// makesis: a package script to an EPOC release 6 SIS installation file.

#include "failuretext.h"
#include "fileio.h"
#include "readfile.h"
#include "safefile.h"
#include "sis.h"
#include "toolio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

// Turns a package script into a SIS installation file. main parses the script, resolves the
// sources to paths, checks the output against every file collected as an input, and only then
// opens the SIS; writeSis sends its bytes through StreamOutput into a safefile::Stream, whose
// commit must come last. The list of sources runs parallel to the package's items, one inner list
// for each item. Failures pass through words, which ties them to the script and its line. Warnings
// are printed after the commit and leave the exit code at 0.
const char kTool[] = "makesis";

const char kUsage[] =
    "Usage: makesis pkgfile [sisfile]\n"
    "       makesis -h | --version\n"
    "\n"
    "Builds the EPOC release 6 (Symbian 6) installation file sisfile from the package script\n"
    "pkgfile; without sisfile it is pkgfile's name with \".sis\". File data is compressed with\n"
    "zlib unless the header says NOCOMPRESS. Sources that are not absolute are found relative\n"
    "to pkgfile's folder; \"\\\" separates folders, and a name that does not exist in the case\n"
    "written is found in any case. The SIS stores each source as the script writes it.\n"
    "In pkgfile and sisfile too \"\\\" separates folders, and pkgfile is found in any case.\n"
    "  -h, --help  show this text\n"
    "  --version   show the version\n"
    "\n"
    "The script is a stream of statements; a line break is a blank, \";\" starts a comment to\n"
    "the end of the line, keywords take any case, numbers are decimal or 0x hexadecimal:\n"
    "  &EN,GE,...                        languages (two-letter codes, or numbers 0 to 1000\n"
    "                                    for languages without one), before the rest\n"
    "  #{\"name\",...},(0xUID),major,minor,build[,option...]\n"
    "                                    the header, one name per language; options\n"
    "                                    TYPE=SISAPP|SISSYSTEM|SISOPTION|SISCONFIG|SISPATCH|\n"
    "                                    SISUPGRADE (SA SY SO SC SP SU), NOCOMPRESS (NC),\n"
    "                                    SHUTDOWNAPPS (SH), IUNICODE (IU)\n"
    "  (0xUID),major,minor,build,{\"name\",...}\n"
    "                                    a requisite\n"
    "  \"source\"-\"destination\"[,type[,option[,option]]]\n"
    "                                    a file; the type first: FF FILE (the default),\n"
    "                                    FT FILETEXT, FR FILERUN, FN FILENULL, FM FILEMIME\n"
    "                                    \"mime/type\" (Latin-1); then for FT at most one of\n"
    "                                    TC TEXTCONTINUE, TS TEXTSKIP, TA TEXTABORT,\n"
    "                                    TE TEXTEXIT; for FR at most one of RI RUNINSTALL,\n"
    "                                    RR RUNREMOVE, RB RUNBOTH, then at most one of\n"
    "                                    RS (or RE) RUNSENDEND, RW RUNWAITEND, and RR and\n"
    "                                    RB need RW; for FM at most one of RS, RW. A\n"
    "                                    destination not starting \"x:\\\" gets \"c:\\\" in\n"
    "                                    front, with a warning; an FN file's source is not\n"
    "                                    read\n"
    "  {\"source\" \"source\" ...}-\"destination\"[,type...]\n"
    "                                    a file with one source per language, any type but\n"
    "                                    FN; its destination is kept as written\n"
    "  @\"component.sis\",(0xUID)          an embedded SIS file with that UID\n"
    "  !({\"text\",...},{\"text\",...},...)  options for the user, up to 128 a line\n"
    "  IF expr, ELSEIF expr, ELSE, ENDIF conditions, nested; expr of attributes (Language,\n"
    "                                    MachineUid, Option1, ...), numbers, = <> > < >= <=,\n"
    "                                    AND, OR, NOT, ( ), exists(\"file\"), devcap(n),\n"
    "                                    appcap(0xUID,n)\n"
    "  +(key=value,...)                  capabilities (numbers), after the header\n"
    "  *\"key\",\"certificate\"[,KEY=\"pw\"]   a signature: both files must exist; the SIS is\n"
    "                                    written unsigned, with a warning\n"
    "Scripts may be UTF-8, Latin-1 or UTF-16 with a byte order mark.\n"
    "\n"
    "Exit code 0 on success, 1 on any error. The SIS file appears complete or not at all, and\n"
    "is never written over the script or one of its sources.\n";

constexpr qsizetype kMaxNameShown = 160; // of a file's name in a message
// How many destinations driveCWarning spells out before it only counts the rest.
constexpr qsizetype kMaxDestinationsNamed = 3;

// A failure in makesis's words. One that names no file is the script's own; one that names a
// file and a line concerns a file that that line of the script names, and is said at that line.
QString words(common::Failure f, const QString& script) {
    if (f.path.isEmpty())
        return sdk::englishText(f.of(script));
    f.path = sdk::excerpt(f.path, kMaxNameShown);
    // No line means that no statement of the script is to blame, as with the output file, so the
    // script is not mentioned.
    if (f.line == 0)
        return sdk::englishText(f);
    const int line = std::exchange(f.line, 0);
    return sdk::englishText(common::scriptError(sdk::englishText(f), line).of(script));
}

// The file a source of the script names: relative to the script's folder, "\" separating
// folders, and each name found in another case when it does not exist in the case written
// (Windows projects mix cases). Several names that match are refused.
common::Result<QString> resolveSource(const QDir& base, QString source, int line) {
    // Done before the path is built, because outside Windows "\" is an ordinary character in a
    // name. With the script in /work/pkg, "..\bin\App.exe" becomes /work/pkg/../bin/App.exe and,
    // cleaned, /work/bin/App.exe. An absolute source ignores the base folder.
    source.replace(u'\\', u'/');
    QStringList ambiguous;
    const QString path = sdk::localPath(QDir::cleanPath(base.absoluteFilePath(source)), &ambiguous);
    // Only an ambiguous name fails here. A result does not prove that the file exists; that shows
    // when it is opened.
    if (!ambiguous.isEmpty())
        return common::scriptError(
            QStringLiteral("%1: several files match in different case: %2")
                .arg(sdk::excerpt(source, 200), sdk::excerpt(ambiguous.join(u", "), 200)),
            line);
    return path;
}

// One line for the whole script: the destinations that name no drive and so go to drive C:.
QString driveCWarning(const QList<const sdk::PkgItem*>& items) {
    QStringList named;
    // first(n) must not be asked for more than the list holds, hence the minimum. Five
    // destinations give three names and "and 2 more".
    for (const sdk::PkgItem* item : items.first(std::min(items.size(), kMaxDestinationsNamed)))
        named << QStringLiteral("\"%1\" (line %2)")
                     .arg(sdk::excerpt(item->destination))
                     .arg(item->line);
    if (items.size() > kMaxDestinationsNamed)
        named << QStringLiteral("and %1 more").arg(items.size() - kMaxDestinationsNamed);
    return QStringLiteral("warning: \"c:\\\" is put in front of %1 that %2 no drive: %3")
        .arg(sdk::counted(items.size(), "destination", "destinations"),
             QLatin1String(items.size() == 1 ? "names" : "name"), named.join(u", "));
}

// The SIS goes through the safe writer, which seeks back for its head.
class StreamOutput : public sdk::SisOutput {
public:
    explicit StreamOutput(safefile::Stream& stream) : m_stream(stream) {}
    common::Failure write(QByteArrayView bytes) override { return m_stream.write(bytes); }
    common::Failure seek(qint64 position) override { return m_stream.seek(position); }

private:
    // Borrowed: main opens and commits the stream, and it must outlive this object.
    safefile::Stream& m_stream;
};

} // namespace

int main(int argc, char** argv) {
    const QStringList args = sdk::toolArguments(argc, argv);
    sdk::silenceQtMessages();
    if (sdk::answeredUsageOrVersion(args, kTool, kUsage))
        return 0;
    if (args.isEmpty() || args.size() > 2) {
        sdk::reportError(kTool, QStringLiteral("a package script and at most one SIS file are "
                                               "needed (makesis -h shows the usage)"));
        return 1;
    }
    // Refused before any file is touched. A lone "-" passes as a name, and a script whose name
    // starts with "-" can be given as ./-name.pkg.
    for (const QString& arg : args) {
        if (arg.startsWith(u'-') && arg.size() > 1) {
            sdk::reportError(kTool, QStringLiteral("unknown option %1").arg(arg));
            return 1;
        }
    }
    // "\" separates folders here as in the script, so that ..\install\x.sis is not a new file of
    // that name in the current folder; the script, an input, is also found in any case. The SIS
    // is written in the case given.
    const QString pkgPath = sdk::localPath(args[0]);
    const QFileInfo pkgInfo(pkgPath);
    // Without a second argument the SIS lands beside the script, not in the current folder.
    // completeBaseName drops only the last extension: app.v2.pkg gives app.v2.sis.
    const QString sisPath = args.size() == 2
                                ? QString(args[1]).replace(u'\\', u'/')
                                : pkgInfo.dir().filePath(pkgInfo.completeBaseName() + ".sis");

    // The failures of all later steps go through here, so that each is worded relative to the
    // script.
    auto fail = [&](const common::Failure& f) {
        sdk::reportError(kTool, words(f, pkgPath));
        return 1;
    };
    const common::Result<QByteArray> text = common::readFile(pkgPath);
    if (!text)
        return fail(text.failure());
    const common::Result<sdk::Package> package = sdk::parsePkg(*text);
    if (!package)
        return fail(package.failure());

    // Sources are resolved against the script's folder, so the result does not depend on where the
    // tool is started.
    const QDir base = pkgInfo.absoluteDir();
    // Collects every file the SIS must not replace: the script, the sources and the signature's
    // files. A path left out here would escape the check before the SIS is opened.
    QStringList inputs{pkgPath};
    // Entry i belongs to package->items[i], and writeSis receives both. An item must therefore add
    // its list even when that list is empty.
    QList<QList<sdk::SisSource>> sources;
    for (const sdk::PkgItem& item : package->items) {
        QList<sdk::SisSource> list;
        for (const QString& source : item.sources) {
            sdk::SisSource s;
            // A FileNull source is not read, so it is neither resolved nor counted as an input. It
            // still adds an entry with an empty path, which keeps the inner list as long as
            // item.sources.
            if (item.fileType != sdk::FileNull) {
                const auto path = resolveSource(base, source, item.line);
                if (!path)
                    return fail(path.failure());
                s.path = *path;
                inputs.append(s.path);
            }
            list.append(s);
        }
        sources.append(list);
    }
    if (package->signature) {
        // Not applied, but both files must be there, as the SDK's tool wants them.
        const int line = package->signature->line;
        for (const QString& file :
             {package->signature->keyFile, package->signature->certificateFile}) {
            const auto path = resolveSource(base, file, line);
            if (!path)
                return fail(path.failure());
            QFile check;
            // Opened only to prove that it can be; check closes it at the end of each round. The
            // failure knows nothing of the script, so the signature's line is put in for words to
            // report.
            if (common::Failure f = common::openFile(check, *path)) {
                f.line = line;
                return fail(f);
            }
            inputs.append(*path);
        }
    }
    // Has to wait until inputs is complete and has to precede sis.open.
    if (const common::Failure refused = sdk::outputOverInput(sisPath, inputs))
        return fail(refused);

    // Declared before out, which keeps a reference to it and is destroyed first.
    safefile::Stream sis;
    StreamOutput out(sis);
    if (common::Failure f = sis.open(sisPath))
        return fail(f);
    // The sources carry paths and no data, so a source that is missing or unreadable can come to
    // light as late as this. Returning here skips the commit, without which the SIS is not put in
    // place.
    if (common::Failure f = sdk::writeSis(*package, sources, out))
        return fail(f);
    if (common::Failure f = sis.commit())
        return fail(f);

    // Points into package->items, which stays unchanged until main ends. Gathered after the
    // commit, so the warning appears only for a SIS that was really written.
    QList<const sdk::PkgItem*> onDriveC;
    for (const sdk::PkgItem& item : package->items) {
        if (sdk::destinationGetsDriveC(item))
            onDriveC.append(&item);
    }
    if (!onDriveC.isEmpty())
        sdk::reportError(kTool, QStringLiteral("%1: %2").arg(pkgPath, driveCWarning(onDriveC)));
    // Uses reportError like a failure but does not change the exit code: an unsigned SIS counts as
    // success.
    if (package->signature)
        sdk::reportError(kTool, QStringLiteral("%1:%2: warning: the SIS is written unsigned; the "
                                               "signature line is not applied")
                                    .arg(pkgPath)
                                    .arg(package->signature->line));
    return 0;
}
