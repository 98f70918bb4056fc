#pragma once
// Small fixtures for the icon and mask tests: a wizard with its working folder in a temporary
// place, and picture files built from a few lines.

#include "../../common/FullDisk.h"
#include "../ScriptedSeam.h"
#include "frame/Wizard.h"
#include "safefile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

// A shown wizard whose program and working folders are temporary. The working folder lies in
// `workParent` when one is given (a disk that is to fill up), else among the user's files.
struct WizardFixture {
    ScriptedSeam seam;
    QTemporaryDir programDir;
    QTemporaryDir files; // the user's own files
    std::unique_ptr<TWizardMain> wizard;
    bool ready = false;

    explicit WizardFixture(const QString& workParent = {}) {
        QStandardPaths::setTestModeEnabled(true);
        for (const char* tool : {"mbm.dll", "aif.dll", "sis.dll"}) {
            QFile f(programDir.filePath(QLatin1String(tool)));
            if (!f.open(QIODevice::WriteOnly))
                return;
        }
        const QDir parent(workParent.isEmpty() ? files.path() : workParent);
        wizard = std::make_unique<TWizardMain>(
            TWizardMain::Places{programDir.path(), parent.filePath(QStringLiteral("Pictor_Temp"))});
        WizardMain = wizard.get();
        ready = wizard->FormCreate();
        wizard->show();
    }
    ~WizardFixture() {
        wizard.reset();
        WizardMain = nullptr;
    }
    QString userFile(const QString& name) const { return files.filePath(name); }
    QString workFile(const QString& name) const { return wizard->WorkFile(name); }
};

// Every write through the shared writer fails, as on a full disk, while this lives.
struct InjectedFullDisk {
    InjectedFullDisk() { safefile::testing::failWritesAfter(0, ENOSPC); }
    ~InjectedFullDisk() { safefile::testing::failWritesAfter(-1, 0); }
    InjectedFullDisk(const InjectedFullDisk&) = delete;
    InjectedFullDisk& operator=(const InjectedFullDisk&) = delete;
};

// What a full disk's message must say: the file, and that the disk is full (a file size limit,
// which stands in for a full disk without root, gives the system's own reason instead).
inline bool SaysDiskFull(const QString& message, const QString& file, bool byLimit) {
    return message.contains(QDir::toNativeSeparators(file)) &&
           (byLimit || message.contains(QStringLiteral("voll"))) &&
           !message.contains(QStringLiteral("Kein BMP")) &&
           !message.contains(QStringLiteral("Unknown error"));
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The bits per pixel that a BMP file's header names; 0 when it is no BMP.
inline int BmpBitCount(const QByteArray& bytes) {
    if (bytes.size() < 30 || !bytes.startsWith("BM"))
        return 0;
    return quint8(bytes[28]) | (quint8(bytes[29]) << 8);
}

// A picture of the given size and colour depth (1, 4, 8 or 24) in a pattern of distinct colours.
inline QImage Pattern(int width, int height, int depth) {
    QImage image;
    if (depth == 24) {
        image = QImage(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x * 5, y * 7, (x + y) % 256));
        return image;
    }
    const int colours = 1 << depth;
    image = QImage(width, height, depth == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table << qRgb((i * 37) % 256, (i * 91) % 256, (i * 13 + 40) % 256);
    image.setColorTable(table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x + 2 * y) % colours));
    return image;
}

inline QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The opening of an enhanced metafile: EMR_HEADER with the " EMF" signature.
inline QByteArray EmfBytes() {
    QByteArray b(108, '\0');
    b[0] = 1;                 // record type EMR_HEADER
    b[4] = 108;               // record size
    b.replace(40, 4, " EMF"); // dSignature
    return b;
}

// A placeable Windows metafile's opening.
inline QByteArray WmfBytes() {
    QByteArray b(40, '\0');
    b.replace(0, 4, QByteArray::fromHex("d7cdc69a"));
    return b;
}

// BMP files built byte by byte, in the layouts Qt's own writer does not make.
namespace bmp {

constexpr int Rgb = 0, Rle8 = 1, Rle4 = 2;

inline void Le(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// The colour index of the test pictures' pixel (x, y): runs of 7 pixels along each row.
inline int Index(int x, int y, int colours) {
    return (x / 7 + y) % colours;
}
inline QList<QRgb> Palette(int colours) {
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table << qRgb((i * 37) % 256, (i * 91) % 256, (i * 13 + 40) % 256);
    return table;
}
// The colour of a true-colour test picture's pixel; in steps of 8 so that 5 bits hold it.
inline QRgb Colour(int x, int y) {
    return qRgb((x * 8) % 256, (y * 8) % 256, ((x + y) * 8) % 256);
}

// A whole file: headers, palette and the pixel data as given.
inline QByteArray File(int width, int height, int bits, int compression, const QList<QRgb>& palette,
                       const QByteArray& pixels) {
    QByteArray out("BM");
    const int offBits = 14 + 40 + 4 * int(palette.size());
    Le(out, offBits + pixels.size(), 4);
    Le(out, 0, 4);
    Le(out, offBits, 4);
    Le(out, 40, 4);
    Le(out, width, 4);
    Le(out, height, 4);
    Le(out, 1, 2);
    Le(out, bits, 2);
    Le(out, compression, 4);
    Le(out, pixels.size(), 4);
    Le(out, 2835, 4);
    Le(out, 2835, 4);
    Le(out, palette.size(), 4);
    Le(out, 0, 4);
    for (QRgb c : palette)
        Le(out, qBlue(c) | qGreen(c) << 8 | qRed(c) << 16, 4);
    return out + pixels;
}

// An uncompressed picture of 4 or 8 bits with `colours` palette entries, or of 16 (5-5-5), 24
// or 32 bits, bottom row first.
inline QByteArray Uncompressed(int width, int height, int bits, int colours = 0) {
    QByteArray pixels;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = Colour(x, y);
            if (bits == 4) {
                if (x % 2 == 0)
                    row.append(char(Index(x, y, colours) << 4));
                else
                    row.back() = char(row.back() | Index(x, y, colours));
            } else if (bits == 8) {
                row.append(char(Index(x, y, colours)));
            } else if (bits == 16) {
                Le(row, (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3, 2);
            } else {
                Le(row, qBlue(c) | qGreen(c) << 8 | qRed(c) << 16, bits / 8);
            }
        }
        while (row.size() % 4)
            row.append('\0');
        pixels += row;
    }
    return File(width, height, bits, Rgb, bits <= 8 ? Palette(colours) : QList<QRgb>{}, pixels);
}

// A run-length coded palette picture: its bottom row stored as single values, the other rows as
// runs, every row closed by an end of line and the whole by an end of bitmap.
inline QByteArray RunLength(int width, int height, bool rle4, int colours = 16) {
    QByteArray pixels;
    for (int y = height - 1; y >= 0; --y) {
        if (y == height - 1) {
            pixels.append('\0');
            pixels.append(char(width));
            QByteArray values;
            for (int x = 0; x < width; ++x) {
                const int i = Index(x, y, colours);
                if (!rle4)
                    values.append(char(i));
                else if (x % 2 == 0)
                    values.append(char(i << 4));
                else
                    values.back() = char(values.back() | i);
            }
            if (values.size() % 2)
                values.append('\0');
            pixels += values;
        } else {
            for (int x = 0; x < width; x += 7) {
                const int i = Index(x, y, colours);
                pixels.append(char(std::min(7, width - x)));
                pixels.append(char(rle4 ? (i << 4 | i) : i));
            }
        }
        pixels.append("\0\0", 2);
    }
    pixels.append("\0\1", 2);
    return File(width, height, rle4 ? 4 : 8, rle4 ? Rle4 : Rle8, Palette(colours), pixels);
}

} // namespace bmp
