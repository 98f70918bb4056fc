#pragma once
// Runs a script through the parser and, when it is accepted, through the SIS layout, each
// source standing in with its own name as its bytes.

#include "sis.h"

inline void parseAndLayOut(QByteArrayView script) {
    sdk::Error error;
    const auto package = sdk::parsePkg(script, &error);
    if (!package)
        return;
    QList<QList<sdk::SisSource>> sources;
    for (const sdk::PkgItem& item : package->items) {
        QList<sdk::SisSource> list;
        for (const QString& source : item.sources)
            list.append({QString(), source.toUtf8()});
        sources.append(list);
    }
    sdk::makeSis(*package, sources, &error);
}
