#include "fileio.h"

#include "safefile.h"
#include <QFile>
#include <QFileInfo>

namespace sdk {

std::optional<QByteArray> readWholeFile(const QString& path, QString* error, qint64 maxBytes) {
    const QFileInfo info(path);
    if (info.isDir()) {
        *error = QStringLiteral("%1: is a folder, not a file").arg(path);
        return std::nullopt;
    }
    // Asked before opening too: opening a named pipe waits for a writer that may never come.
    if (info.exists() && !info.isFile()) {
        *error = QStringLiteral("%1: is not a regular file").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot open: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Asked of the open file, so that what is read is what was checked.
    if (file.isSequential() || !QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: is not a regular file").arg(path);
        return std::nullopt;
    }
    if (file.size() > maxBytes) {
        *error = QStringLiteral("%1: is too large (%2 bytes; at most %3 are read)")
                     .arg(path)
                     .arg(file.size())
                     .arg(maxBytes);
        return std::nullopt;
    }
    QByteArray data = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (data.size() > maxBytes) { // grew while it was read
        *error =
            QStringLiteral("%1: is too large (at most %2 bytes are read)").arg(path).arg(maxBytes);
        return std::nullopt;
    }
    return data;
}

QString refuseOutputOverInput(const QString& output, const QStringList& inputs) {
    const QFileInfo out(output);
    if (!out.exists())
        return {}; // a file that does not exist yet cannot be an input
    const QString outCanonical = out.canonicalFilePath();
    for (const QString& input : inputs) {
        const QFileInfo in(input);
        if (in.exists() && in.canonicalFilePath() == outCanonical)
            return QStringLiteral("%1: the output would replace the input %2; nothing was written")
                .arg(output, input);
    }
    return {};
}

QString writeFilesAtomically(const QList<OutputFile>& files) {
    QList<safefile::Target> targets;
    for (const OutputFile& f : files)
        targets.append({f.path, f.data});
    return writeFailureText(safefile::writeAll(targets));
}

QString writeFailureText(const safefile::Failure& failure) {
    return failure ? QStringLiteral("%1: cannot write: %2")
                         .arg(failure.path, failure.diskFull ? QStringLiteral("the disk is full")
                                                             : failure.reason)
                   : QString();
}

} // namespace sdk
