#pragma once

// An input file mapped into memory instead of read: only the pages that are looked at are ever
// loaded, and those that have been read can be given back on the way, so that a file of hundreds
// of megabytes costs no more memory than the part being worked on. It is opened through the same
// checks as every input (readfile.h).

#include "failure.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace common {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Opens and maps `path`, a regular file of at most `maxBytes`. An empty file maps to no bytes.
    Failure open(const QString& path, qint64 maxBytes);
    QByteArrayView bytes() const { return {m_data, m_size}; }
    // Gives the memory of the pages that lie wholly inside `part`, a piece of bytes() that has
    // been read, back to the system; read again, they are loaded from the file again. A piece
    // outside the mapping is left alone.
    void release(QByteArrayView part) const;

private:
    QFile m_file;
    const uchar* m_data = nullptr;
    qint64 m_size = 0;
};

} // namespace common
