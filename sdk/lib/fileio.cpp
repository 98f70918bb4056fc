#include "fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <vector>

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
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const OutputFile& f : files) {
        auto out = std::make_unique<QSaveFile>(f.path);
        if (!out->open(QIODevice::WriteOnly))
            return QStringLiteral("%1: cannot write: %2").arg(f.path, out->errorString());
        if (out->write(f.data) != f.data.size())
            return QStringLiteral("%1: cannot write: %2").arg(f.path, out->errorString());
        pending.push_back(std::move(out));
    }
    // Destroying an uncommitted QSaveFile removes its temporary file.
    for (auto& out : pending) {
        if (!out->commit())
            return QStringLiteral("%1: cannot write: %2").arg(out->fileName(), out->errorString());
    }
    return {};
}

} // namespace sdk
