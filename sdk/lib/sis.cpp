#include "sis.h"

#include "fileio.h"
#include "lereader.h"
#include "uidcrc.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace sdk {

namespace {

constexpr std::uint32_t kInstallerVersion = 200;
constexpr std::uint16_t kOptionUnicode = 0x0001;
constexpr std::uint16_t kOptionNoCompress = 0x0008;
constexpr std::uint16_t kOptionShutdownApps = 0x0010;
constexpr qint64 kHeaderLength = 100;
constexpr qint64 kMaxInstalledAt = 80; // in the header of an embedded SIS
constexpr qint64 kChunk = 1024 * 1024;
constexpr qint64 kMaxSis = 0xFFFFFFFF;
constexpr qsizetype kMaxNameShown = 160; // of a file's name in a message

struct SisFailure {
    QString message;
    int line;
};

QByteArray utf16(QStringView s) {
    QByteArray out;
    out.reserve(2 * s.size());
    LeWriter w(out);
    for (const QChar c : s)
        w.u16(c.unicode());
    return out;
}

template <typename T> QList<T> reversed(QList<T> list) {
    std::reverse(list.begin(), list.end());
    return list;
}

bool isFileRecord(const PkgItem& item) {
    return item.record == RecordFile || item.record == RecordLanguageFile;
}

// The destination as the SIS stores it: on drive C: unless the script names a drive (or "!",
// the drive the user picks), and nothing for a text shown with a choice of how to go on.
QString storedDestination(const PkgItem& item) {
    const QString& d = item.destination;
    if (item.fileType == FileComponent || (item.fileType == FileText && item.textOption) ||
        d.isEmpty())
        return {};
    const bool hasDrive =
        d.size() >= 3 && (d[0].isLetter() || d[0] == u'!') && d[1] == u':' && d[2] == u'\\';
    if (hasDrive)
        return d;
    return (d.startsWith(u'\\') ? QStringLiteral("c:") : QStringLiteral("c:\\")) + d;
}

// The first character of every destination when they all agree, "!" when they differ, 0 when
// no file is installed anywhere.
std::uint16_t installationDrive(const QList<QString>& destinations) {
    std::uint16_t drive = 0;
    for (const QString& d : destinations) {
        if (d.isEmpty())
            continue;
        const std::uint16_t c = d[0].unicode();
        if (drive && drive != c)
            return u'!';
        drive = c;
    }
    return drive;
}

qint64 expressionSize(const PkgExpr& e) {
    if (e.operands.empty())
        return 12; // string, attribute, number: type and two words
    qint64 size = 4;
    for (const PkgExpr& o : e.operands)
        size += expressionSize(o);
    return size;
}

void expressionStrings(const PkgExpr& e, QList<QStringView>* out) {
    if (e.type == ExprString)
        out->append(e.text);
    for (const PkgExpr& o : e.operands)
        expressionStrings(o, out);
}

struct Placed {
    qint64 at = 0;
    qint64 length = 0;
};

// The string block, laid out as the records are placed.
class Strings {
public:
    explicit Strings(qint64 at) : m_at(at) {}
    Placed add(QStringView s) {
        const Placed p{m_at + m_bytes.size(), 2 * s.size()};
        m_bytes += utf16(s);
        return p;
    }
    qint64 end() const { return m_at + m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    qint64 m_at;
    QByteArray m_bytes;
};

// Asked before opening: opening a pipe would wait for a writer that may never come.
std::optional<SisFailure> checkRegular(const QString& path, const QString& name, int line) {
    const QFileInfo info(path);
    if (info.isDir())
        return SisFailure{QStringLiteral("%1: is a folder, not a file").arg(name), line};
    if (info.exists() && !info.isFile())
        return SisFailure{QStringLiteral("%1: is not a regular file").arg(name), line};
    return std::nullopt;
}

// One source's bytes, a piece at a time.
class SourceInput {
public:
    SourceInput(const SisSource& source, const QString& name)
        : m_source(source), m_name(excerpt(name, kMaxNameShown)) {}

    std::optional<SisFailure> open(int line) {
        if (m_source.path.isEmpty())
            return std::nullopt;
        if (auto failure = checkRegular(m_source.path, m_name, line))
            return failure;
        m_file.setFileName(m_source.path);
        if (!m_file.open(QIODevice::ReadOnly))
            return SisFailure{
                QStringLiteral("%1: cannot open: %2").arg(m_name, m_file.errorString()), line};
        if (m_file.isSequential() || !QFileInfo(m_source.path).isFile())
            return SisFailure{QStringLiteral("%1: is not a regular file").arg(m_name), line};
        if (m_file.size() > kMaxPackedFileBytes)
            return tooLarge(line);
        return std::nullopt;
    }
    // The next piece, empty at the end.
    std::optional<QByteArrayView> next(int line, std::optional<SisFailure>* failure) {
        if (m_source.path.isEmpty()) {
            const QByteArrayView rest = QByteArrayView(m_source.data).sliced(m_done);
            const QByteArrayView piece = rest.first(std::min<qint64>(rest.size(), kChunk));
            m_done += piece.size();
            return piece;
        }
        m_buffer.resize(kChunk);
        const qint64 got = m_file.read(m_buffer.data(), kChunk);
        if (got < 0) {
            *failure = SisFailure{
                QStringLiteral("%1: cannot read: %2").arg(m_name, m_file.errorString()), line};
            return std::nullopt;
        }
        m_done += got;
        if (m_done > kMaxPackedFileBytes) { // grew while it was read
            *failure = tooLarge(line);
            return std::nullopt;
        }
        return QByteArrayView(m_buffer).first(got);
    }

private:
    SisFailure tooLarge(int line) const {
        return {QStringLiteral("%1: is too large (at most %2 bytes are packed)")
                    .arg(m_name)
                    .arg(kMaxPackedFileBytes),
                line};
    }

    const SisSource& m_source;
    QString m_name;
    QFile m_file;
    QByteArray m_buffer;
    qint64 m_done = 0;
};

// The file data that follows the string block, written straight into the SIS in memory.
class DataWriter {
public:
    DataWriter(QByteArray& out, qint64 start, bool compress)
        : m_out(out), m_used(start), m_compress(compress) {}

    qint64 used() const { return m_used; }

    struct Written {
        qint64 at = 0, stored = 0, full = 0;
        QByteArray head; // the first bytes, for an embedded SIS's header
    };

    std::optional<SisFailure> write(SourceInput& in, int line, Written* w) {
        w->at = m_used;
        if (auto failure = in.open(line))
            return failure;
        z_stream z{};
        if (m_compress && deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
            return SisFailure{QStringLiteral("cannot start compression"), line};
        std::optional<SisFailure> failure;
        for (;;) {
            const auto piece = in.next(line, &failure);
            if (!piece)
                break;
            if (w->head.size() < kHeaderLength)
                w->head +=
                    piece->first(std::min<qint64>(piece->size(), kHeaderLength - w->head.size()));
            w->full += piece->size();
            const bool last = piece->isEmpty();
            if (m_compress)
                failure = deflatePiece(&z, *piece, last, line);
            else
                append(*piece);
            if (!failure && m_used > kMaxSis)
                failure = SisFailure{QStringLiteral("the package would exceed 4 GB"), line};
            if (failure || last)
                break;
        }
        if (m_compress)
            deflateEnd(&z);
        w->stored = m_used - w->at;
        return failure;
    }

    void finish() { m_out.truncate(m_used); }

private:
    // Room for at least `bytes` more behind what is used; grows by half so that appending is
    // linear.
    char* room(qint64 bytes) {
        if (m_out.size() - m_used < bytes)
            m_out.resize(std::max(m_used + bytes, m_out.size() + m_out.size() / 2));
        return m_out.data() + m_used;
    }
    void append(QByteArrayView piece) {
        std::memcpy(room(piece.size()), piece.data(), size_t(piece.size()));
        m_used += piece.size();
    }
    std::optional<SisFailure> deflatePiece(z_stream* z, QByteArrayView piece, bool last, int line) {
        z->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        z->avail_in = uInt(piece.size());
        for (;;) {
            const qint64 space = std::max<qint64>(deflateBound(z, z->avail_in), 64 * 1024);
            z->next_out = reinterpret_cast<Bytef*>(room(space));
            z->avail_out = uInt(std::min<qint64>(m_out.size() - m_used, 0x40000000));
            const uInt before = z->avail_out;
            const int result = deflate(z, last ? Z_FINISH : Z_NO_FLUSH);
            m_used += before - z->avail_out;
            if (result == Z_STREAM_END)
                return std::nullopt;
            if (result != Z_OK && result != Z_BUF_ERROR)
                return SisFailure{QStringLiteral("cannot compress"), line};
            if (!last && z->avail_in == 0)
                return std::nullopt;
        }
    }

    QByteArray& m_out;
    qint64 m_used;
    bool m_compress;
};

// The text of an FT file as the installer shows it: UTF-16LE, unless it is UTF-16 already.
QByteArray installerText(const QByteArray& bytes) {
    if (bytes.size() >= 2 && ((uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE) ||
                              (uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF)))
        return bytes;
    return utf16(decodePkgText(bytes));
}

class SisBuilder {
public:
    SisBuilder(const Package& pkg, const QList<QList<SisSource>>& sources)
        : m_pkg(pkg), m_sources(sources), m_nLang(pkg.languages.size()) {
        for (qsizetype i = pkg.items.size() - 1; i >= 0; --i)
            m_order.append(i);
    }

    std::optional<QByteArray> build(Error* error) {
        if (auto failure = run()) {
            *error = Error{failure->message, failure->line};
            return std::nullopt;
        }
        return std::move(m_out);
    }

private:
    struct FileLayout {
        Placed source, destination, mime;
        QString storedDestination;
        QList<DataWriter::Written> data; // in the stored order of languages
        qint64 installed = 0;
    };
    struct ItemLayout {
        FileLayout file;
        QList<QList<Placed>> options; // stored order
        QList<Placed> conditionStrings;
    };

    qint64 recordSize(const PkgItem& item) const {
        switch (item.record) {
        case RecordFile:
            return 36 + 12;
        case RecordLanguageFile:
            return 36 + 12 * m_nLang;
        case RecordOptions:
            return 8 + item.options.size() * 8 * m_nLang + 16;
        case RecordIf:
        case RecordElseIf:
            return 8 + expressionSize(item.condition);
        default:
            return 4;
        }
    }

    std::optional<SisFailure> run() {
        if (m_pkg.items.size() > 0xFFFF || m_pkg.requisites.size() > 0xFFFF || m_nLang > 0xFFFF)
            return SisFailure{QStringLiteral("more than 65535 files, requisites or languages"), 0};
        qint64 pos = kHeaderLength;
        m_languagesAt = pos;
        pos += 2 * m_nLang;
        m_filesAt = pos;
        for (const qsizetype i : m_order)
            pos += recordSize(m_pkg.items[i]);
        m_requisitesAt = pos;
        pos += m_pkg.requisites.size() * (12 + 8 * m_nLang);
        m_capabilitiesAt = pos;
        m_namesAt = pos;
        pos += 8 * m_nLang;
        placeStrings(pos);
        const qint64 headLength = m_strings->end();

        m_out.resize(headLength);
        DataWriter data(m_out, headLength, !m_pkg.noCompress);
        for (const qsizetype i : m_order) {
            if (auto failure = writeData(i, data))
                return failure;
        }
        data.finish();
        const qint64 installed = maxInstalled();
        if (installed > kMaxSis)
            return SisFailure{QStringLiteral("the package would install more than 4 GB"), 0};

        QByteArray head;
        head.reserve(headLength);
        writeHead(head, installed);
        Q_ASSERT(head.size() == headLength);
        std::memcpy(m_out.data(), head.constData(), size_t(head.size()));
        const std::uint16_t checksum =
            crc16(QByteArrayView(m_out).sliced(18), crc16(QByteArrayView(m_out).first(16)));
        LeWriter(m_out).patch16(16, checksum);
        return std::nullopt;
    }

    void placeStrings(qint64 at) {
        m_strings.emplace(at);
        m_items.resize(m_pkg.items.size());
        for (const qsizetype i : m_order) {
            const PkgItem& item = m_pkg.items[i];
            if (!isFileRecord(item))
                continue;
            FileLayout& f = m_items[i].file;
            // A language-dependent file is named after the source of the script's last language.
            f.source = m_strings->add(item.sources.isEmpty() ? QString() : item.sources.last());
            f.storedDestination = storedDestination(item);
            f.destination = m_strings->add(f.storedDestination);
            f.mime = item.mimeType.isEmpty() ? Placed{f.destination.at + f.destination.length, 0}
                                             : m_strings->add(item.mimeType);
        }
        for (const qsizetype i : m_order) {
            const PkgItem& item = m_pkg.items[i];
            for (const QStringList& option : reversed(item.options)) {
                QList<Placed> texts;
                for (const QString& text : reversed(option))
                    texts.append(m_strings->add(text));
                m_items[i].options.append(texts);
            }
        }
        for (const qsizetype i : m_order) {
            QList<QStringView> texts;
            expressionStrings(m_pkg.items[i].condition, &texts);
            for (const QStringView text : texts)
                m_items[i].conditionStrings.append(m_strings->add(text));
        }
        for (const PkgRequisite& r : reversed(m_pkg.requisites)) {
            QList<Placed> names;
            for (const QString& name : reversed(r.names))
                names.append(m_strings->add(name));
            m_requisiteNames.append(names);
        }
        for (const QString& name : reversed(m_pkg.names))
            m_componentNames.append(m_strings->add(name));
    }

    std::optional<SisFailure> writeData(qsizetype i, DataWriter& data) {
        const PkgItem& item = m_pkg.items[i];
        if (!isFileRecord(item))
            return std::nullopt;
        FileLayout& f = m_items[i].file;
        const QList<SisSource>& sources = m_sources.value(i);
        if (sources.size() != item.sources.size())
            return SisFailure{QStringLiteral("the sources were not read"), item.line};
        for (qsizetype k = sources.size() - 1; k >= 0; --k) {
            const SisSource& source = sources[k];
            const QString name =
                excerpt(source.path.isEmpty() ? item.sources[k] : source.path, kMaxNameShown);
            DataWriter::Written w;
            if (item.fileType == FileNull) {
                w.at = data.used();
            } else if (item.fileType == FileText) {
                SisSource text{{}, source.data};
                if (!source.path.isEmpty()) {
                    if (auto failure = checkRegular(source.path, name, item.line))
                        return failure;
                    QString message;
                    const auto bytes = readWholeFile(source.path, &message);
                    if (!bytes)
                        return SisFailure{message, item.line};
                    text.data = *bytes;
                }
                text.data = installerText(text.data);
                SourceInput in(text, name);
                if (auto failure = data.write(in, item.line, &w))
                    return failure;
            } else {
                SourceInput in(source, name);
                if (auto failure = data.write(in, item.line, &w))
                    return failure;
                if (item.fileType == FileComponent) {
                    if (auto failure = checkComponent(item, name, w.head, &f.installed))
                        return failure;
                } else if (item.fileType == FileStandard || item.fileType == FileRun) {
                    f.installed += w.full;
                }
            }
            f.data.append(w);
        }
        return std::nullopt;
    }

    static std::optional<SisFailure> checkComponent(const PkgItem& item, const QString& name,
                                                    const QByteArray& head, qint64* installed) {
        const LeReader r(head);
        const auto uid = r.u32At(0), uid3 = r.u32At(8), space = r.u32At(kMaxInstalledAt);
        if (head.size() < kHeaderLength || !uid || !uid3 || *uid3 != KInstallerUid || !space)
            return SisFailure{QStringLiteral("%1: not a SIS file").arg(name), item.line};
        if (*uid != item.details)
            return SisFailure{QStringLiteral("%1: its UID is 0x%2, not 0x%3 as the script says")
                                  .arg(name)
                                  .arg(*uid, 8, 16, QLatin1Char('0'))
                                  .arg(item.details, 8, 16, QLatin1Char('0')),
                              item.line};
        *installed += *space;
        return std::nullopt;
    }

    // Of an IF / ELSEIF / ELSE block only its largest branch is ever installed.
    qint64 maxInstalled() const {
        struct Block {
            qint64 branch = 0, largest = 0;
        };
        QList<Block> blocks{Block{}};
        for (qsizetype i = 0; i < m_pkg.items.size(); ++i) {
            const PkgItem& item = m_pkg.items[i];
            switch (item.record) {
            case RecordIf:
                blocks.append(Block{});
                break;
            case RecordElseIf:
            case RecordElse:
                blocks.last().largest = std::max(blocks.last().largest, blocks.last().branch);
                blocks.last().branch = 0;
                break;
            case RecordEndIf:
                if (blocks.size() > 1) {
                    const Block done = blocks.takeLast();
                    blocks.last().branch += std::max(done.largest, done.branch);
                }
                break;
            default:
                blocks.last().branch += m_items[i].file.installed;
            }
        }
        return blocks.first().branch;
    }

    void writeHead(QByteArray& out, qint64 installed) const {
        LeWriter w(out);
        QList<QString> destinations;
        for (const ItemLayout& item : m_items)
            destinations.append(item.file.storedDestination);
        w.bytes(uidHeader(m_pkg.uid, KSisEpocR6Uid, KInstallerUid));
        w.u16(0); // checksum, filled in last
        w.u16(m_nLang);
        w.u16(m_pkg.items.size());
        w.u16(m_pkg.requisites.size());
        w.u16(0); // installation language
        w.u16(0); // installation files
        w.u16(installationDrive(destinations));
        w.u16(0); // capabilities
        w.u32(kInstallerVersion);
        w.u16(kOptionUnicode | (m_pkg.noCompress ? kOptionNoCompress : 0) |
              (m_pkg.shutdownApps ? kOptionShutdownApps : 0));
        w.u16(m_pkg.type);
        w.u16(m_pkg.major);
        w.u16(m_pkg.minor);
        w.u32(m_pkg.build);
        w.u32(m_languagesAt);
        w.u32(m_filesAt);
        w.u32(m_requisitesAt);
        w.u32(0); // certificates
        w.u32(m_namesAt);
        w.u32(0); // signature
        w.u32(m_capabilitiesAt);
        w.u32(0); // installed space
        w.u32(std::uint32_t(installed));
        w.bytes(QByteArray(16, '\0'));

        for (const std::uint16_t code : reversed(m_pkg.languages))
            w.u16(code);
        for (const qsizetype i : m_order)
            writeRecord(w, m_pkg.items[i], m_items[i]);
        for (qsizetype r = 0; r < m_requisiteNames.size(); ++r) {
            const PkgRequisite& req = m_pkg.requisites[m_pkg.requisites.size() - 1 - r];
            w.u32(req.uid);
            w.u16(req.major);
            w.u16(req.minor);
            w.u32(req.variant);
            writePlaced(w, m_requisiteNames[r]);
        }
        writePlaced(w, m_componentNames);
        w.bytes(m_strings->bytes());
    }

    static void writePlaced(LeWriter& w, const QList<Placed>& texts) {
        for (const Placed& p : texts)
            w.u32(p.length);
        for (const Placed& p : texts)
            w.u32(p.at);
    }

    static void writeExpression(LeWriter& w, const PkgExpr& e, const QList<Placed>& strings,
                                qsizetype* nextString) {
        w.u32(e.type);
        switch (e.type) {
        case ExprString: {
            const Placed p = strings.value((*nextString)++);
            w.u32(p.length);
            w.u32(p.at);
            break;
        }
        case ExprAttribute:
        case ExprNumber:
            w.u32(e.value);
            w.u32(0);
            break;
        default:
            for (const PkgExpr& o : e.operands)
                writeExpression(w, o, strings, nextString);
        }
    }

    void writeRecord(LeWriter& w, const PkgItem& item, const ItemLayout& layout) const {
        w.u32(item.record);
        switch (item.record) {
        case RecordFile:
        case RecordLanguageFile: {
            const FileLayout& f = layout.file;
            w.u32(item.fileType);
            w.u32(item.details);
            w.u32(f.source.length);
            w.u32(f.source.at);
            w.u32(f.destination.length);
            w.u32(f.destination.at);
            for (const DataWriter::Written& d : f.data)
                w.u32(d.stored);
            for (const DataWriter::Written& d : f.data)
                w.u32(d.at);
            for (const DataWriter::Written& d : f.data)
                w.u32(d.full);
            w.u32(f.mime.length);
            w.u32(f.mime.at);
            break;
        }
        case RecordOptions:
            w.u32(layout.options.size());
            for (const QList<Placed>& texts : layout.options)
                writePlaced(w, texts);
            w.bytes(QByteArray(16, '\xFF'));
            break;
        case RecordIf:
        case RecordElseIf: {
            w.u32(expressionSize(item.condition));
            qsizetype next = 0;
            writeExpression(w, item.condition, layout.conditionStrings, &next);
            break;
        }
        default:
            break;
        }
    }

    const Package& m_pkg;
    const QList<QList<SisSource>>& m_sources;
    const qsizetype m_nLang;
    QList<qsizetype> m_order; // the items in the order the SIS stores them
    QList<ItemLayout> m_items;
    std::optional<Strings> m_strings;
    QList<QList<Placed>> m_requisiteNames; // stored order
    QList<Placed> m_componentNames;
    qint64 m_languagesAt = 0, m_filesAt = 0, m_requisitesAt = 0, m_capabilitiesAt = 0,
           m_namesAt = 0;
    QByteArray m_out;
};

} // namespace

std::optional<QByteArray> makeSis(const Package& package, const QList<QList<SisSource>>& sources,
                                  Error* error) {
    return SisBuilder(package, sources).build(error);
}

} // namespace sdk
