#pragma once

// The one way every program reads an input file. Only a regular file is read: a folder, a pipe, a
// device or a socket is refused before anything could wait on it (opening a named pipe that no
// one writes to would block for good), and so is a file larger than the reader takes, before any
// of it is read. The checks are made on the file that was opened, not only on its name.

#include "failure.h"

#include <QByteArray>
#include <QString>

class QFile;

namespace common {

// The most a program reads whole unless it says otherwise: far above any real bitmap, script or
// AIF, far below what would exhaust memory.
inline constexpr qint64 kMaxInputBytes = 64 * 1024 * 1024;

// Opens `path` into `file` for reading a piece at a time, after the checks above. `file` is
// closed again on failure.
Failure openFile(QFile& file, const QString& path, qint64 maxBytes = kMaxInputBytes);

// The whole file: exactly as many bytes as it holds are read, and a file that grows or shrinks
// meanwhile is refused rather than taken in part.
Result<QByteArray> readFile(const QString& path, qint64 maxBytes = kMaxInputBytes);

// The first `count` bytes of a file that passes the same checks (all of it when it is shorter),
// for a look at a header without reading the rest.
Result<QByteArray> readFileHead(const QString& path, qint64 count,
                                qint64 maxBytes = kMaxInputBytes);

// The system's words for an error number, in the system's language.
QString systemText(int error);

// A failure of `problem` for `path`, with the system's error number and its words where there is
// one (`error` not 0).
Failure systemFailure(Problem problem, const QString& path, int error = 0);

} // namespace common
