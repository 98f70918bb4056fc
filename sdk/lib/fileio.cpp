#include "fileio.h"

#include <QFileInfo>

namespace sdk {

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

} // namespace sdk
