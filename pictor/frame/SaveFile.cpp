#include "SaveFile.h"

#include <QDir>

namespace pictor {

QString SaveFailureText(const safefile::Failure& failure) {
    if (!failure)
        return {};
    const QString file = QDir::toNativeSeparators(failure.path);
    if (failure.diskFull)
        return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: "
                              "Der Datenträger ist voll.")
            .arg(file);
    return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(file, failure.reason);
}

QString SaveFile(const QString& path, const QByteArray& data, safefile::Links links) {
    return SaveFailureText(safefile::write(path, data, links));
}

QString CopyFile(const QString& from, const QString& to, safefile::Links links) {
    const safefile::Failure failure = safefile::copy(from, to, links);
    if (failure && failure.path == from) // the source, not the copy, is what failed
        return QStringLiteral("Die Datei %1 konnte nicht gelesen werden: %2")
            .arg(QDir::toNativeSeparators(from), failure.reason);
    return SaveFailureText(failure);
}

} // namespace pictor
