#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace sdk {

struct OutputFile {
    QString path;
    QByteArray data;
};

// Writes each file through a temporary file in its own folder and renames it only once all of
// them are written, so that a caller polling for the file never sees it half-written. Returns an
// empty string on success, else a one-line message naming the file.
QString writeFilesAtomically(const QList<OutputFile>& files);

// The whole file, or nullopt and a one-line message naming it.
std::optional<QByteArray> readWholeFile(const QString& path, QString* error);

inline QString writeFileAtomically(const QString& path, const QByteArray& data) {
    return writeFilesAtomically({OutputFile{path, data}});
}

} // namespace sdk
