#include "failuretext.h"

namespace sdk {

namespace {

using common::Problem;

QString why(const common::Failure& f) {
    const QString system =
        f.system.isEmpty() ? QStringLiteral("the system gave no reason") : f.system;
    switch (f.problem) {
    case Problem::None:
        return {};
    case Problem::Missing:
    case Problem::CannotOpen:
        return QStringLiteral("cannot open: %1").arg(system);
    case Problem::Folder:
        return QStringLiteral("is a folder, not a file");
    case Problem::NotRegular:
        return QStringLiteral("is not a regular file");
    case Problem::TooLarge:
        return QStringLiteral("is too large (%1 bytes; at most %2 are read)")
            .arg(f.value)
            .arg(f.limit);
    case Problem::CannotRead:
        return QStringLiteral("cannot read: %1").arg(system);
    case Problem::Changed:
        return QStringLiteral("changed while it was read");
    case Problem::CannotWrite:
        return QStringLiteral("cannot write: %1").arg(system);
    case Problem::DiskFull:
        return QStringLiteral("cannot write: the disk is full");
    case Problem::FolderInPlace:
        return QStringLiteral("cannot write: a folder stands in its place");
    case Problem::LinkInPlace:
        return QStringLiteral("cannot write: a link in its place cannot be removed");
    case Problem::Incomplete:
        return QStringLiteral("cannot write: the data could not be written completely");
    case Problem::ScriptError:
        return f.other;
    case Problem::SisNotSis:
        return QStringLiteral("not a SIS file");
    case Problem::SisOtherUid:
        return QStringLiteral("its UID is 0x%1, not 0x%2 as the script says")
            .arg(f.value, 8, 16, QLatin1Char('0'))
            .arg(f.limit, 8, 16, QLatin1Char('0'));
    case Problem::SisTooLarge:
        return QStringLiteral("the package would exceed 4 GB");
    case Problem::SisInstallsTooMuch:
        return QStringLiteral("the package would install more than 4 GB");
    case Problem::SisTooManyRecords:
        return QStringLiteral("%1 records of one kind; a SIS holds at most %2")
            .arg(f.value)
            .arg(f.limit);
    case Problem::CannotCompress:
        return QStringLiteral("cannot compress (zlib error %1)").arg(f.value);
    case Problem::OutputIsInput:
        return QStringLiteral("the output would replace the input %1; nothing was written")
            .arg(f.other);
    }
    return QStringLiteral("failed");
}

} // namespace

QString englishText(const common::Failure& failure) {
    const QString text = why(failure);
    if (failure.path.isEmpty() || text.isEmpty())
        return text;
    if (failure.line > 0)
        return QStringLiteral("%1:%2: %3").arg(failure.path).arg(failure.line).arg(text);
    return QStringLiteral("%1: %2").arg(failure.path, text);
}

} // namespace sdk
