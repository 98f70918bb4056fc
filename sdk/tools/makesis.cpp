// makesis: a package script to an EPOC release 6 SIS installation file.

#include "fileio.h"
#include "sis.h"
#include "toolio.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char kTool[] = "makesis";

const char kUsage[] =
    "Usage: makesis pkgfile [sisfile]\n"
    "\n"
    "Builds the EPOC release 6 (Symbian 6) installation file sisfile from the package script\n"
    "pkgfile; without sisfile it is pkgfile's name with \".sis\". File data is compressed with\n"
    "zlib unless the header says NOCOMPRESS. Source files that are not absolute are found\n"
    "relative to pkgfile's folder; a \"\\\" in a source path separates folders.\n"
    "  -h  show this text\n"
    "\n"
    "Script lines: &EN,GE (languages), #{\"name\"},(0xUID),major,minor,build[,TYPE=...,NC,SH]\n"
    "(the header), (0xUID),major,minor,build,{\"name\"} (a requisite), and\n"
    "\"source\"-\"destination\"[,FF|FT|FR|FN,...] or {\"source\" ...}-\"destination\" (files).\n"
    "Lines starting with ; are comments. Anything else is refused as not supported.\n"
    "\n"
    "Exit code 0 on success, 1 on any error. The SIS file appears complete or not at all.\n";

QString located(const QString& message, const QString& file, int line) {
    return line ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)
                : QStringLiteral("%1: %2").arg(file, message);
}

} // namespace

int main(int argc, char** argv) {
    const QStringList args = sdk::toolArguments(argc, argv);
    sdk::silenceQtMessages();
    if (!args.isEmpty() &&
        (args.first() == QLatin1String("-h") || args.first() == QLatin1String("-H") ||
         args.first() == QLatin1String("--help"))) {
        sdk::printText(QString::fromLatin1(kUsage), false);
        return 0;
    }
    if (args.isEmpty() || args.size() > 2) {
        sdk::reportError(kTool, QStringLiteral("a package script and at most one SIS file are "
                                               "needed (makesis -h shows the usage)"));
        return 1;
    }
    if (args.first().startsWith(u'-')) {
        sdk::reportError(kTool, QStringLiteral("unknown option %1").arg(args.first()));
        return 1;
    }
    const QString pkgPath = args[0];
    const QFileInfo pkgInfo(pkgPath);
    const QString sisPath =
        args.size() == 2 ? args[1] : pkgInfo.dir().filePath(pkgInfo.completeBaseName() + ".sis");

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
    QList<QList<sdk::SisSource>> sources;
    for (const sdk::PkgFile& file : package->files) {
        QList<sdk::SisSource> list;
        for (QString source : file.sources) {
            if (QDir::separator() == u'/')
                source.replace(u'\\', u'/');
            const QString path =
                source.isEmpty() ? QString()
                                 : QDir::cleanPath(pkgInfo.absoluteDir().absoluteFilePath(source));
            sdk::SisSource read{QDir::toNativeSeparators(path), {}};
            if (file.fileType != sdk::FileNull) {
                const auto data = sdk::readWholeFile(path, &message);
                if (!data) {
                    sdk::reportError(kTool, located(message, pkgPath, file.line));
                    return 1;
                }
                read.data = *data;
            }
            list.append(read);
        }
        sources.append(list);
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
    return 0;
}
