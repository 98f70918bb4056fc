// makesis: a package script to an EPOC release 6 SIS installation file.

#include "fileio.h"
#include "sis.h"
#include "toolio.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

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
    "  &EN,GE,...                        languages (two-letter codes), before the rest\n"
    "  #{\"name\",...},(0xUID),major,minor,build[,option...]\n"
    "                                    the header, one name per language; options\n"
    "                                    TYPE=SISAPP|SISSYSTEM|SISOPTION|SISCONFIG|SISPATCH|\n"
    "                                    SISUPGRADE (SA SY SO SC SP SU), NOCOMPRESS (NC),\n"
    "                                    SHUTDOWNAPPS (SH), IUNICODE (IU)\n"
    "  (0xUID),major,minor,build,{\"name\",...}\n"
    "                                    a requisite\n"
    "  \"source\"-\"destination\"[,option...]\n"
    "                                    a file; options FF FILE, FT FILETEXT, FR FILERUN,\n"
    "                                    FN FILENULL, FM FILEMIME \"mime/type\"; for FT:\n"
    "                                    TC TEXTCONTINUE, TS TEXTSKIP, TA TEXTABORT,\n"
    "                                    TE TEXTEXIT; for FR: RI RUNINSTALL, RR RUNREMOVE,\n"
    "                                    RB RUNBOTH; for FR and FM: RE or RS RUNSENDEND,\n"
    "                                    RW RUNWAITEND\n"
    "  {\"source\" \"source\" ...}-\"destination\"[,option...]\n"
    "                                    a file with one source per language\n"
    "  @\"component.sis\",(0xUID)          an embedded SIS file with that UID\n"
    "  !({\"text\",...},{\"text\",...},...)  options for the user, up to 128\n"
    "  IF expr, ELSEIF expr, ELSE, ENDIF conditions, nested; expr of attributes (Language,\n"
    "                                    MachineUid, Option1, ...), numbers, = <> > < >= <=,\n"
    "                                    AND, OR, NOT, ( ), exists(\"file\"), devcap(n),\n"
    "                                    appcap(0xUID,n)\n"
    "  *\"key\",\"certificate\"[,KEY=\"pw\"]   a signature: both files must exist; the SIS is\n"
    "                                    written unsigned, with a warning\n"
    "Scripts may be UTF-8, Latin-1 or UTF-16 with a byte order mark.\n"
    "\n"
    "Exit code 0 on success, 1 on any error. The SIS file appears complete or not at all, and\n"
    "is never written over the script or one of its sources.\n";

QString located(const QString& message, const QString& file, int line) {
    return line ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)
                : QStringLiteral("%1: %2").arg(file, message);
}

// The file a source of the script names: relative to the script's folder, "\" separating
// folders, and each name found in another case when it does not exist in the case written
// (Windows projects mix cases). Empty with `error` set when several names match.
QString resolveSource(const QDir& base, QString source, QString* error) {
    source.replace(u'\\', u'/');
    QStringList ambiguous;
    const QString path = sdk::localPath(QDir::cleanPath(base.absoluteFilePath(source)), &ambiguous);
    if (!ambiguous.isEmpty())
        *error = QStringLiteral("%1: several files match in different case: %2")
                     .arg(sdk::excerpt(source, 200), sdk::excerpt(ambiguous.join(u", "), 200));
    return path;
}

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
    const QString sisPath = args.size() == 2
                                ? QString(args[1]).replace(u'\\', u'/')
                                : pkgInfo.dir().filePath(pkgInfo.completeBaseName() + ".sis");

    // Asked before the script is opened: opening a pipe would wait for a writer.
    if (pkgInfo.exists() && !pkgInfo.isFile() && !pkgInfo.isDir()) {
        sdk::reportError(kTool, QStringLiteral("%1: is not a regular file").arg(pkgPath));
        return 1;
    }
    QString message;
    const auto text = sdk::readWholeFile(pkgPath, &message);
    if (!text) {
        sdk::reportError(kTool, message);
        return 1;
    }
    sdk::Error error;
    const auto package = sdk::parsePkg(*text, &error);
    if (!package) {
        sdk::reportError(kTool, located(error.message, pkgPath, error.line));
        return 1;
    }

    const QDir base = pkgInfo.absoluteDir();
    QStringList inputs{pkgPath};
    auto resolve = [&](const QString& source, int line) -> std::optional<QString> {
        const QString path = resolveSource(base, source, &message);
        if (path.isEmpty()) {
            sdk::reportError(kTool, located(message, pkgPath, line));
            return std::nullopt;
        }
        inputs.append(path);
        return path;
    };
    QList<QList<sdk::SisSource>> sources;
    for (const sdk::PkgItem& item : package->items) {
        QList<sdk::SisSource> list;
        for (const QString& source : item.sources) {
            sdk::SisSource s;
            if (item.fileType != sdk::FileNull) {
                const auto path = resolve(source, item.line);
                if (!path)
                    return 1;
                s.path = *path;
            }
            list.append(s);
        }
        sources.append(list);
    }
    if (package->signature) {
        for (const QString& file :
             {package->signature->keyFile, package->signature->certificateFile}) {
            const auto path = resolve(file, package->signature->line);
            if (!path)
                return 1;
            if (!QFileInfo(*path).isFile()) {
                sdk::reportError(
                    kTool, located(QStringLiteral("%1: no such file").arg(sdk::excerpt(file, 200)),
                                   pkgPath, package->signature->line));
                return 1;
            }
        }
    }
    message = sdk::refuseOutputOverInput(sisPath, inputs);
    if (!message.isEmpty()) {
        sdk::reportError(kTool, message);
        return 1;
    }

    const auto sis = sdk::makeSis(*package, sources, &error);
    if (!sis) {
        sdk::reportError(kTool, located(error.message, pkgPath, error.line));
        return 1;
    }
    message = sdk::writeFileAtomically(sisPath, *sis);
    if (!message.isEmpty()) {
        sdk::reportError(kTool, message);
        return 1;
    }
    if (package->signature)
        sdk::reportError(kTool, located(QStringLiteral("warning: the SIS is written unsigned; "
                                                       "the signature line is not applied"),
                                        pkgPath, package->signature->line));
    return 0;
}
