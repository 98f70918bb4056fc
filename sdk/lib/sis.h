#pragma once
// The EPOC release 6 SIS layout of a package read from its script.

#include "failure.h"
#include "pkg.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdint>

namespace sdk {

// The largest single file a SIS packs: far above any real application's files, and it keeps a
// package well inside the 4 GB that the SIS format's 32-bit offsets can reach.
inline constexpr qint64 kMaxPackedFileBytes = 1024LL * 1024 * 1024;

// A SIS file's header, all that is read of an embedded one.
inline constexpr qint64 kSisHeaderBytes = 100;

// One source of a file record: read from the file at `path` when it is set, a piece at a time
// so that a large file is never held whole; else the bytes in `data`.
struct SisSource {
    QString path;
    QByteArray data;
};

// Where a SIS goes. It is written front to back with its head left blank, and then the head
// once more from the start, when the file data behind it is known.
class SisOutput {
public:
    virtual ~SisOutput() = default;
    virtual common::Failure write(QByteArrayView bytes) = 0;
    // Back to `position`, never beyond what is written.
    virtual common::Failure seek(qint64 position) = 0;
};

// The check of an @ line's file, made on its first kSisHeaderBytes bytes (`head`): a SIS file
// whose first UID is `uid`. Gives the maximum installed space that its header states, which the
// embedding package's own includes.
common::Result<std::uint32_t> embeddedSisSpace(QByteArrayView head, std::uint32_t uid);

// The destination of a file record as the SIS stores it.
QString storedDestination(const PkgItem& item);
// Whether that destination is the script's with "c:\" put in front, for a destination that
// names no drive.
bool destinationGetsDriveC(const PkgItem& item);

// Writes the SIS of `package` to `out`. `sources[i]` holds the sources of `package.items[i]` in
// the script's order: one for a file, one per language for a language-dependent file, none for
// the other records. An FN file's source is not read. A failure caused by one line of the script
// carries that `line`, and the file it concerns as `path` when it concerns a source.
common::Failure writeSis(const Package& package, const QList<QList<SisSource>>& sources,
                         SisOutput& out);

} // namespace sdk
