#pragma once
// Reads a SIS file the way the phone's installer does before it installs anything: it checks
// the UIDs and both checksums, then takes the languages, the requisites, the component names and
// each file record with its inflated data. Every read is checked against the file.

#include "MBUtils.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <optional>

struct SisFile {
    std::uint32_t fileType = 0;
    std::uint32_t details = 0;
    QString source;
    QString destination;
    QByteArray data; // inflated
};

struct SisRequisite {
    std::uint32_t uid = 0;
    QStringList names;
};

struct SisPackage {
    std::uint32_t uid1 = 0, uid2 = 0, uid3 = 0;
    std::uint16_t type = 0;
    QList<std::uint16_t> languages;
    QList<SisFile> files;
    QList<SisRequisite> requisites;
    QStringList componentNames;
};

class SisInstaller {
public:
    explicit SisInstaller(QByteArray file) : bytes_(std::move(file)) {}

    // The package, or nothing with `error` saying why the installer would refuse it.
    std::optional<SisPackage> read() {
        SisPackage p;
        const auto uid1 = u32(0), uid2 = u32(4), uid3 = u32(8), uid4 = u32(12);
        const auto crc = u16(16), languages = u16(18), files = u16(20), requisites = u16(22);
        const auto options = u16(36), type = u16(38);
        const auto languagesAt = u32(48), filesAt = u32(52), requisitesAt = u32(56),
                   componentAt = u32(64);
        if (!uid1 || !crc || !componentAt)
            return fail("the header is cut short");
        p.uid1 = *uid1, p.uid2 = *uid2, p.uid3 = *uid3, p.type = *type;
        if (p.uid2 != 0x10003A12 || p.uid3 != 0x10000419)
            return fail("not a SIS file for Symbian 6");
        std::uint8_t head[12];
        for (int i = 0; i < 12; ++i)
            head[i] = std::uint8_t(bytes_[i]);
        std::uint8_t even[6], odd[6];
        for (int i = 0; i < 6; ++i)
            even[i] = head[2 * i], odd[i] = head[2 * i + 1];
        if (*uid4 != (std::uint32_t(UidCrc16(odd, 6)) << 16 | UidCrc16(even, 6)))
            return fail("the UID checksum is wrong");
        QByteArray withoutCrc = bytes_;
        withoutCrc.remove(16, 2);
        if (*crc != UidCrc16(reinterpret_cast<const std::uint8_t*>(withoutCrc.constData()),
                             withoutCrc.size()))
            return fail("the file checksum is wrong");
        if (!(*options & 0x0001))
            return fail("the strings are not UTF-16");
        const bool compressed = !(*options & 0x0008);

        for (int i = 0; i < *languages; ++i) {
            const auto code = u16(*languagesAt + 2 * i);
            if (!code)
                return fail("a language record lies outside the file");
            p.languages << *code;
        }
        const int n = *languages;
        std::uint64_t at = *filesAt;
        for (int i = 0; i < *files; ++i) {
            const auto recordType = u32(at), fileType = u32(at + 4), details = u32(at + 8);
            const auto sourceLength = u32(at + 12), sourceAt = u32(at + 16);
            const auto destinationLength = u32(at + 20), destinationAt = u32(at + 24);
            if (!recordType || !destinationAt || *recordType > 1)
                return fail("a file record is damaged");
            const int sources = *recordType == 1 ? n : 1;
            const std::uint64_t lengths = at + 28, pointers = lengths + 4 * sources,
                                fulls = pointers + 4 * sources;
            SisFile f;
            f.fileType = *fileType;
            f.details = *details;
            auto source = text(*sourceAt, *sourceLength);
            auto destination = text(*destinationAt, *destinationLength);
            if (!source || !destination)
                return fail("a file name lies outside the file");
            f.source = *source, f.destination = *destination;
            const auto stored = u32(lengths), dataAt = u32(pointers), full = u32(fulls);
            if (!full || !u32(fulls + 4 * sources + 4))
                return fail("a file record is cut short");
            if (!contains(*dataAt, *stored))
                return fail("file data lies outside the file");
            const QByteArray packed = bytes_.mid(qsizetype(*dataAt), qsizetype(*stored));
            if (compressed && *stored > 0) {
                QByteArray out(qsizetype(*full), '\0');
                uLongf outLength = *full;
                if (uncompress(reinterpret_cast<Bytef*>(out.data()), &outLength,
                               reinterpret_cast<const Bytef*>(packed.constData()),
                               uLong(packed.size())) != Z_OK ||
                    outLength != *full)
                    return fail("file data does not inflate to its stated length");
                f.data = out;
            } else {
                f.data = packed;
            }
            p.files << f;
            at = fulls + 4 * sources + 8;
        }
        at = *requisitesAt;
        for (int i = 0; i < *requisites; ++i) {
            SisRequisite r;
            const auto uid = u32(at);
            if (!uid)
                return fail("a requisite lies outside the file");
            r.uid = *uid;
            for (int k = 0; k < n; ++k) {
                const auto length = u32(at + 12 + 4 * k), pointer = u32(at + 12 + 4 * (n + k));
                auto name = length && pointer ? text(*pointer, *length) : std::nullopt;
                if (!name)
                    return fail("a requisite name lies outside the file");
                r.names << *name;
            }
            p.requisites << r;
            at += 12 + 8 * n;
        }
        for (int k = 0; k < n; ++k) {
            const auto length = u32(*componentAt + 4 * k),
                       pointer = u32(*componentAt + 4 * (n + k));
            auto name = length && pointer ? text(*pointer, *length) : std::nullopt;
            if (!name)
                return fail("a component name lies outside the file");
            p.componentNames << *name;
        }
        return p;
    }

    QString error;

private:
    bool contains(std::uint64_t at, std::uint64_t length) const {
        return at <= std::uint64_t(bytes_.size()) && length <= std::uint64_t(bytes_.size()) - at;
    }
    std::optional<std::uint32_t> u32(std::uint64_t at) const {
        if (!contains(at, 4))
            return std::nullopt;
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
    std::optional<QString> text(std::uint64_t at, std::uint64_t length) const {
        if (length % 2 || !contains(at, length))
            return std::nullopt;
        QString s;
        for (std::uint64_t i = 0; i < length; i += 2)
            s += QChar(*u16(at + i));
        return s;
    }
    std::nullopt_t fail(const char* why) {
        error = QString::fromLatin1(why);
        return std::nullopt;
    }

    QByteArray bytes_;
};
