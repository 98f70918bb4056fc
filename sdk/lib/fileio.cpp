#include "fileio.h"

#include "failuretext.h"
#include "readfile.h"
#include "safefile.h"

#include <QFileInfo>

namespace sdk {

std::optional<QByteArray> readWholeFile(const QString& path, QString* error, qint64 maxBytes) {
    common::Result<QByteArray> data = common::readFile(path, maxBytes);
    if (!data) {
        *error = englishText(data.failure());
        return std::nullopt;
    }
    return std::move(*data);
}

QString refuseOutputOverInput(const QString& output, const QStringList& inputs) {
    const QFileInfo out(output);
    if (!out.exists())
        return {}; // a file that does not exist yet cannot be an input
    const QString outCanonical = out.canonicalFilePath();
    for (const QString& input : inputs) {
        const QFileInfo in(input);
        if (in.exists() && in.canonicalFilePath() == outCanonical)
            return QStringLiteral("%1: the output would replace the input %2; nothing was written")
                .arg(output, input);
    }
    return {};
}

QString writeFilesAtomically(const QList<OutputFile>& files) {
    QList<safefile::Target> targets;
    for (const OutputFile& f : files)
        targets.append({f.path, f.data});
    return writeFailureText(safefile::writeAll(targets));
}

QString writeFailureText(const safefile::Failure& failure) {
    return englishText(failure);
}

} // namespace sdk
