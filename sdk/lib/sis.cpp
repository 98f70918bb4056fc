/*
 * Lays out a package as one SIS image: a head of header, tables and strings, then the file data.
 * SisWriter::run computes each table's offset and places the strings, which fixes the head's
 * length, and writes that many zero bytes. DataWriter then streams the sources behind them and
 * notes where each landed, so that the real head can be built and written over the blank one.
 * Items, languages, options, requisites and capabilities are stored in reverse script order. The
 * passes that size, place and write them must walk them alike, because offsets from one pass are
 * relied on in the next.
 */
#include "sis.h"

#include "lereader.h"
#include "readfile.h"
#include "uidcrc.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <zlib.h>

namespace sdk {

namespace {

using common::Failure;
using common::Problem;

constexpr std::uint32_t kInstallerVersion = 200;
constexpr std::uint16_t kOptionUnicode = 0x0001;
constexpr std::uint16_t kOptionNoCompress = 0x0008;
constexpr std::uint16_t kOptionShutdownApps = 0x0010;
// Has to match the position of the maximum installed space in writeHead: 16 bytes of UIDs, 16 of
// counts and drive, 16 from version to build, then eight 32-bit words end at 80.
constexpr qint64 kMaxInstalledAt = 80; // in the header of an embedded SIS
constexpr qint64 kChecksumAt = 16;
constexpr qint64 kReadChunk = 1024 * 1024;
constexpr qint64 kOutputChunk = 256 * 1024;
// Offsets, lengths and the installed space are written as 32-bit words, so nothing larger can be
// stated.
constexpr qint64 kMaxSis = 0xFFFFFFFF;
// The header holds its record counts in 16 bits.
constexpr qint64 kMaxRecords = 0xFFFF;

// Writes the low byte of each code unit first, with no byte order mark and no terminator: "ab"
// becomes 61 00 62 00. A character outside the BMP goes out as its two surrogates.
QByteArray utf16(QStringView s) {
    QByteArray out;
    out.reserve(2 * s.size());
    LeWriter w(out);
    for (const QChar c : s)
        w.u16(c.unicode());
    return out;
}

// Takes the list by value, so the package's own list keeps the script's order.
template <typename T> QList<T> reversed(QList<T> list) {
    std::reverse(list.begin(), list.end());
    return list;
}

bool isFileRecord(const PkgItem& item) {
    return item.record == RecordFile || item.record == RecordLanguageFile;
}

// Whatever stands before the colon is accepted, so "!:\x" names a drive as much as "c:\x" does,
// while "c:" alone is too short.
bool namesDrive(QStringView destination) {
    return destination.size() >= 3 && destination[1] == u':' && destination[2] == u'\\';
}

Failure atLine(Failure f, int line) {
    f.line = line;
    return f;
}

// CRC-16/XMODEM is linear and starts from 0, so the checksum of A followed by B follows from
// the checksums of both and B's length: crc(A B) = crc(A) * x^(8 |B|) + crc(B), modulo the
// polynomial. The head, written last, is thus checked without reading the data again.
std::uint16_t multiplyModPolynomial(std::uint32_t a, std::uint32_t b) {
    // Horner's scheme over the bits of b, highest first: shift r, reduce it when bit 16 appears,
    // then add a if the bit is set. With a = 0x8000 and b = 2, r is 0x8000 after bit 1, and the
    // last shift gives 0x10000, reduced to 0x1021. Both factors must fit in 16 bits.
    std::uint32_t r = 0;
    for (int bit = 15; bit >= 0; --bit) {
        r <<= 1;
        if (r & 0x10000)
            r ^= 0x11021;
        if ((b >> bit) & 1)
            r ^= a;
    }
    return std::uint16_t(r);
}

std::uint16_t crc16Concatenated(std::uint16_t first, std::uint16_t second,
                                std::uint64_t secondLength) {
    // Square and multiply: `square` runs through x^8, x^16, x^32 and so on, and the set bits of
    // the length choose which to take. A length of 5 (binary 101) takes x^8 and x^32, giving x^40.
    // A length of 0 leaves the power at 1 and the first checksum unchanged.
    std::uint32_t power = 1, square = 0x100; // x^0, x^8
    for (std::uint64_t n = secondLength; n; n >>= 1) {
        if (n & 1)
            power = multiplyModPolynomial(power, square);
        square = multiplyModPolynomial(square, square);
    }
    return std::uint16_t(multiplyModPolynomial(first, power) ^ second);
}

// The number of bytes writeExpression will produce, so the two must change together. A node over
// two leaves takes 4 + 12 + 12 = 28.
qint64 expressionSize(const PkgExpr& e) {
    if (e.operands.empty())
        return 12; // string, attribute, number: type and two words
    qint64 size = 4;
    for (const PkgExpr& o : e.operands)
        size += expressionSize(o);
    return size;
}

// Collects the strings depth first, left to right, the order in which writeExpression takes them
// back. The views point into the expression, which must outlive the list.
void expressionStrings(const PkgExpr& e, QList<QStringView>* out) {
    if (e.type == ExprString)
        out->append(e.text);
    for (const PkgExpr& o : e.operands)
        expressionStrings(o, out);
}

// A string's absolute position in the SIS and its length in bytes, not characters: a three-letter
// UTF-16 text has length 6.
struct Placed {
    qint64 at = 0;
    qint64 length = 0;
};

// The string block, laid out in the order the records are stored.
class Strings {
public:
    explicit Strings(qint64 at) : m_at(at) {}
    Placed add(QStringView s) { return place(utf16(s)); }
    // A file's MIME type, which the installer reads as 8-bit text.
    Placed addLatin1(QStringView s) { return place(s.toLatin1()); }
    // A zero-length string still gets a valid position, the current end, and takes up no bytes.
    Placed empty() const { return {end(), 0}; }
    qint64 end() const { return m_at + m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    Placed place(const QByteArray& bytes) {
        // The position is taken before the bytes are appended. In a block starting at 500, a
        // 6-byte string gets 500 and the next one 506.
        const Placed p{end(), bytes.size()};
        m_bytes += bytes;
        return p;
    }

    qint64 m_at;
    QByteArray m_bytes;
};

// One source's bytes, a piece at a time: from its file, which must keep the size it had when it
// was opened, or from memory.
class SourceInput {
public:
    explicit SourceInput(const SisSource& source) : m_source(source) {}

    // Must succeed before next() is called, as it sets the size that next() counts down from.
    Failure open() {
        if (m_source.path.isEmpty()) {
            m_size = m_source.data.size();
            return {};
        }
        if (Failure f = common::openFile(m_file, m_source.path, kMaxPackedFileBytes))
            return f;
        m_size = m_file.size();
        m_buffer.resize(std::min(m_size, kReadChunk));
        return {};
    }

    // The next piece, empty at the end.
    common::Result<QByteArrayView> next() {
        // A short read is no problem: m_done advances by what was actually read, and the following
        // call asks for the rest.
        const qint64 want = std::min(m_size - m_done, kReadChunk);
        if (m_source.path.isEmpty()) {
            const QByteArrayView piece = QByteArrayView(m_source.data).sliced(m_done, want);
            m_done += want;
            return piece;
        }
        if (want == 0) {
            char extra;
            if (m_file.read(&extra, 1) > 0) // grown since it was opened
                return Failure(Problem::Changed).of(m_source.path);
            return QByteArrayView();
        }
        // Cleared so that a stale value is not reported as the reason; if the read sets none, EIO
        // stands in.
        errno = 0;
        const qint64 got = m_file.read(m_buffer.data(), want);
        if (got < 0)
            return common::systemFailure(Problem::CannotRead, m_source.path, errno ? errno : EIO);
        if (got == 0) // shorter than when it was opened
            return Failure(Problem::Changed).of(m_source.path);
        m_done += got;
        // This view is into the buffer that the next call overwrites, so the caller has to finish
        // with each piece before asking for another.
        return QByteArrayView(m_buffer).first(got);
    }

private:
    const SisSource& m_source;
    QFile m_file;
    QByteArray m_buffer;
    qint64 m_size = 0, m_done = 0;
};

// The file data behind the head: each source compressed (or not) straight into the output, its
// checksum kept as it is written.
class DataWriter {
public:
    DataWriter(SisOutput& out, qint64 start, bool compress)
        : m_out(out), m_start(start), m_position(start), m_compress(compress) {}
    // The zlib state is allocated by the first compressed source and shared by the later ones, so
    // it is released here, once, on success and on failure alike.
    ~DataWriter() {
        if (m_zlibReady)
            deflateEnd(&m_z);
    }
    // A copy would share zlib's internal state, and both destructors would end it.
    DataWriter(const DataWriter&) = delete;
    DataWriter& operator=(const DataWriter&) = delete;

    qint64 position() const { return m_position; }
    qint64 length() const { return m_position - m_start; }
    std::uint16_t crc() const { return m_crc; }
    // Whether a failure came from the output rather than from a source.
    bool outputFailed() const { return m_outputFailed; }

    // `at` and `stored` describe the bytes in the SIS, `full` the source before compression.
    // Without compression `stored` equals `full`.
    struct Written {
        qint64 at = 0, stored = 0, full = 0;
        QByteArray head; // the first bytes, for an embedded SIS's header
    };

    Failure write(SourceInput& in, Written* w) {
        w->at = m_position;
        if (Failure f = in.open())
            return f;
        if (m_compress) {
            // Each source becomes a zlib stream of its own, which can be unpacked from its own
            // offset. Resetting reuses the memory that the first deflateInit allocated.
            const int result =
                m_zlibReady ? deflateReset(&m_z) : deflateInit(&m_z, Z_DEFAULT_COMPRESSION);
            if (result != Z_OK)
                return Failure(Problem::CannotCompress).quoting(result);
            m_zlibReady = true;
            m_buffer.resize(kOutputChunk);
            m_used = 0;
        }
        for (;;) {
            auto piece = in.next();
            if (!piece)
                return piece.failure();
            // Gathered before compression and over as many pieces as it takes, since a read may
            // return fewer bytes than the header needs.
            if (w->head.size() < kSisHeaderBytes)
                w->head +=
                    piece->first(std::min<qint64>(piece->size(), kSisHeaderBytes - w->head.size()));
            w->full += piece->size();
            // The empty piece marks the end of the source. It must still reach deflatePiece, since
            // that call finishes the stream; hence even an empty source has some stored bytes when
            // compressed.
            const bool last = piece->isEmpty();
            if (Failure f = m_compress ? deflatePiece(*piece, last) : put(*piece))
                return f;
            if (last)
                break;
        }
        // The end of the stream rarely fills the buffer exactly, so the remainder is written here,
        // before `stored` is worked out from the position.
        if (m_compress && m_used > 0) {
            if (Failure f = put(QByteArrayView(m_buffer).first(m_used)))
                return f;
        }
        w->stored = m_position - w->at;
        return {};
    }

private:
    Failure put(QByteArrayView bytes) {
        // Checked before writing, so the position stays within what a 32-bit offset can express.
        if (m_position + bytes.size() > kMaxSis)
            return Failure(Problem::SisTooLarge);
        // Only this failure sets the flag. Exceeding the size limit above does not, so writeData
        // can still tie that to the script line whose file went over.
        if (Failure f = m_out.write(bytes)) {
            m_outputFailed = true;
            return f;
        }
        // Covers the bytes as stored, over all sources in turn and starting from 0, which is what
        // crc16Concatenated needs to join it to the head's checksum.
        m_crc = crc16(bytes, m_crc);
        m_position += bytes.size();
        return {};
    }

    Failure deflatePiece(QByteArrayView piece, bool last) {
        // zlib declares its input pointer non-const but does not write through it.
        m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        m_z.avail_in = uInt(piece.size());
        for (;;) {
            // Until the last piece, the work is done once the input is consumed. Output that zlib
            // still holds back comes out in a later call.
            if (!last && m_z.avail_in == 0)
                return {};
            m_z.next_out = reinterpret_cast<Bytef*>(m_buffer.data() + m_used);
            m_z.avail_out = uInt(m_buffer.size() - m_used);
            // When finishing, Z_OK means that output is still pending, so the loop empties the
            // full buffer and calls again until Z_STREAM_END.
            const int result = deflate(&m_z, last ? Z_FINISH : Z_NO_FLUSH);
            m_used = m_buffer.size() - m_z.avail_out;
            if (result == Z_STREAM_END)
                return {};
            if (result != Z_OK && !(result == Z_BUF_ERROR && m_used == m_buffer.size()))
                return Failure(Problem::CannotCompress).quoting(result);
            if (m_used == m_buffer.size()) {
                if (Failure f = put(m_buffer))
                    return f;
                m_used = 0;
            }
        }
    }

    SisOutput& m_out;
    const qint64 m_start;
    qint64 m_position;
    const bool m_compress;
    std::uint16_t m_crc = 0;
    z_stream m_z{};
    bool m_zlibReady = false;
    bool m_outputFailed = false;
    QByteArray m_buffer; // compressed bytes not yet written
    qint64 m_used = 0;
};

// The text of an FT file as the installer shows it: UTF-16LE, unless it is UTF-16 already.
QByteArray installerText(const QByteArray& bytes) {
    if (hasUtf16Mark(bytes))
        return bytes;
    return utf16(decodePkgText(bytes));
}

// Works through one package in a single run(). It keeps references to the package, the sources and
// the output, so all three must outlive it.
class SisWriter {
public:
    SisWriter(const Package& pkg, const QList<QList<SisSource>>& sources, SisOutput& out)
        : m_pkg(pkg), m_sources(sources), m_out(out), m_nLang(pkg.languages.size()) {
        // Items 0, 1, 2 are stored as 2, 1, 0. The loops that size, place, fill and write the
        // records all go through this list.
        for (qsizetype i = pkg.items.size() - 1; i >= 0; --i)
            m_order.append(i);
    }

    Failure run() {
        for (const qsizetype count :
             {m_pkg.items.size(), m_pkg.requisites.size(), m_nLang, m_pkg.capabilities.size()}) {
            if (count > kMaxRecords)
                return Failure(Problem::SisTooManyRecords).quoting(count, kMaxRecords);
        }
        // Each table starts where the one before it ends. With two languages, one plain file, one
        // requisite and one capability: languages at 100, files at 104, requisites at 152 (a
        // 48-byte record), capabilities at 180 (12 + 16), names at 188 (8) and strings at 204
        // (16).
        qint64 pos = kSisHeaderBytes;
        m_languagesAt = pos;
        pos += 2 * m_nLang;
        m_filesAt = pos;
        for (const qsizetype i : m_order)
            pos += recordSize(m_pkg.items[i]);
        m_requisitesAt = pos;
        pos += m_pkg.requisites.size() * (12 + 8 * m_nLang);
        m_capabilitiesAt = pos;
        pos += 8 * m_pkg.capabilities.size();
        m_namesAt = pos;
        pos += 8 * m_nLang;
        placeStrings(pos);
        const qint64 headLength = m_strings->end();
        if (headLength > kMaxSis)
            return Failure(Problem::SisTooLarge);

        // The head waits for the data's places and lengths; it is written over its place last.
        if (Failure f = m_out.write(QByteArray(headLength, '\0')))
            return f;
        DataWriter data(m_out, headLength, !m_pkg.noCompress);
        for (const qsizetype i : m_order) {
            if (Failure f = writeData(i, data))
                return f;
        }
        // Can be known only now, because the sizes come from the sources as they were read.
        const qint64 installed = maxInstalled();
        if (installed > kMaxSis)
            return Failure(Problem::SisInstallsTooMuch);

        QByteArray head;
        head.reserve(headLength);
        writeHead(head, installed);
        // The file data already starts at headLength, so a head of another size would overwrite
        // data or leave a gap, and its string offsets would be off.
        Q_ASSERT(head.size() == headLength);
        // The two checksum bytes are left out of their own checksum: it runs over bytes 0 to 15,
        // then from 18 to the end of the head, and is then joined with that of the data.
        const std::uint16_t headCrc = crc16(QByteArrayView(head).sliced(kChecksumAt + 2),
                                            crc16(QByteArrayView(head).first(kChecksumAt)));
        LeWriter(head).patch16(kChecksumAt,
                               crc16Concatenated(headCrc, data.crc(), quint64(data.length())));
        if (Failure f = m_out.seek(0))
            return f;
        return m_out.write(head);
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

    // Has to agree byte for byte with writeRecord. A file record has nine words (36 bytes) plus
    // three words per language, so 72 bytes for three languages. Two options in two languages give
    // 8 + 32 + 16 = 56. The sizes assume one text or source per language, so the package's lists
    // must have that many.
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

    // The strings of the records in their stored order, each record's together; then the
    // requisites' names and last the component names.
    void placeStrings(qint64 at) {
        // The block can be created only here, since its start depends on the sizes of all the
        // tables before it.
        m_strings.emplace(at);
        Strings& s = *m_strings;
        m_items.resize(m_pkg.items.size());
        for (const qsizetype i : m_order) {
            const PkgItem& item = m_pkg.items[i];
            ItemLayout& layout = m_items[i];
            if (isFileRecord(item)) {
                FileLayout& f = layout.file;
                // A language-dependent file is named after the source of the script's last
                // language; an FN file has none.
                f.source = item.fileType == FileNull || item.sources.isEmpty()
                               ? s.empty()
                               : s.add(item.sources.last());
                f.storedDestination = storedDestination(item);
                f.destination = s.add(f.storedDestination);
                f.mime = item.mimeType.isEmpty() ? s.empty() : s.addLatin1(item.mimeType);
            }
            // Languages are stored in reverse, so the texts inside each option are reversed as
            // well as the options, which keeps each text lined up with its language code.
            for (const QStringList& option : reversed(item.options)) {
                QList<Placed> texts;
                for (const QString& text : reversed(option))
                    texts.append(s.add(text));
                layout.options.append(texts);
            }
            QList<QStringView> texts;
            expressionStrings(item.condition, &texts);
            for (const QStringView text : texts)
                layout.conditionStrings.append(s.add(text));
        }
        for (const PkgRequisite& r : reversed(m_pkg.requisites)) {
            QList<Placed> names;
            for (const QString& name : reversed(r.names))
                names.append(s.add(name));
            m_requisiteNames.append(names);
        }
        for (const QString& name : reversed(m_pkg.names))
            m_componentNames.append(s.add(name));
    }

    Failure writeData(qsizetype i, DataWriter& data) {
        const PkgItem& item = m_pkg.items[i];
        if (!isFileRecord(item))
            return {};
        FileLayout& f = m_items[i].file;
        // value() gives an empty list when `sources` is shorter than the items, so the count check
        // below reports a missing entry instead of reading out of range.
        const QList<SisSource>& sources = m_sources.value(i);
        if (sources.size() != item.sources.size())
            return atLine(Failure(Problem::Missing), item.line);
        // Backwards, so that f.data lines up with the reversed language codes in the header.
        for (qsizetype k = sources.size() - 1; k >= 0; --k) {
            const SisSource& source = sources[k];
            DataWriter::Written w;
            if (item.fileType == FileNull) {
                // Nothing is stored: the lengths stay 0 and the offset is simply where the next
                // data will go.
                w.at = data.position();
            } else if (item.fileType == FileText) {
                // Text is converted as a whole and then streamed from memory, which the empty path
                // selects. The full length recorded is therefore that of the converted text, not
                // of the file on disk.
                SisSource text{{}, source.data};
                if (!source.path.isEmpty()) {
                    auto bytes = common::readFile(source.path);
                    if (!bytes)
                        return atLine(bytes.failure(), item.line);
                    text.data = std::move(*bytes);
                }
                text.data = installerText(text.data);
                SourceInput in(text);
                if (Failure failure = data.write(in, &w))
                    return data.outputFailed() ? failure : atLine(failure, item.line);
            } else {
                SourceInput in(source);
                // A failure of the output has nothing to do with this line of the script, so only
                // other failures are given its number.
                if (Failure failure = data.write(in, &w))
                    return data.outputFailed() ? failure : atLine(failure, item.line);
                if (item.fileType == FileComponent) {
                    // The embedded file is checked after it has been written, on the bytes
                    // captured on the way, which saves opening it twice. Its contribution is the
                    // space its own header states, not its file size.
                    auto space = embeddedSisSpace(w.head, item.details);
                    if (!space)
                        return atLine(Failure(space.failure()).of(source.path), item.line);
                    f.installed += *space;
                } else if (item.fileType == FileStandard || item.fileType == FileRun) {
                    f.installed += w.full;
                }
            }
            f.data.append(w);
        }
        return {};
    }

    // Of an IF / ELSEIF / ELSE block only its largest branch is ever installed.
    qint64 maxInstalled() const {
        // Blocks form a stack whose bottom entry is the top level, so the items are read in script
        // order, not stored order. A file of 10, then IF 30, ELSEIF 50, ELSE 20, ENDIF, then a
        // file of 5 gives 10 + 50 + 5 = 65.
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
                // An ENDIF with no open block is ignored, so the bottom entry remains for
                // blocks.first().
                if (blocks.size() > 1) {
                    const Block done = blocks.takeLast();
                    // `largest` covers only the branches already closed by ELSEIF or ELSE, so the
                    // final one is compared here.
                    blocks.last().branch += std::max(done.largest, done.branch);
                }
                break;
            default:
                blocks.last().branch += m_items[i].file.installed;
            }
        }
        return blocks.first().branch;
    }

    // The first character of every destination when they all agree, "!" when they differ, 0
    // when no file names one.
    std::uint16_t installationDrive() const {
        std::uint16_t drive = 0;
        for (const ItemLayout& item : m_items) {
            const QString& d = item.file.storedDestination;
            if (d.isEmpty())
                continue;
            // Compares the character exactly as written: "c:\a" and "e:\b" give "!", and so would
            // "c" and "C".
            const std::uint16_t c = d[0].unicode();
            if (drive && drive != c)
                return u'!';
            drive = c;
        }
        return drive;
    }

    // The order and widths of these writes are the format itself: each field's place follows from
    // those before it, and the tables must follow in the order in which run() assigned their
    // offsets.
    void writeHead(QByteArray& out, qint64 installed) const {
        LeWriter w(out);
        w.bytes(uidHeader(m_pkg.uid, KSisEpocR6Uid, KInstallerUid));
        w.u16(0); // checksum, filled in last
        w.u16(m_nLang);
        w.u16(m_pkg.items.size());
        w.u16(m_pkg.requisites.size());
        w.u16(0); // installation language
        w.u16(0); // installation files
        w.u16(installationDrive());
        w.u16(m_pkg.capabilities.size());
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
            // The names were gathered in stored order while the package keeps script order: of
            // three requisites, r = 0 stands for index 2.
            const PkgRequisite& req = m_pkg.requisites[m_pkg.requisites.size() - 1 - r];
            w.u32(req.uid);
            w.u16(req.major);
            w.u16(req.minor);
            w.u32(req.variant);
            writePlaced(w, m_requisiteNames[r]);
        }
        for (const PkgCapability& c : reversed(m_pkg.capabilities)) {
            w.u32(c.key);
            w.u32(c.value);
        }
        writePlaced(w, m_componentNames);
        w.bytes(m_strings->bytes());
    }

    // All lengths come first, then all positions. Texts of 6 and 8 bytes at 500 and 506 are
    // written as 6, 8, 500, 506.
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
            // The counter is shared by the whole recursion, so the strings are used up in the
            // order expressionStrings found them.
            const Placed p = strings.value((*nextString)++);
            w.u32(p.length);
            w.u32(p.at);
            break;
        }
        case ExprAttribute:
        case ExprNumber:
            w.u32(e.value);
            // Fills the second word, so that each leaf has the 12 bytes expressionSize counts.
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
            // Grouped by field, not by language: all stored lengths, then all positions, then all
            // full lengths.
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
            // The expression's size in bytes goes before it, and is the second word of the 8 that
            // recordSize adds.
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
    SisOutput& m_out;
    const qsizetype m_nLang;
    QList<qsizetype> m_order; // the items in the order the SIS stores them
    QList<ItemLayout> m_items;
    std::optional<Strings> m_strings;
    QList<QList<Placed>> m_requisiteNames; // stored order
    QList<Placed> m_componentNames;
    qint64 m_languagesAt = 0, m_filesAt = 0, m_requisitesAt = 0, m_capabilitiesAt = 0,
           m_namesAt = 0;
};

} // namespace

common::Result<std::uint32_t> embeddedSisSpace(QByteArrayView head, std::uint32_t uid) {
    const LeReader r(head);
    // The three fields are tested before they are used. A head shorter than a full header is
    // refused even when all three can be read.
    const auto first = r.u32At(0), installer = r.u32At(8), space = r.u32At(kMaxInstalledAt);
    if (head.size() < kSisHeaderBytes || !first || !installer || *installer != KInstallerUid ||
        !space)
        return Failure(Problem::SisNotSis);
    if (*first != uid)
        return Failure(Problem::SisOtherUid).quoting(*first, uid);
    return *space;
}

// An empty result also keeps the record out of installationDrive. For a plain file "system\a"
// becomes "c:\system\a", while "!:\system\a" stays as it is; a language-dependent file keeps the
// script's text even without a drive.
QString storedDestination(const PkgItem& item) {
    if (item.fileType == FileComponent)
        return {};
    if (item.record == RecordLanguageFile)
        return item.destination;
    if (item.fileType == FileText && item.textOption)
        return {}; // only shown, with a choice of how to go on
    return destinationGetsDriveC(item) ? QStringLiteral("c:\\") + item.destination
                                       : item.destination;
}

// Repeats the exceptions of storedDestination because it is also called on its own; a new case
// there has to be added here too.
bool destinationGetsDriveC(const PkgItem& item) {
    return item.record == RecordFile && item.fileType != FileComponent &&
           !(item.fileType == FileText && item.textOption) && !namesDrive(item.destination);
}

common::Failure writeSis(const Package& package, const QList<QList<SisSource>>& sources,
                         SisOutput& out) {
    return SisWriter(package, sources, out).run();
}

} // namespace sdk
