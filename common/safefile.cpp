#include "safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace safefile {

namespace {

qint64 g_faultBudget = -1; // bytes still allowed before the injected fault, counted over all writes
int g_faultErrno = 0;

bool isDiskFull(int error) {
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

Failure failure(const QString& path, const QString& reason, int error = 0) {
    Failure f;
    f.path = path;
    f.diskFull = isDiskFull(error);
    if (f.diskFull)
        f.reason = QString::fromLocal8Bit(std::strerror(error));
    else if (!reason.isEmpty() && reason != QLatin1String("Unknown error"))
        f.reason = reason;
    else if (error != 0)
        f.reason = QString::fromLocal8Bit(std::strerror(error));
    else
        f.reason = QStringLiteral("the data could not be written completely");
    return f;
}

// Writes the whole buffer through an unbuffered device and syncs it, so that every failure shows
// up here rather than in the flush that QSaveFile::commit() does not check.
Failure writeChecked(QSaveFile& out, const QByteArray& data) {
    const char* p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        qint64 chunk = std::min<qint64>(left, 1 << 20);
        if (g_faultBudget >= 0) {
            chunk = std::min(chunk, g_faultBudget);
            if (chunk <= 0)
                return failure(out.fileName(), {}, g_faultErrno);
            g_faultBudget -= chunk;
        }
        errno = 0;
        const qint64 n = out.write(p, chunk);
        const int error = errno;
        if (n <= 0)
            return failure(out.fileName(), out.errorString(), error ? error : ENOSPC);
        p += n;
        left -= n;
    }
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return failure(out.fileName(), out.errorString(), errno);
#ifdef Q_OS_UNIX
    if (::fsync(out.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return failure(out.fileName(), {}, errno);
#endif
    return {};
}

std::unique_ptr<QSaveFile> openFor(const QString& path, Links links, Failure* f) {
    const QFileInfo info(path);
    if (info.isDir()) {
        *f = failure(path, QStringLiteral("it is a folder"));
        return nullptr;
    }
    if (links == Links::Replace && info.isSymLink() && !QFile::remove(path)) {
        *f = failure(path, QStringLiteral("a link in its place cannot be removed"));
        return nullptr;
    }
    auto out = std::make_unique<QSaveFile>(path);
    errno = 0;
    if (!out->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *f = failure(path, out->errorString(), errno);
        return nullptr;
    }
    return out;
}

} // namespace

Failure writeAll(const QList<Target>& targets, Links links) {
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const Target& t : targets) {
        Failure f;
        auto out = openFor(t.path, links, &f);
        if (!out)
            return f;
        if ((f = writeChecked(*out, t.data))) {
            f.path = t.path;
            return f; // the uncommitted QSaveFile removes its temporary file
        }
        pending.push_back(std::move(out));
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        errno = 0;
        if (!pending[i]->commit())
            return failure(targets[int(i)].path, pending[i]->errorString(), errno);
    }
    return {};
}

Failure write(const QString& path, const QByteArray& data, Links links) {
    return writeAll({Target{path, data}}, links);
}

Failure copy(const QString& from, const QString& to, Links links, qint64 maxBytes) {
    const QFileInfo info(from);
    if (!info.exists())
        return failure(from, QStringLiteral("no such file"), ENOENT);
    if (!info.isFile())
        return failure(from, QStringLiteral("not a regular file"));
    if (info.size() > maxBytes)
        return failure(from, QStringLiteral("the file is too large"));
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return failure(from, in.errorString(), errno);
    const QByteArray data = in.read(maxBytes + 1);
    if (in.error() != QFileDevice::NoError)
        return failure(from, in.errorString(), errno);
    if (data.size() > maxBytes)
        return failure(from, QStringLiteral("the file is too large"));
    return write(to, data, links);
}

QString describe(const Failure& f) {
    if (!f)
        return {};
    return QStringLiteral("%1: %2").arg(f.path, f.diskFull ? QStringLiteral("the disk is full (%1)").arg(f.reason) : f.reason);
}

namespace testing {
void failWritesAfter(qint64 bytes, int error) {
    g_faultBudget = bytes;
    g_faultErrno = error;
}
} // namespace testing

} // namespace safefile
