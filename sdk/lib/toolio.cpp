#include "toolio.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <cstdio>

namespace sdk {

namespace {

constexpr qsizetype kMaxMessageLength = 400;

} // namespace

QStringList toolArguments(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

bool isSwitch(const QString& arg, char letter) {
    return arg.size() == 2 && (arg[0] == u'-' || arg[0] == u'/') &&
           arg[1].toLower() == QLatin1Char(letter);
}

bool asksForUsage(const QStringList& args) {
    return !args.isEmpty() &&
           (isSwitch(args.first(), 'h') || args.first() == QLatin1String("--help"));
}

bool asksForVersion(const QStringList& args) {
    return !args.isEmpty() && args.first() == QLatin1String("--version");
}

QString versionText(const char* tool) {
    return QStringLiteral("%1 %2\n").arg(QLatin1String(tool), QStringLiteral(PICTOR_VERSION));
}

bool answeredUsageOrVersion(const QStringList& args, const char* tool, const char* usage) {
    if (asksForUsage(args))
        printText(QString::fromLatin1(usage), false);
    else if (asksForVersion(args))
        printText(versionText(tool), false);
    else
        return false;
    return true;
}

void silenceQtMessages() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

QString excerpt(QStringView text, qsizetype limit) {
    QString out = text.size() <= limit ? text.toString()
                                       : text.first(limit).toString() +
                                             QStringLiteral("... (%1 characters in all)")
                                                 .arg(text.size());
    // A control character from the input would break the one-line message.
    for (QChar& c : out) {
        if (c.unicode() < 0x20)
            c = u' ';
    }
    return out;
}

void reportError(const char* tool, const QString& message) {
    QString line = excerpt(message, kMaxMessageLength);
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    std::fprintf(stderr, "%s: %s\n", tool, line.toLocal8Bit().constData());
}

void printText(const QString& text, bool toError) {
    std::fputs(text.toLocal8Bit().constData(), toError ? stderr : stdout);
}

QString localPath(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const QStringList parts = p.split(u'/');
    QString found = p.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = p.startsWith(u'/') ? 1 : 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString next = found.isEmpty() || found.endsWith(u'/') ? found + part : found + u'/' + part;
        if (!part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..") &&
            !QFileInfo::exists(next)) {
            const QDir folder(found.isEmpty() ? QStringLiteral(".") : found);
            const QStringList names = folder.entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& name : names) {
                if (name.compare(part, Qt::CaseInsensitive) == 0) {
                    next = found.isEmpty() || found.endsWith(u'/') ? found + name
                                                                   : found + u'/' + name;
                    break;
                }
            }
        }
        found = next;
    }
    return found;
}

} // namespace sdk
