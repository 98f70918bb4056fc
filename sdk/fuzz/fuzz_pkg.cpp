// The package script parser of makesis, and the SIS layout of whatever it accepts.

#include "sis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sdk::Error error;
    const auto package = sdk::parsePkg(QByteArrayView(data, qsizetype(size)), &error);
    if (!package)
        return 0;
    QList<QList<sdk::SisSource>> sources;
    for (const sdk::PkgFile& file : package->files) {
        QList<sdk::SisSource> list;
        for (const QString& source : file.sources)
            list.append({source, source.toUtf8()});
        sources.append(list);
    }
    sdk::makeSis(*package, sources, &error);
    return 0;
}
