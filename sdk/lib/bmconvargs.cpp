#include "bmconvargs.h"

#include "toolio.h"

#include <QFileInfo>

namespace sdk {

namespace {

// Before the MBM file, "-" always starts an option and "/" does unless the argument is a path
// whose first folder exists (/home/me/icons.mbm); "//" starts a path.
bool isOptionLike(const QString& arg) {
    if (arg.startsWith(u'-'))
        return true;
    if (arg.size() < 2 || !arg.startsWith(u'/') || arg.startsWith(QLatin1String("//")))
        return false;
    return !QFileInfo::exists(arg.section(u'/', 0, 1));
}

} // namespace

std::optional<BmconvOptions> parseBmconvArguments(QStringList args, QString* error) {
    BmconvOptions o;
    auto fail = [&](const QString& message) -> std::optional<BmconvOptions> {
        *error = message;
        return std::nullopt;
    };
    while (!args.isEmpty() && isOptionLike(args.first())) {
        const QString arg = args.takeFirst();
        const QChar letter = arg.size() > 1 ? arg[1].toLower() : QChar();
        const QString rest = arg.mid(2);
        if (letter == u'h') {
            if (rest.isEmpty())
                return fail(QStringLiteral("%1 needs the header file's name right after it "
                                           "(/hicons.mbg)")
                                .arg(arg));
            if (!o.header.isEmpty())
                return fail(QStringLiteral("the header file is given twice"));
            o.header = rest;
        } else if (letter == u'p') {
            return fail(QStringLiteral("palette files (%1) are not supported; nothing was written")
                            .arg(excerpt(arg)));
        } else if ((letter == u'r' || letter == u's') && rest.isEmpty()) {
            return fail(QStringLiteral("ROM image bitmaps (%1) are not supported; nothing was "
                                       "written")
                            .arg(arg));
        } else if (rest.isEmpty() && letter == u'n') {
            o.compressed = false;
        } else if (rest.isEmpty() && letter == u'u') {
            o.unpacking = true;
        } else if (rest.isEmpty() && letter == u'v') {
            o.verbose = true;
        } else if (rest.isEmpty() && letter == u'q') {
        } else {
            return fail(QStringLiteral("unknown option \"%1\" (bmconv -h lists the options)")
                            .arg(excerpt(arg)));
        }
    }
    if (args.size() < 2)
        return fail(QStringLiteral("an MBM file and at least one BMP file are needed "
                                   "(bmconv -h shows the usage)"));
    if (o.unpacking && !o.header.isEmpty())
        return fail(QStringLiteral("/h writes the header of a new MBM file; it cannot be used "
                                   "with /u"));
    o.mbm = args.takeFirst();
    o.bitmaps = args;
    return o;
}

QStringList commandFileArguments(QStringView text) {
    QStringList args;
    QString current;
    bool quoted = false, any = false;
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')) {
            if (any)
                args.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        args.append(current);
    return args;
}

bool isCommandFile(const QStringList& args) {
    if (args.size() != 1 || args.first().endsWith(QLatin1String(".mbm"), Qt::CaseInsensitive))
        return false;
    return QFileInfo(localPath(args.first())).isFile();
}

} // namespace sdk
