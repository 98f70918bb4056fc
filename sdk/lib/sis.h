#pragma once
// The EPOC release 6 SIS layout of a package read from its script.

#include "error.h"
#include "pkg.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace sdk {

// The largest single file a SIS packs: far above any real application's files, and it keeps a
// package well inside the 4 GB that the SIS format's 32-bit offsets can reach.
inline constexpr qint64 kMaxPackedFileBytes = 1024LL * 1024 * 1024;

// One source of a file record: read from the file at `path` when it is set, a piece at a time
// so that a large file is never held whole; else the bytes in `data`.
struct SisSource {
    QString path;
    QByteArray data;
};

// `sources[i]` holds the sources of `package.items[i]` in the script's order: one for a file,
// one per language for a language-dependent file, none for the other records. An FN file's
// source is not read.
std::optional<QByteArray> makeSis(const Package& package, const QList<QList<SisSource>>& sources,
                                  Error* error);

} // namespace sdk
