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

common::Failure outputOverInput(const QString& output, const QStringList& inputs) {
    const QFileInfo out(output);
    if (!out.exists())
        return {}; // a file that does not exist yet cannot be an input
    const QString outCanonical = out.canonicalFilePath();
    for (const QString& input : inputs) {
        const QFileInfo in(input);
        if (in.exists() && in.canonicalFilePath() == outCanonical) {
            common::Failure f(common::Problem::OutputIsInput);
            f.path = output;
            f.other = input;
            return f;
        }
    }
    return {};
}

QString refuseOutputOverInput(const QString& output, const QStringList& inputs) {
    return englishText(outputOverInput(output, inputs));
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
