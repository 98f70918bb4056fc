/*
 * Maps an input that has passed openFile()'s checks; release() later drops pages the reader has
 * finished with, while the mapping itself stays valid.
 */
#include "mappedfile.h"

#include "readfile.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace common {

Failure MappedFile::open(const QString& path, qint64 maxBytes) {
    // Opening again ends the earlier mapping, so pieces taken from bytes() before must not be used
    // afterwards.
    m_data = nullptr;
    m_size = 0;
    if (Failure refused = openFile(m_file, path, maxBytes))
        return refused;
    const qint64 size = m_file.size();
    // Zero bytes cannot be mapped, so null data with size 0 is a success here.
    if (size == 0)
        return {};
    m_data = m_file.map(0, size);
    if (!m_data) {
        Failure f(Problem::CannotRead);
        f.path = path;
        f.system = m_file.errorString();
        return f;
    }
    m_size = size;
    return {};
}

void MappedFile::release(QByteArrayView part) const {
#ifdef Q_OS_LINUX
    const auto* begin = reinterpret_cast<const uchar*>(part.data());
    if (!m_data || begin < m_data || begin + part.size() > m_data + m_size)
        return;
    static const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    // The start is rounded up and the end down, so that a page shared with a neighbouring piece
    // stays loaded: with 4096-byte pages, addresses 5000 to 15000 drop only 8192 to 12288.
    const quintptr from = (quintptr(begin) + page - 1) / page * page;
    const quintptr to = (quintptr(begin) + quintptr(part.size())) / page * page;
    // Read-only pages of the file: dropped, they are read from the file again if needed.
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
    Q_UNUSED(part);
#endif
}

} // namespace common
