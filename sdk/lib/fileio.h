#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "readfile.h"
#include "safefile.h"

namespace sdk {

struct OutputFile {
    QString path;
    QByteArray data;
};

// Writes each file through a temporary file in its own folder and renames it only once all of
// them are written, so that a caller polling for the file never sees it half-written. Returns an
// empty string on success, else a one-line message naming the file.
QString writeFilesAtomically(const QList<OutputFile>& files);

// The one-line message of a failed write: the file, and that the disk is full or why it failed.
QString writeFailureText(const safefile::Failure& failure);

// The largest input a tool reads whole unless it says otherwise: far above any real bitmap, script
// or AIF, far below what would exhaust memory.
inline constexpr qint64 kMaxInputBytes = common::kMaxInputBytes;

// The whole file, or nullopt and a one-line message naming it. Only a regular file of at most
// maxBytes is read; a folder, a device, a pipe or a larger (perhaps sparse) file is refused
// before any of it is read.
std::optional<QByteArray> readWholeFile(const QString& path, QString* error,
                                        qint64 maxBytes = kMaxInputBytes);

// A failure when `output` names the same file as one of `inputs` (also through a link or another
// spelling of the path), so that a tool never replaces its own input.
common::Failure outputOverInput(const QString& output, const QStringList& inputs);
// The same as a one-line message; empty when `output` is none of the inputs.
QString refuseOutputOverInput(const QString& output, const QStringList& inputs);

inline QString writeFileAtomically(const QString& path, const QByteArray& data) {
    return writeFilesAtomically({OutputFile{path, data}});
}

} // namespace sdk
