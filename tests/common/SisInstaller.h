/*
 * Parses a whole SIS file held in memory into a SisPackage, or stops at the first problem with a
 * reason in `error`. SisInstaller::read() checks the header, UIDs and checksums before it follows
 * pointers to the tables. The language count comes from the header and sets the size of the
 * per-language tables, so the records after them can only be found with it. A 64-bit cursor walks
 * the file list and is moved on by each kind of record, while names and file data are fetched
 * through pointers elsewhere in the file. The small readers at the end return nothing for a range
 * outside the file, and their callers turn that into a failure.
 */
#pragma once
// Reads a SIS file the way the phone's installer does before it installs anything: it checks
// the UIDs and both checksums, then takes the languages, the requisites, the capabilities, the
// component names and each record of the file list: files with their inflated data (one per
// language for a language-dependent file), embedded SIS files, options and the IF / ELSEIF /
// ELSE / ENDIF records with their expressions. Every read is checked against the file.

#include "MBUtils.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <optional>

// A node of an IF or ELSEIF expression: its type, the attribute code or number, the string.
struct SisExpr {
    // The type decides which other fields count: 0 to 7 and 10 have two operands, 8, 9 and 11 have
    // one, 12 has text, and 13 and 14 have a value.
    std::uint32_t type = 0;
    std::uint32_t value = 0;
    QString text;
    QList<SisExpr> operands;
};

// One record of the file list, in the order the SIS stores it.
struct SisFile {
    std::uint32_t recordType = 0; // 0 file, 1 file per language, 2 options, 3 IF, 4 ELSEIF,
                                  // 5 ELSE, 6 ENDIF
    std::uint32_t fileType = 0;
    // Kept as stored, like the file type; nothing here interprets either.
    std::uint32_t details = 0;
    QString source;
    QString destination;
    QString mimeType;
    QByteArray data;               // inflated; of the first language stored for type 1
    QList<QByteArray> perLanguage; // every source's inflated data, in stored order
    QList<QStringList> options;    // type 2: per option one text per language
    QByteArray selection;          // type 2: the 16 bytes of selection bits
    SisExpr condition;             // types 3 and 4
};

struct SisCapability {
    std::uint32_t key = 0, value = 0;
};

// Stored as 12 bytes, of which only the leading UID is kept, followed by a table with one name per
// language.
struct SisRequisite {
    std::uint32_t uid = 0;
    QStringList names;
};

// Lists keep the stored order, so entry k of a per-language list belongs to languages[k].
struct SisPackage {
    std::uint32_t uid1 = 0, uid2 = 0, uid3 = 0;
    std::uint16_t type = 0;
    std::uint16_t options = 0;
    std::uint16_t installDrive = 0;
    std::uint16_t major = 0, minor = 0;
    std::uint32_t variant = 0;
    std::uint32_t maxInstalled = 0;
    QList<std::uint16_t> languages;
    QList<SisFile> files;
    QList<SisRequisite> requisites;
    QList<SisCapability> capabilities;
    QStringList componentNames;
};

// Meant for one read() per object: `error` is not cleared at the start of a read.
class SisInstaller {
public:
    explicit SisInstaller(QByteArray file) : bytes_(std::move(file)) {}

    // The package, or nothing with `error` saying why the installer would refuse it.
    std::optional<SisPackage> read() {
        // Filled step by step and returned only at the very end; after a failure the partly filled
        // package is dropped.
        SisPackage p;
        const auto uid1 = u32(0), uid2 = u32(4), uid3 = u32(8), uid4 = u32(12);
        const auto crc = u16(16), languages = u16(18), files = u16(20), requisites = u16(22);
        const auto capabilities = u16(30), options = u16(36), type = u16(38);
        const auto languagesAt = u32(48), filesAt = u32(52), requisitesAt = u32(56),
                   componentAt = u32(64), capabilitiesAt = u32(72);
        // The read at 96 succeeds only if the file has at least 100 bytes. All header fields lie
        // below that, so this one test is what allows every header value to be dereferenced from
        // here on.
        if (!uid1 || !crc || !componentAt || !u32(96))
            return fail("the header is cut short");
        p.uid1 = *uid1, p.uid2 = *uid2, p.uid3 = *uid3, p.type = *type, p.options = *options;
        p.installDrive = *u16(28), p.major = *u16(40), p.minor = *u16(42);
        p.variant = *u32(44), p.maxInstalled = *u32(80);
        // Only the second and third UIDs must have fixed values. The first is stored as it is,
        // though the UID checksum covers it too.
        if (p.uid2 != 0x10003A12 || p.uid3 != 0x10000419)
            return fail("not a SIS file for Symbian 6");
        std::uint8_t head[12];
        for (int i = 0; i < 12; ++i)
            head[i] = std::uint8_t(bytes_[i]);
        // The 12 UID bytes are split by position, bytes 0, 2, 4 and so on into one half and 1, 3,
        // 5 and so on into the other. Each half has its own CRC: the odd one forms the upper 16
        // bits of the fourth word, the even one the lower.
        std::uint8_t even[6], odd[6];
        for (int i = 0; i < 6; ++i)
            even[i] = head[2 * i], odd[i] = head[2 * i + 1];
        if (*uid4 != (std::uint32_t(UidCrc16(odd, 6)) << 16 | UidCrc16(even, 6)))
            return fail("the UID checksum is wrong");
        // The checksum cannot cover itself, so its two bytes at 16 are cut out of a copy first: a
        // file of 100 bytes is summed over 98. bytes_ stays whole, as all offsets refer to the
        // full file.
        QByteArray withoutCrc = bytes_;
        withoutCrc.remove(16, 2);
        if (*crc != UidCrc16(reinterpret_cast<const std::uint8_t*>(withoutCrc.constData()),
                             withoutCrc.size()))
            return fail("the file checksum is wrong");
        if (!(*options & 0x0001))
            return fail("the strings are not UTF-16");
        // The flag is inverted: a set bit 0x0008 means the data is stored without compression.
        const bool compressed = !(*options & 0x0008);

        for (int i = 0; i < *languages; ++i) {
            const auto code = u16(*languagesAt + 2 * i);
            if (!code)
                return fail("a language record lies outside the file");
            p.languages << *code;
        }
        const int n = *languages;
        // The cursor has 64 bits so that adding record sizes to a 32-bit offset from the file
        // cannot wrap round to a low, seemingly valid position.
        std::uint64_t at = *filesAt;
        for (int i = 0; i < *files; ++i) {
            SisFile f;
            const auto recordType = u32(at);
            if (!recordType)
                return fail("a record of the file list lies outside the file");
            f.recordType = *recordType;
            at += 4;
            if (f.recordType == 0 || f.recordType == 1) {
                // readFile() moves the cursor past the record and has already set `error` when it
                // returns false.
                if (!readFile(&f, &at, f.recordType == 1 ? n : 1, compressed))
                    return std::nullopt;
            } else if (f.recordType == 2) {
                const auto count = u32(at);
                // 128 is the number of bits in the 16 selection bytes that follow the options, one
                // per option.
                if (!count || *count > 128)
                    return fail("an options record is damaged");
                at += 4;
                for (std::uint32_t k = 0; k < *count; ++k) {
                    auto texts = perLanguageTexts(at, n);
                    if (!texts)
                        return fail("an option's text lies outside the file");
                    f.options << *texts;
                    // A table of n lengths and n pointers, 4 bytes each: with 3 languages an
                    // option takes 24 bytes.
                    at += 8 * std::uint64_t(n);
                }
                // mid() would quietly give fewer bytes at the end of the file, so the range is
                // tested first.
                if (!contains(at, 16))
                    return fail("an options record is cut short");
                f.selection = bytes_.mid(qsizetype(at), 16);
                at += 16;
            } else if (f.recordType == 3 || f.recordType == 4) {
                const auto size = u32(at);
                if (!size || !contains(at + 4, *size))
                    return fail("a condition lies outside the file");
                std::uint64_t node = at + 4;
                // The expression must fill its stated size exactly. A comparison of two numbers
                // takes 4 + 12 + 12 = 28 bytes; with any other size the next record would be
                // looked for in the wrong place.
                if (!readExpr(&f.condition, &node, at + 4 + *size, 0) || node != at + 4 + *size)
                    return fail("a condition's expression is damaged");
                // ELSE and ENDIF have no body, so for them the cursor stays just behind the record
                // type.
                at = node;
            } else if (f.recordType != 5 && f.recordType != 6) {
                return fail("a record of the file list has an unknown type");
            }
            p.files << f;
        }
        at = *requisitesAt;
        for (int i = 0; i < *requisites; ++i) {
            SisRequisite r;
            const auto uid = u32(at);
            if (!uid)
                return fail("a requisite lies outside the file");
            r.uid = *uid;
            auto names = perLanguageTexts(at + 12, n);
            if (!names)
                return fail("a requisite name lies outside the file");
            r.names = *names;
            p.requisites << r;
            // The 12 leading bytes plus the name table: with 2 languages the next requisite starts
            // 28 bytes on.
            at += 12 + 8 * n;
        }
        for (int i = 0; i < *capabilities; ++i) {
            const auto key = u32(*capabilitiesAt + 8 * i), value = u32(*capabilitiesAt + 8 * i + 4);
            if (!key || !value)
                return fail("a capability lies outside the file");
            p.capabilities << SisCapability{*key, *value};
        }
        auto names = perLanguageTexts(*componentAt, n);
        if (!names)
            return fail("a component name lies outside the file");
        p.componentNames = *names;
        return p;
    }

    QString error;

private:
    // A file record after its record type: file type, details, names, then per source the
    // stored length, the data pointer and the uncompressed length, then the MIME type.
    bool readFile(SisFile* f, std::uint64_t* at, int sources, bool compressed) {
        // These reads are not tested one by one. The fields lie in a row and the MIME pointer is
        // the last of them, so once that is inside the file all earlier ones are too, including
        // the three arrays.
        const auto fileType = u32(*at), details = u32(*at + 4);
        const auto sourceLength = u32(*at + 8), sourceAt = u32(*at + 12);
        const auto destinationLength = u32(*at + 16), destinationAt = u32(*at + 20);
        // The three arrays come one after another, not as one group per source. With 2 sources
        // they start at 24, 32 and 40, the MIME fields at 48, and the record ends at 56.
        const std::uint64_t lengths = *at + 24, pointers = lengths + 4 * std::uint64_t(sources),
                            fulls = pointers + 4 * std::uint64_t(sources),
                            mime = fulls + 4 * std::uint64_t(sources);
        const auto mimeLength = u32(mime), mimeAt = u32(mime + 4);
        if (!fileType || !mimeAt)
            return failed("a file record is cut short");
        f->fileType = *fileType;
        f->details = *details;
        auto source = text(*sourceAt, *sourceLength);
        auto destination = text(*destinationAt, *destinationLength);
        auto mimeType = latin1(*mimeAt, *mimeLength); // the one 8-bit text of a SIS
        if (!source || !destination || !mimeType)
            return failed("a file name lies outside the file");
        f->source = *source, f->destination = *destination, f->mimeType = *mimeType;
        for (int k = 0; k < sources; ++k) {
            const auto stored = u32(lengths + 4 * k), dataAt = u32(pointers + 4 * k),
                       full = u32(fulls + 4 * k);
            if (!contains(*dataAt, *stored))
                return failed("file data lies outside the file");
            const QByteArray packed = bytes_.mid(qsizetype(*dataAt), qsizetype(*stored));
            QByteArray data = packed;
            // Empty data has no zlib stream to inflate, so it takes the other branch, where the
            // stated length must then be 0.
            if (compressed && *stored > 0) {
                // The length is the file's own claim and is about to be allocated, so it is
                // limited first.
                if (*full > 0x40000000)
                    return failed("file data claims more than 1 GB");
                data = QByteArray(qsizetype(*full), '\0');
                uLongf outLength = *full;
                // outLength goes in as the room available and comes out as the bytes written. Data
                // that is too long makes uncompress() fail; data that is too short is caught by
                // the comparison after it.
                if (uncompress(reinterpret_cast<Bytef*>(data.data()), &outLength,
                               reinterpret_cast<const Bytef*>(packed.constData()),
                               uLong(packed.size())) != Z_OK ||
                    outLength != *full)
                    return failed("file data does not inflate to its stated length");
            } else if (data.size() != qsizetype(*full)) {
                return failed("stored file data differs from its stated length");
            }
            f->perLanguage << data;
        }
        // value(0) gives an empty array when there are no sources, as with a per-language file in
        // a package without languages.
        f->data = f->perLanguage.value(0);
        *at = mime + 8;
        return true;
    }

    // n lengths, then n pointers, of one text per language.
    std::optional<QStringList> perLanguageTexts(std::uint64_t at, int n) const {
        QStringList texts;
        for (int k = 0; k < n; ++k) {
            // With 2 languages the lengths are at 0 and 4 and the pointers at 8 and 12. One bad
            // text fails the whole table, while n = 0 gives an empty list, which is a success.
            const auto length = u32(at + 4 * k), pointer = u32(at + 4 * (n + k));
            auto t = length && pointer ? text(*pointer, *length) : std::nullopt;
            if (!t)
                return std::nullopt;
            texts << *t;
        }
        return texts;
    }

    // One node and its operands, within [*at, end).
    bool readExpr(SisExpr* e, std::uint64_t* at, std::uint64_t end, int depth) const {
        // Nodes are stored parent first, then the operands from left to right, and `at` moves
        // along with them. The depth limit keeps a long chain of nested nodes from using up the
        // stack. A false result sets no `error`; read() does that.
        const auto type = u32(*at);
        if (!type || depth > 1000 || *at + 4 > end)
            return false;
        e->type = *type;
        *at += 4;
        // The new operand is filled in place. The reference from last() stays valid because this
        // list grows again only after the recursive call has returned.
        auto operand = [&] {
            e->operands << SisExpr{};
            return readExpr(&e->operands.last(), at, end, depth + 1);
        };
        // && reads the left operand before the right one and stops if the left is damaged, which
        // keeps the cursor in step with the stored order.
        if (e->type <= 7) // = <> > < >= <= AND OR
            return operand() && operand();
        if (e->type == 8 || e->type == 9 || e->type == 11) // exists, devcap, NOT
            return operand();
        if (e->type == 10) // appcap
            return operand() && operand();
        // What remains are the leaves 12 to 14, each with two more words that must lie before
        // `end`. `end` was checked against the file, so both can be dereferenced.
        if (e->type < 12 || e->type > 14 || *at + 8 > end)
            return false;
        const auto a = u32(*at), b = u32(*at + 4);
        *at += 8;
        // For a string the two words are its length and its pointer, and the characters lie
        // elsewhere in the file. For 13 and 14 the first word is the value and the second must be
        // 0.
        if (e->type == 12) {
            auto t = text(*b, *a);
            if (!t)
                return false;
            e->text = *t;
            return true;
        }
        e->value = *a;
        return *b == 0;
    }

    // The length is compared with what is left after `at`, since at + length could overflow. The
    // first test keeps the subtraction from going below zero. In 100 bytes, 4 bytes at 98 fail,
    // while 0 bytes at 100 pass.
    bool contains(std::uint64_t at, std::uint64_t length) const {
        return at <= std::uint64_t(bytes_.size()) && length <= std::uint64_t(bytes_.size()) - at;
    }
    std::optional<std::uint32_t> u32(std::uint64_t at) const {
        if (!contains(at, 4))
            return std::nullopt;
        // Little-endian: the loop begins with the highest byte and shifts it up. The cast to an
        // unsigned byte keeps values from 0x80 on from being sign-extended over the others.
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | std::uint8_t(bytes_[qsizetype(at) + i]);
        return v;
    }
    std::optional<std::uint16_t> u16(std::uint64_t at) const {
        if (!contains(at, 2))
            return std::nullopt;
        return std::uint16_t(std::uint8_t(bytes_[qsizetype(at)]) |
                             std::uint8_t(bytes_[qsizetype(at) + 1]) << 8);
    }
    // The length counts bytes, two for each UTF-16 unit, so an odd one is refused. The range is
    // checked once for the whole text, which is why u16() can be dereferenced in the loop.
    std::optional<QString> text(std::uint64_t at, std::uint64_t length) const {
        if (length % 2 || !contains(at, length))
            return std::nullopt;
        QString s;
        for (std::uint64_t i = 0; i < length; i += 2)
            s += QChar(*u16(at + i));
        return s;
    }
    std::optional<QString> latin1(std::uint64_t at, std::uint64_t length) const {
        if (!contains(at, length))
            return std::nullopt;
        return QString::fromLatin1(bytes_.mid(qsizetype(at), qsizetype(length)));
    }
    // The same as fail() for methods that return bool.
    bool failed(const char* why) {
        fail(why);
        return false;
    }
    // The nullopt it returns converts to any optional, so a caller can set the reason and leave in
    // one statement.
    std::nullopt_t fail(const char* why) {
        error = QString::fromLatin1(why);
        return std::nullopt;
    }

    QByteArray bytes_;
};
