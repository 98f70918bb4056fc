#pragma once

// What went wrong, as a value that travels up to the program that shows it. It carries a code,
// the file it concerns and the system's own error; it carries no sentence. Each program words it
// once, in its own language: the command-line tools in English, the windows through their
// translators. Nothing ever recognises a failure by its words.

#include <QString>

#include <optional>
#include <utility>

namespace common {

enum class Problem {
    None,

    // Reading a file.
    Missing,    // no file by that name
    Folder,     // a folder stands there
    NotRegular, // a pipe, a device or a socket: refused before it is opened, so nothing blocks
    TooLarge,   // larger than the reader takes: `value` its size, `limit` the most that is read
    CannotOpen, // the system refused to open it (`error`, `system`)
    CannotRead, // a read failed (`error`, `system`)
    Changed,    // it grew or shrank while it was read

    // Writing a file.
    CannotWrite,   // the system refused to write it (`error`, `system`)
    DiskFull,      // the disk or the user's quota is full
    FolderInPlace, // a folder stands where the file would go
    LinkInPlace,   // a link in the file's place cannot be removed
    Incomplete,    // the data could not be written completely, and the system said nothing
    OutputIsInput, // the output would replace one of its own inputs (`other` names it)

    // A script or command file that the tools cannot read (the package script, the .aifb file,
    // bmconv's command file): `line` says where, `other` holds the tool's own English words,
    // since such diagnostics are only ever shown by the tools themselves.
    ScriptError,

    // The formats' refusals of bytes they cannot take follow here, a group for each format.

    // BMP files.
    BmpNotBmp,                 // no BMP mark at its start (an empty file too)
    BmpFileTooLarge,           // larger than any BMP that is read (`value` its size)
    BmpHeaderDamaged,          // the headers end early or hold impossible values
    BmpHeaderUnsupported,      // an info header of a length that is not read (`value`)
    BmpDepthUnsupported,       // `value` bits per pixel
    BmpCompressionUnsupported, // compression `value` at `limit` bits per pixel
    BmpTablesCut,              // the bit masks or the palette reach past the end of the file
    BmpPixelsCut,              // the pixel data starts past the end or stops before its last row
    BmpTooLarge,               // more pixels than are read: `value` wide, `limit` high
    BmpUndecodable,            // passed every check, yet the pixels cannot be decoded
    BmpTooLargeToWrite,        // a bitmap whose BMP file would pass the format's 2 GB
};

struct Failure {
    Problem problem = Problem::None;
    QString path;      // the file it concerns; empty for a refusal of bytes in memory
    int error = 0;     // the system's error number (errno); 0 when the system gave none
    QString system;    // the system's own words for `error`, in the system's language; may be empty
    qint64 index = -1; // the bitmap, caption or icon it concerns, counted from 0; -1 for none
    qint64 value = 0;  // a size, count or number that the words quote
    qint64 limit = 0;  // the largest (or the needed) value
    QString other;     // a second file or a name that the words quote
    int line = 0;      // the line of a script it concerns, counted from 1; 0 for none

    Failure() = default;
    explicit Failure(Problem p) : problem(p) {}

    // True when something went wrong.
    explicit operator bool() const { return problem != Problem::None; }
    bool is(Problem p) const { return problem == p; }

    // The same failure, said of `file`: format code refuses bytes, the caller knows their file.
    Failure& of(const QString& file) {
        path = file;
        return *this;
    }
    Failure& item(qint64 i) {
        index = i;
        return *this;
    }
    Failure& quoting(qint64 v, qint64 l = 0) {
        value = v;
        limit = l;
        return *this;
    }
};

// A value, or the failure that kept it from being made.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_failure(std::move(failure)) {}
    Result(Problem problem) : m_failure(problem) {}

    // True when it holds a value.
    explicit operator bool() const { return m_value.has_value(); }
    bool ok() const { return m_value.has_value(); }

    T& operator*() & { return *m_value; }
    const T& operator*() const& { return *m_value; }
    T&& operator*() && { return std::move(*m_value); }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

    const Failure& failure() const { return m_failure; }
    Failure& failure() { return m_failure; }

private:
    std::optional<T> m_value;
    Failure m_failure;
};

} // namespace common
