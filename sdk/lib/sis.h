#pragma once

#include "error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace sdk {

enum SisFileType : std::uint32_t {
    FileStandard = 0, // FF
    FileText = 1,     // FT: shown during installation
    FileRun = 3,      // FR
    FileNull = 4,     // FN: created later by the application, no data
};

enum SisType : std::uint16_t {
    SisApp = 0,
    SisSystem = 1,
    SisOption = 2,
    SisConfig = 3,
    SisPatch = 4,
    SisUpgrade = 5,
};

struct PkgFile {
    int line = 0;
    QStringList sources; // one, or one per language; as the script writes them
    bool perLanguage = false;
    QString destination;
    std::uint32_t fileType = FileStandard;
    std::uint32_t details = 0;
};

struct PkgRequisite {
    int line = 0;
    std::uint32_t uid = 0;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t variant = 0;
    QStringList names;
};

struct Package {
    QList<std::uint16_t> languages;
    QStringList names;
    std::uint32_t uid = 0;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t build = 0;
    std::uint16_t type = SisApp;
    bool noCompress = false;
    bool shutdownApps = false;
    QList<PkgFile> files;
    QList<PkgRequisite> requisites;
};

// The script's bytes: UTF-16 with a byte order mark, else UTF-8 when valid, else Latin-1.
QString decodePkgText(QByteArrayView bytes);

std::optional<Package> parsePkg(QByteArrayView bytes, Error* error);

// One source of a file as read: the path under which it was read and its bytes.
struct SisSource {
    QString name;
    QByteArray data;
};

// `sources[i]` holds the sources of `package.files[i]`, in the same order.
std::optional<QByteArray> makeSis(const Package& package, const QList<QList<SisSource>>& sources,
                                  Error* error);

} // namespace sdk
