// The wizard's picture holder on any bytes named as a BMP, as pages 3 and 4 load them: what it
// takes it saves, and what it saves it takes back with the same pixels, saving the same bytes.

#include "masks/PictureHolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

QTemporaryDir* g_dir = nullptr;

bool WriteFile(const QString& path, const char* data, qint64 size) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data, size) == size;
}

// A saved 16-bit bitmap keeps 5, 6 and 5 bits of its colours.
QRgb Kept(QRgb c, int bits) {
    return bits == 16 ? qRgb(qRed(c) >> 3, qGreen(c) >> 2, qBlue(c) >> 3) : c & 0xFFFFFF;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    g_dir = new QTemporaryDir;
    return g_dir->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString in = g_dir->filePath(QStringLiteral("in.bmp"));
    const QString out = g_dir->filePath(QStringLiteral("out.bmp"));
    if (!WriteFile(in, reinterpret_cast<const char*>(data), qint64(size)))
        return 0;
    TPictureHolder holder;
    if (!holder.loadFromFile(in))
        return 0;
    if (holder.isEmpty()) { // held by its size alone: a bitmap too large to decode
        if (qint64(holder.width()) * holder.height() <= TPictureHolder::kMaxDecodedPixels)
            std::abort();
        return 0;
    }
    const QByteArray saved = holder.toBmp();
    if (saved.isEmpty() || !WriteFile(out, saved.constData(), saved.size()))
        std::abort();
    TPictureHolder back;
    if (!back.loadFromFile(out) || back.toBmp() != saved)
        std::abort(); // what the holder writes it must read back and write alike
    const QImage& a = holder.picture();
    const QImage& b = back.picture();
    if (a.size() != b.size())
        std::abort();
    const int bits = back.fileBits();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (Kept(a.pixel(x, y), bits) != Kept(b.pixel(x, y), bits))
                std::abort();
    return 0;
}
