#pragma once
// Runs a script through the parser and, when it is accepted, through the SIS layout, each
// source standing in with its own name as its bytes.

#include "lereader.h"
#include "sis.h"
#include "uidcrc.h"

#include <QByteArray>

// The SIS in memory, written as makesis writes its file: front to back, then the head again.
class MemoryOutput : public sdk::SisOutput {
public:
    common::Failure write(QByteArrayView bytes) override {
        const qsizetype end = m_at + bytes.size();
        if (end > m_bytes.size())
            m_bytes.resize(end);
        std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + m_at);
        m_at = end;
        return {};
    }
    common::Failure seek(qint64 position) override {
        if (position < 0 || position > m_bytes.size())
            __builtin_trap(); // the layout never seeks past what it wrote
        m_at = qsizetype(position);
        return {};
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

// The checksum that a written SIS carries must be the one of its bytes, however the head and
// the data were summed apart.
inline void checkChecksum(const QByteArray& sis) {
    sdk::LeReader r(sis);
    const auto stored = r.seek(16) ? r.u16() : std::nullopt;
    if (!stored || *stored != sdk::crc16(QByteArrayView(sis).sliced(18),
                                         sdk::crc16(QByteArrayView(sis).first(16))))
        __builtin_trap();
}

inline void parseAndLayOut(QByteArrayView script) {
    const auto package = sdk::parsePkg(script);
    if (!package)
        return;
    QList<QList<sdk::SisSource>> sources;
    for (const sdk::PkgItem& item : package->items) {
        QList<sdk::SisSource> list;
        for (const QString& source : item.sources)
            list.append({QString(), source.toUtf8()});
        sources.append(list);
    }
    MemoryOutput out;
    if (!sdk::writeSis(*package, sources, out))
        checkChecksum(out.bytes());
}
