#pragma once

// The one way every program of this project replaces a file on disk.
//
// A file is written beside its target and renamed over it only once every byte has reached the
// disk, so a crash, a kill or a full disk leaves either the old file or the complete new one.
// QSaveFile alone is not enough on Qt 6.4: it buffers small writes, and when the flush inside
// commit() fails (ENOSPC on a nearly full disk) commit() still renames the empty or cut
// temporary file over the target and returns true. Here every write is unbuffered and checked,
// and the file is synced and checked before the rename.

#include "failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>

class QSaveFile;

namespace safefile {

enum class Links {
    Follow,  // a symbolic link in the target's place is written through, as editors do
    Replace, // the link itself is replaced by a regular file (working files the program owns)
};

// A failed write or copy: the file, what went wrong (DiskFull for a full disk or quota) and the
// system's own error. Empty on success.
using Failure = common::Failure;
using common::Problem;

struct Target {
    QString path;
    QByteArray data;
};

// One file written a piece at a time, for output too large to hold whole. Nothing reaches the
// target until commit(), which renames the temporary file only if every write succeeded; a
// Stream destroyed without commit() removes its temporary file and leaves the old file as it was.
class Stream {
public:
    Stream();
    Stream(Stream&&) noexcept;
    Stream& operator=(Stream&&) noexcept;
    ~Stream();

    Failure open(const QString& path, Links links = Links::Follow);
    // Each write is checked; after a failure every later call returns that failure.
    Failure write(QByteArrayView data);
    // Moves to `position`, anywhere up to the end of what is written, so that a header known
    // only at the end can be written over its place. Nothing beyond the end: a hole would be
    // zeros that nobody wrote. The writes after it are checked alike, and the file still
    // reaches its target only at commit().
    Failure seek(qint64 position);
    // Flushes and syncs what is written, without renaming; commit() does it too.
    Failure sync();
    Failure commit();

private:
    // The file being written, or null with m_failure set when none is open or a call failed.
    QSaveFile* usable();

    std::unique_ptr<QSaveFile> m_file;
    Failure m_failure;
    bool m_synced = false;
};

// Writes data to path. Returns an empty Failure on success.
Failure write(const QString& path, const QByteArray& data, Links links = Links::Follow);

// Writes every target; renames happen only after all of them are written, so a reader polling
// for the last one never sees a set that is half old and half new.
Failure writeAll(const QList<Target>& targets, Links links = Links::Follow);

// Copies a regular file over `to` through write(). Reading refuses anything larger than
// maxBytes, and anything that is not a regular file.
Failure copy(const QString& from, const QString& to, Links links = Links::Follow,
             qint64 maxBytes = 256 * 1024 * 1024);

namespace testing {
// Makes every following write fail after `bytes` bytes with errno `error` (ENOSPC for a full
// disk), so tests without root can fill a disk. bytes < 0 switches the fault off.
void failWritesAfter(qint64 bytes, int error);
} // namespace testing

} // namespace safefile
