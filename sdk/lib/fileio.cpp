#include "fileio.h"

#include <QFile>
#include <QFileInfo>
#include "safefile.h"

namespace sdk {

std::optional<QByteArray> readWholeFile(const QString& path, QString* error) {
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        *error = QStringLiteral("%1: is a folder, not a file").arg(path);
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot open: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return data;
}

QString writeFilesAtomically(const QList<OutputFile>& files) {
    QList<safefile::Target> targets;
    for (const OutputFile& f : files)
        targets.append({f.path, f.data});
    const safefile::Failure failure = safefile::writeAll(targets);
    return failure ? QStringLiteral("%1: cannot write: %2")
                         .arg(failure.path,
                              failure.diskFull ? QStringLiteral("the disk is full") : failure.reason)
                   : QString();
}

} // namespace sdk
