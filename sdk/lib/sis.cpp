#include "sis.h"

#include "lereader.h"
#include "uidcrc.h"

#include <QStringDecoder>
#include <algorithm>
#include <zlib.h>

namespace sdk {

namespace {

constexpr std::uint32_t kInstallerVersion = 200;
constexpr std::uint16_t kOptionUnicode = 0x0001;
constexpr std::uint16_t kOptionNoCompress = 0x0008;
constexpr std::uint16_t kOptionShutdownApps = 0x0010;
constexpr std::uint16_t kInstallDriveChoice = 0x21; // "!": the user picks the drive
constexpr qint64 kHeaderLength = 100;

const char* const kLanguageCodes[] = {
    nullptr, "EN", "FR", "GE", "SP", "IT", "SW", "DA", "NO", "FI", "AM", "SF",
    "SG",    "PO", "TU", "IC", "RU", "HU", "DU", "BL", "AU", "BF", "AS", "NZ",
    "IF",    "CS", "SK", "PL", "SL", "TC", "HK", "ZH", "JA", "TH",
};

struct TypeName {
    const char* longName;
    const char* shortName;
    SisType type;
};

constexpr TypeName kTypes[] = {
    {"SISAPP", "SA", SisApp},       {"SISSYSTEM", "SY", SisSystem},
    {"SISOPTION", "SO", SisOption}, {"SISCONFIG", "SC", SisConfig},
    {"SISPATCH", "SP", SisPatch},   {"SISUPGRADE", "SU", SisUpgrade},
};

bool is(const QString& word, const char* name) {
    return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Reads the tokens of one script line; every token may have blanks before it.
class Scanner {
public:
    explicit Scanner(QStringView line) : m_s(line) {}

    void blanks() {
        while (m_i < m_s.size() && (m_s[m_i] == u' ' || m_s[m_i] == u'\t'))
            ++m_i;
    }
    bool atEnd() {
        blanks();
        return m_i >= m_s.size();
    }
    bool peek(QChar c) {
        blanks();
        return m_i < m_s.size() && m_s[m_i] == c;
    }
    bool eat(QChar c) {
        if (!peek(c))
            return false;
        ++m_i;
        return true;
    }
    std::optional<QString> quoted() {
        if (!eat(u'"'))
            return std::nullopt;
        const qsizetype end = m_s.indexOf(u'"', m_i);
        if (end < 0)
            return std::nullopt;
        const QString text = m_s.sliced(m_i, end - m_i).toString();
        m_i = end + 1;
        return text;
    }
    QString word() {
        blanks();
        const qsizetype start = m_i;
        while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == u'_'))
            ++m_i;
        return m_s.sliced(start, m_i - start).toString();
    }
    std::optional<std::uint32_t> number(std::uint32_t max) {
        const QString w = word();
        bool ok = false;
        const qulonglong v = w.toULongLong(&ok, 10);
        if (!ok || w.isEmpty() || !w[0].isDigit() || v > max)
            return std::nullopt;
        return std::uint32_t(v);
    }
    std::optional<std::uint32_t> uid() {
        const QString w = word();
        if (w.size() < 3 || w.size() > 10 ||
            !w.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            return std::nullopt;
        // Only hexadecimal digits: Qt's conversion would also take a second "0x".
        const QString digits = w.mid(2);
        if (!std::all_of(digits.begin(), digits.end(), [](QChar c) {
                const char16_t u = c.unicode();
                return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') ||
                       (u >= u'A' && u <= u'F');
            }))
            return std::nullopt;
        return std::uint32_t(digits.toUInt(nullptr, 16));
    }
    // A comma- or blank-separated list of quoted texts in braces.
    std::optional<QStringList> names(bool commas) {
        if (!eat(u'{'))
            return std::nullopt;
        QStringList list;
        do {
            const auto name = quoted();
            if (!name)
                return std::nullopt;
            list.append(*name);
        } while (commas ? eat(u',') : peek(u'"'));
        if (!eat(u'}'))
            return std::nullopt;
        return list;
    }

private:
    QStringView m_s;
    qsizetype m_i = 0;
};

QByteArray utf16(const QString& s) {
    QByteArray out;
    LeWriter w(out);
    for (const QChar c : s)
        w.u16(c.unicode());
    return out;
}

} // namespace

QString decodePkgText(QByteArrayView bytes) {
    const auto b0 = bytes.size() >= 2 ? std::uint8_t(bytes[0]) : 0;
    const auto b1 = bytes.size() >= 2 ? std::uint8_t(bytes[1]) : 0;
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
        QStringDecoder decoder(b0 == 0xFF ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder(bytes.sliced(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

std::optional<Package> parsePkg(QByteArrayView bytes, Error* error) {
    Package pkg;
    bool haveLanguages = false, haveHeader = false;
    int lineNo = 0, headerLine = 0;
    auto fail = [&](const QString& message, int line) -> std::optional<Package> {
        *error = Error{message, line};
        return std::nullopt;
    };
    const QString text = decodePkgText(bytes);
    const QStringList lines = text.split(u'\n');
    for (const QString& raw : lines) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        Scanner s(line);
        auto syntax = [&](const char* what) {
            return fail(QStringLiteral("%1: %2").arg(QLatin1String(what), line), lineNo);
        };
        if (s.eat(u'&')) {
            if (haveLanguages)
                return fail(QStringLiteral("languages given twice"), lineNo);
            haveLanguages = true;
            do {
                const QString code = s.word();
                std::uint16_t found = 0;
                for (std::uint16_t i = 1; i < std::size(kLanguageCodes); ++i) {
                    if (is(code, kLanguageCodes[i]))
                        found = i;
                }
                if (!found)
                    return fail(QStringLiteral("unknown language \"%1\"").arg(code), lineNo);
                if (pkg.languages.contains(found))
                    return fail(QStringLiteral("language %1 given twice").arg(code), lineNo);
                pkg.languages.append(found);
            } while (s.eat(u','));
            if (!s.atEnd())
                return syntax("bad language line");
        } else if (s.eat(u'#')) {
            if (haveHeader)
                return fail(QStringLiteral("a second header line"), lineNo);
            haveHeader = true;
            headerLine = lineNo;
            const auto names = s.names(true);
            std::optional<std::uint32_t> uid, major, minor, build;
            if (!names || !s.eat(u',') || !s.eat(u'(') || !(uid = s.uid()) || !s.eat(u')') ||
                !s.eat(u',') || !(major = s.number(0xFFFF)) || !s.eat(u',') ||
                !(minor = s.number(0xFFFF)) || !s.eat(u',') || !(build = s.number(0xFFFFFFFF)))
                return syntax("bad header line, expected #{\"name\"},(0xUID),major,minor,build");
            pkg.names = *names;
            pkg.uid = *uid;
            pkg.major = std::uint16_t(*major);
            pkg.minor = std::uint16_t(*minor);
            pkg.build = *build;
            while (s.eat(u',')) {
                const QString option = s.word();
                if (is(option, "TYPE")) {
                    const QString value = s.eat(u'=') ? s.word() : QString();
                    bool found = false;
                    for (const TypeName& t : kTypes) {
                        if (is(value, t.longName) || is(value, t.shortName)) {
                            pkg.type = t.type;
                            found = true;
                        }
                    }
                    if (!found)
                        return fail(QStringLiteral("unknown package type \"%1\"").arg(value),
                                    lineNo);
                } else if (is(option, "NOCOMPRESS") || is(option, "NC")) {
                    pkg.noCompress = true;
                } else if (is(option, "SHUTDOWNAPPS") || is(option, "SH")) {
                    pkg.shutdownApps = true;
                } else {
                    return fail(QStringLiteral("not supported: header option \"%1\"").arg(option),
                                lineNo);
                }
            }
            if (!s.atEnd())
                return syntax("bad header line");
        } else if (s.eat(u'(')) {
            PkgRequisite req;
            req.line = lineNo;
            std::optional<std::uint32_t> uid, major, minor, variant;
            std::optional<QStringList> names;
            if (!(uid = s.uid()) || !s.eat(u')') || !s.eat(u',') || !(major = s.number(0xFFFF)) ||
                !s.eat(u',') || !(minor = s.number(0xFFFF)) || !s.eat(u',') ||
                !(variant = s.number(0xFFFFFFFF)) || !s.eat(u',') || !(names = s.names(true)) ||
                !s.atEnd())
                return syntax("bad requisite line, expected (0xUID),major,minor,build,{\"name\"}");
            req.uid = *uid;
            req.major = std::uint16_t(*major);
            req.minor = std::uint16_t(*minor);
            req.variant = *variant;
            req.names = *names;
            pkg.requisites.append(req);
        } else if (s.peek(u'"') || s.peek(u'{')) {
            PkgFile file;
            file.line = lineNo;
            if (s.peek(u'{')) {
                const auto sources = s.names(false);
                if (!sources)
                    return syntax("bad file line");
                file.sources = *sources;
                file.perLanguage = true;
            } else {
                file.sources.append(s.quoted().value_or(QString()));
            }
            const auto destination = s.eat(u'-') ? s.quoted() : std::nullopt;
            if (!destination)
                return syntax("bad file line, expected \"source\"-\"destination\"");
            file.destination = *destination;
            bool haveType = false;
            std::uint32_t detail = 0, flags = 0;
            QString detailName, flagName;
            while (s.eat(u',')) {
                const QString option = s.word().toUpper();
                static const struct {
                    const char* name;
                    std::uint32_t type;
                } kFileTypes[] = {
                    {"FF", FileStandard}, {"FT", FileText}, {"FR", FileRun}, {"FN", FileNull}};
                static const struct {
                    const char* name;
                    std::uint32_t type;
                    std::uint32_t value;
                } kDetails[] = {{"TC", FileText, 0}, {"TS", FileText, 1}, {"TA", FileText, 2},
                                {"TE", FileText, 3}, {"RI", FileRun, 0},  {"RR", FileRun, 1},
                                {"RB", FileRun, 2}};
                bool known = false;
                for (const auto& t : kFileTypes) {
                    if (option == QLatin1String(t.name)) {
                        if (haveType)
                            return fail(QStringLiteral("more than one file type"), lineNo);
                        haveType = known = true;
                        file.fileType = t.type;
                    }
                }
                for (const auto& d : kDetails) {
                    if (option == QLatin1String(d.name)) {
                        if (!detailName.isEmpty())
                            return fail(QStringLiteral("%1 and %2 exclude each other")
                                            .arg(detailName, option),
                                        lineNo);
                        detailName = option;
                        detail = d.value;
                        known = true;
                    }
                }
                if (option == QLatin1String("RE") || option == QLatin1String("RW")) {
                    flags |= option == QLatin1String("RE") ? 0x100 : 0x200;
                    known = true;
                    if (flagName.isEmpty())
                        flagName = option;
                }
                if (!known)
                    return fail(QStringLiteral("not supported: file option \"%1\"").arg(option),
                                lineNo);
            }
            if (!s.atEnd())
                return syntax("bad file line");
            // RE and RW add to a run detail, so they are checked apart from the details that
            // exclude each other.
            for (const QString& name : {detailName, flagName}) {
                if (name.isEmpty())
                    continue;
                const bool runOption = name.startsWith(u'R');
                if (file.fileType != (runOption ? FileRun : FileText))
                    return fail(
                        QStringLiteral("option %1 needs %2")
                            .arg(name, runOption ? QStringLiteral("FR") : QStringLiteral("FT")),
                        lineNo);
            }
            file.details = detail | flags;
            if (file.fileType != FileNull && file.sources.contains(QString()))
                return fail(QStringLiteral("file line without a source"), lineNo);
            if (file.fileType != FileText && file.destination.isEmpty())
                return fail(QStringLiteral("file line without a destination"), lineNo);
            pkg.files.append(file);
        } else {
            return fail(QStringLiteral("not supported: %1").arg(line), lineNo);
        }
    }
    if (!haveHeader)
        return fail(QStringLiteral("no header line #{\"name\"},(0xUID),major,minor,build"), 0);
    if (!haveLanguages)
        pkg.languages = {1};
    const qsizetype n = pkg.languages.size();
    auto perLanguage = [&](const char* what) {
        return QStringLiteral("%1 for %2 languages").arg(QLatin1String(what)).arg(n);
    };
    if (pkg.names.size() != n)
        return fail(perLanguage("the header needs one name each"), headerLine);
    for (const PkgRequisite& r : pkg.requisites) {
        if (r.names.size() != n)
            return fail(perLanguage("a requisite needs one name each"), r.line);
    }
    for (const PkgFile& f : pkg.files) {
        if (f.perLanguage && f.sources.size() != n)
            return fail(perLanguage("a file needs one source each"), f.line);
    }
    return pkg;
}

std::optional<QByteArray> makeSis(const Package& pkg, const QList<QList<SisSource>>& sources,
                                  Error* error) {
    const qsizetype nLang = pkg.languages.size();
    // File records are stored in the reverse of the script's order.
    QList<qsizetype> order;
    for (qsizetype i = pkg.files.size() - 1; i >= 0; --i)
        order.append(i);

    QList<QList<QByteArray>> data(pkg.files.size());
    qint64 maxInstalled = 0;
    for (qsizetype i = 0; i < pkg.files.size(); ++i) {
        for (const SisSource& src : sources[i]) {
            if (pkg.files[i].fileType == FileNull) {
                data[i].append(QByteArray());
                continue;
            }
            maxInstalled += src.data.size();
            if (pkg.noCompress) {
                data[i].append(src.data);
                continue;
            }
            uLongf length = compressBound(uLong(src.data.size()));
            QByteArray packed(qsizetype(length), Qt::Uninitialized);
            if (::compress(reinterpret_cast<Bytef*>(packed.data()), &length,
                           reinterpret_cast<const Bytef*>(src.data.constData()),
                           uLong(src.data.size())) != Z_OK) {
                *error =
                    Error{QStringLiteral("%1: cannot compress").arg(src.name), pkg.files[i].line};
                return std::nullopt;
            }
            packed.truncate(qsizetype(length));
            data[i].append(packed);
        }
    }

    qint64 pos = kHeaderLength;
    const qint64 languagesAt = pos;
    pos += 2 * nLang;
    const qint64 filesAt = pos;
    for (const PkgFile& f : pkg.files)
        pos += 36 + 12 * f.sources.size();
    const qint64 requisitesAt = pos;
    pos += pkg.requisites.size() * (12 + 8 * nLang);
    const qint64 namesAt = pos;
    pos += 8 * nLang;
    const qint64 capabilitiesAt = pos;
    qint64 strings = pos;
    struct FileStrings {
        QByteArray source, destination;
        qint64 sourceAt, destinationAt;
    };
    QList<FileStrings> fileStrings(pkg.files.size());
    for (const qsizetype i : order) {
        FileStrings& fs = fileStrings[i];
        fs.source = utf16(sources[i].isEmpty() ? QString() : sources[i].first().name);
        fs.destination = utf16(pkg.files[i].destination);
        fs.sourceAt = strings;
        strings += fs.source.size();
        fs.destinationAt = strings;
        strings += fs.destination.size();
    }
    QList<QList<qint64>> requisiteNamesAt;
    for (const PkgRequisite& r : pkg.requisites) {
        QList<qint64> at;
        for (const QString& name : r.names) {
            at.append(strings);
            strings += 2 * name.size();
        }
        requisiteNamesAt.append(at);
    }
    QList<qint64> componentNamesAt;
    for (const QString& name : pkg.names) {
        componentNamesAt.append(strings);
        strings += 2 * name.size();
    }
    QList<QList<qint64>> dataAt(pkg.files.size());
    qint64 end = strings;
    for (const qsizetype i : order) {
        for (const QByteArray& d : data[i]) {
            dataAt[i].append(end);
            end += d.size();
        }
    }
    if (end > 0xFFFFFFFF || maxInstalled > 0xFFFFFFFF) {
        *error = Error{QStringLiteral("the package would exceed 4 GB"), 0};
        return std::nullopt;
    }

    QByteArray out;
    out.reserve(end);
    LeWriter w(out);
    w.bytes(uidHeader(pkg.uid, KSisEpocR6Uid, KInstallerUid));
    w.u16(0); // checksum, filled in last
    w.u16(nLang);
    w.u16(pkg.files.size());
    w.u16(pkg.requisites.size());
    w.u16(0);
    w.u16(0);
    w.u16(kInstallDriveChoice);
    w.u16(0);
    w.u32(kInstallerVersion);
    w.u16(kOptionUnicode | (pkg.noCompress ? kOptionNoCompress : 0) |
          (pkg.shutdownApps ? kOptionShutdownApps : 0));
    w.u16(pkg.type);
    w.u16(pkg.major);
    w.u16(pkg.minor);
    w.u32(pkg.build);
    w.u32(languagesAt);
    w.u32(filesAt);
    w.u32(requisitesAt);
    w.u32(0);
    w.u32(namesAt);
    w.u32(0);
    w.u32(capabilitiesAt);
    w.u32(0);
    w.u32(std::uint32_t(maxInstalled));
    w.bytes(QByteArray(16, '\0'));

    for (const std::uint16_t code : pkg.languages)
        w.u16(code);
    for (const qsizetype i : order) {
        const PkgFile& f = pkg.files[i];
        const FileStrings& fs = fileStrings[i];
        w.u32(f.perLanguage ? 1 : 0);
        w.u32(f.fileType);
        w.u32(f.details);
        w.u32(fs.source.size());
        w.u32(fs.sourceAt);
        w.u32(fs.destination.size());
        w.u32(fs.destinationAt);
        for (const QByteArray& d : data[i])
            w.u32(d.size());
        for (const qint64 at : dataAt[i])
            w.u32(at);
        for (qsizetype k = 0; k < sources[i].size(); ++k)
            w.u32(f.fileType == FileNull ? 0 : sources[i][k].data.size());
        w.u32(0);
        w.u32(fs.destinationAt + fs.destination.size());
    }
    for (qsizetype r = 0; r < pkg.requisites.size(); ++r) {
        const PkgRequisite& req = pkg.requisites[r];
        w.u32(req.uid);
        w.u16(req.major);
        w.u16(req.minor);
        w.u32(req.variant);
        for (const QString& name : req.names)
            w.u32(2 * name.size());
        for (const qint64 at : requisiteNamesAt[r])
            w.u32(at);
    }
    for (const QString& name : pkg.names)
        w.u32(2 * name.size());
    for (const qint64 at : componentNamesAt)
        w.u32(at);

    for (const qsizetype i : order) {
        w.bytes(fileStrings[i].source);
        w.bytes(fileStrings[i].destination);
    }
    for (const PkgRequisite& r : pkg.requisites) {
        for (const QString& name : r.names)
            w.bytes(utf16(name));
    }
    for (const QString& name : pkg.names)
        w.bytes(utf16(name));
    for (const qsizetype i : order) {
        for (const QByteArray& d : data[i])
            w.bytes(d);
    }
    Q_ASSERT(out.size() == end);

    const std::uint16_t checksum = crc16(QByteArrayView(out).sliced(18), crc16(out.first(16)));
    w.patch16(16, checksum);
    return out;
}

} // namespace sdk
