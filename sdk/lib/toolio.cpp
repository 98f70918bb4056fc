/*
 * Shared helpers for command-line tools: reading arguments and numbers, answering usage and
 * version requests, printing one-line messages and finding files. Messages go through excerpt,
 * which bounds their length and removes control characters, and are converted to the local 8-bit
 * encoding on output. localPath turns a path with backslashes and arbitrary letter case into one
 * that matches the disk.
 */
#include "toolio.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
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

// The argument is lowered but `letter` is not, so pass it in lower case: 'h' matches "-h", "-H",
// "/h" and "/H".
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

// True means the request has been answered and the caller has nothing left to do. Only the first
// argument counts.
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

// The limit applies to the text kept, not to the note added: "abcdefgh" with limit 5 gives
// "abcde... (8 characters in all)".
QString excerpt(QStringView text, qsizetype limit) {
    QString out = text.size() <= limit
                      ? text.toString()
                      : text.first(limit).toString() +
                            QStringLiteral("... (%1 characters in all)").arg(text.size());
    // A control character from the input would break the one-line message.
    for (QChar& c : out) {
        if (c.unicode() < 0x20)
            c = u' ';
    }
    return out;
}

QString counted(qint64 count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// Without a result, `tooLarge` tells the two reasons apart. For 8 bits, "0xFF" gives 255, "256"
// sets the flag, and "256z" or a bare "0x" is no number and leaves it false. `bits` may be at most
// 32, the width of the result.
std::optional<std::uint32_t> parseNumber(QStringView text, int bits, bool* tooLarge) {
    *tooLarge = false;
    const bool hex = text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
    const QStringView digits = hex ? text.sliced(2) : text;
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t v = 0;
    bool over = false;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        int d = -1;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (hex && u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (hex && u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        if (d < 0)
            return std::nullopt;
        // Once too large it stays so; the rest is still read, so that a stray letter makes it
        // no number at all.
        if (!over) {
            // Cannot overflow: v is below 2^32 before this step, so the result stays well within
            // 64 bits.
            v = v * (hex ? 16 : 10) + std::uint64_t(d);
            over = (v >> bits) != 0;
        }
    }
    if (over) {
        *tooLarge = true;
        return std::nullopt;
    }
    return std::uint32_t(v);
}

std::optional<QString> validUtf8(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // further call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

void reportError(const char* tool, const QString& message) {
    QString line = excerpt(message, kMaxMessageLength);
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    std::fprintf(stderr, "%s: %s\n", tool, line.toLocal8Bit().constData());
}

void printText(const QString& text, bool toError) {
    std::fputs(text.toLocal8Bit().constData(), toError ? stderr : stdout);
}

QString localPath(const QString& path, QStringList* ambiguous) {
    QString p = path;
    p.replace(u'\\', u'/');
    // An exact match wins at once, even if other names differ from it only in case.
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(u'/');
    QString found = absolute ? QStringLiteral("/") : QString();
    // Once a name is not found in any case, nothing below it can exist: the rest is taken as
    // written, without asking the disk again for every one of perhaps millions of names.
    bool lost = false;
    // The bound includes p.size() so that a trailing slash gives one last empty part and is kept.
    for (qsizetype start = absolute ? 1 : 0; start <= p.size();) {
        qsizetype end = p.indexOf(u'/', start);
        if (end < 0)
            end = p.size();
        const QStringView part = QStringView(p).sliced(start, end - start);
        start = end + 1;
        if (!found.isEmpty() && !found.endsWith(u'/'))
            found += u'/';
        const qsizetype at = found.size();
        found += part;
        if (lost || part.isEmpty() || part == u"." || part == u".." || QFileInfo::exists(found))
            continue;
        // With "Data\Icon.bmp" and data/icon.bmp on disk, "." is listed first and "Data" becomes
        // "data"; then "data/" is listed and the file name is corrected likewise.
        const QDir folder(at == 0 ? QStringLiteral(".") : found.left(at));
        const QStringList names = folder.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QStringList matches;
        for (const QString& name : names) {
            if (name.compare(part, Qt::CaseInsensitive) == 0)
                matches.append(name);
        }
        // Several matches give an empty path and the candidates. A caller that passes null gets
        // the first in name order instead.
        if (ambiguous && matches.size() > 1) {
            *ambiguous = matches;
            return {};
        }
        lost = matches.isEmpty();
        if (!lost)
            found.replace(at, part.size(), matches.first());
    }
    return found;
}

} // namespace sdk
