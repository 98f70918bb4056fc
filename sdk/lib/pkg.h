#pragma once
// The package script language of EPOC release 6, read into the records of the SIS it describes.

#include "failure.h"
#include "toolio.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace sdk {

// The kinds of record in a SIS file's file list.
enum SisRecordType : std::uint32_t {
    RecordFile = 0,         // one source
    RecordLanguageFile = 1, // one source per language
    RecordOptions = 2,
    RecordIf = 3,
    RecordElseIf = 4,
    RecordElse = 5,
    RecordEndIf = 6,
};

enum SisFileType : std::uint32_t {
    FileStandard = 0,  // FF
    FileText = 1,      // FT: shown during installation
    FileComponent = 2, // an embedded SIS from an @ line
    FileRun = 3,       // FR
    FileNull = 4,      // FN: created later by the application, no data
    FileMime = 5,      // FM: opened by the application of its MIME type
};

enum SisType : std::uint16_t {
    SisApp = 0,
    SisSystem = 1,
    SisOption = 2,
    SisConfig = 3,
    SisPatch = 4,
    SisUpgrade = 5,
};

// File details beyond the text and run choices, which are 0 to 3.
inline constexpr std::uint32_t kRunSendEnd = 0x100; // RE, RS: close when the installation ends
inline constexpr std::uint32_t kRunWaitEnd = 0x200; // RW: wait until it has ended

// Expression node types of an IF or ELSEIF record.
enum PkgExprType : std::uint32_t {
    ExprEqual = 0,
    ExprNotEqual = 1,
    ExprGreater = 2,
    ExprLess = 3,
    ExprGreaterOrEqual = 4,
    ExprLessOrEqual = 5,
    ExprAnd = 6,
    ExprOr = 7,
    ExprExists = 8,
    ExprDevCap = 9,
    ExprAppCap = 10,
    ExprNot = 11,
    ExprString = 12,
    ExprAttribute = 13,
    ExprNumber = 14,
};

struct PkgExpr {
    std::uint32_t type = ExprNumber;
    std::uint32_t value = 0; // the attribute's code or the number
    QString text;            // of a string node
    std::vector<PkgExpr> operands;
};

// One record of the file list, in the script's order.
struct PkgItem {
    int line = 0;
    std::uint32_t record = RecordFile;

    // RecordFile and RecordLanguageFile; an embedded SIS is a RecordFile of FileComponent.
    QStringList
        sources; // one, or one per language in the script's order; as the script writes them
    QString destination; // as the script writes it
    std::uint32_t fileType = FileStandard;
    std::uint32_t details = 0; // for FileComponent the UID of the @ line
    QString mimeType;          // of an FM file; Latin-1 only, since the SIS stores it as 8-bit text
    bool textOption = false;   // an FT file with TC, TS, TA or TE: nothing is installed

    // RecordOptions: for each option one text per language, in the script's order.
    QList<QStringList> options;

    // RecordIf and RecordElseIf.
    PkgExpr condition;
};

struct PkgRequisite {
    int line = 0;
    std::uint32_t uid = 0;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t variant = 0;
    QStringList names; // in the script's order of languages
};

// One key=value pair of a + line.
struct PkgCapability {
    std::uint32_t key = 0;
    std::uint32_t value = 0;
};

struct PkgSignature {
    int line = 0;
    QString keyFile;
    QString certificateFile;
};

struct Package {
    QList<std::uint16_t> languages; // in the script's order
    QStringList names;
    std::uint32_t uid = 0;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t build = 0;
    std::uint16_t type = SisApp;
    bool noCompress = false;
    bool shutdownApps = false;
    QList<PkgItem> items;
    QList<PkgRequisite> requisites;
    QList<PkgCapability> capabilities; // in the script's order
    std::optional<PkgSignature> signature;
};

// The language code of a two-letter name (EN, GE, ...), or 0.
std::uint16_t languageCode(QStringView name);

// The script's bytes: UTF-16 with a byte order mark, else UTF-8 when valid, else Latin-1.
QString decodePkgText(QByteArrayView bytes);
// Whether text bytes begin with a UTF-16 byte-order mark, either way round.
bool hasUtf16Mark(QByteArrayView bytes);

// The package, or a ScriptError whose `line` and `other` say where and what; its `path` is left
// to the caller, who knows the script's name.
common::Result<Package> parsePkg(QByteArrayView bytes);

} // namespace sdk
