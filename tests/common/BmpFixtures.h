#pragma once
// BMP files built byte by byte, for the readers' tests: the layouts Qt's own writer does not
// make (4, 16 and 32 bits, run-length coding), each from a few lines.

#include <QByteArray>
#include <QImage>
#include <QList>

#include <algorithm>

namespace bmp {

constexpr int Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3;

// A bitmap tall enough to be read in strips, every row different.
inline QImage TallImage(QImage::Format format) {
    QImage image(7, 601, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(y & 255, (x * 37) & 255, (y >> 8) * 90 + x));
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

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

// A 1-bit picture with the OS/2 core header: 12 bytes, palette entries of three bytes (black,
// white), pixel (x, y) white where x + y is odd.
inline QByteArray CoreHeader(int width, int height) {
    const int stride = (width + 31) / 32 * 4;
    QByteArray out("BM");
    Le(out, 14 + 12 + 6 + stride * height, 4);
    Le(out, 0, 4);
    Le(out, 14 + 12 + 6, 4);
    Le(out, 12, 4);
    Le(out, width, 2);
    Le(out, height, 2);
    Le(out, 1, 2);
    Le(out, 1, 2);
    out += QByteArray::fromHex("000000ffffff");
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < width; ++x)
            if ((x + y) % 2)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

// A run-length coded 8-bit picture whose stream ends after its bottom row: a run of colour 1
// across it, an end of line, then the end of the bitmap. Every other pixel is skipped.
inline QByteArray EndsAfterFirstRow(int width, int height) {
    return File(width, height, 8, Rle8, {qRgb(9, 9, 9), qRgb(200, 0, 0)},
                QByteArray(1, char(width)) + QByteArray::fromHex("01 0000 0001"));
}

} // namespace bmp
