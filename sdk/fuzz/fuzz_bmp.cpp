// BMP decoding as bmconv does it, then every depth through encoding and RLE and back, both the
// whole-buffer way and the row-by-row way bmconv writes its records.

#include "bmp.h"
#include "lereader.h"
#include "mbm.h"
#include "toolio.h"

#include <QTemporaryFile>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sdk::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto input = sdk::readBmp(bytes);
    if (!input || qint64(input->image.width()) * input->image.height() > 256 * 256)
        return 0;
    // A tall file is read from the disk a strip at a time; that must give the same record.
    if (input->image.height() > 256) {
        QTemporaryFile file;
        if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
            return 0;
        const auto strips = sdk::readBmpFile(file.fileName());
        if (!strips)
            std::abort(); // what decodes whole decodes in strips
        sdk::BitmapInput whole = *input, striped = *strips;
        whole.depth = striped.depth = sdk::Depth{24, true};
        if (sdk::makeRecord(whole, true) != sdk::makeRecord(striped, true))
            std::abort();
    }
    for (const char* name : {"1", "2", "4", "8", "c4", "c8", "c12", "c16", "c24"}) {
        const sdk::Depth depth = *sdk::depthFromName(QString::fromLatin1(name));
        QByteArray raw = sdk::encodePixels(input->image, depth);
        const sdk::Compression scheme = sdk::compressionFor(depth.bpp);
        const QByteArray packed = sdk::compress(raw, scheme);
        const auto back = sdk::decompress(packed, scheme, raw.size());
        // 12-bit RLE keeps 12 bits a pixel, so a padding pixel of ones comes back as 0FFF.
        if (scheme == sdk::TwelveBitRle) {
            for (qsizetype i = 1; i < raw.size(); i += 2)
                raw[i] = char(raw[i] & 0x0F);
        }
        if (!back || *back != raw)
            std::abort(); // the RLE must give back exactly what it packed

        const QByteArray record = sdk::makeRecord({input->image, 0, 0, depth}, true);
        const sdk::LeReader r(record);
        const auto stored = sdk::Compression(r.u32At(36).value_or(99));
        const QByteArray storedData = record.mid(40);
        const QByteArray pixels = sdk::encodePixels(input->image, depth);
        const auto kept = sdk::compressedForm(pixels, scheme);
        if (stored == scheme ? !kept || storedData != *kept
                             : stored != sdk::NoCompression || storedData != pixels || kept)
            std::abort(); // the record holds what the whole-buffer packing gives, or raw data
    }
    return 0;
}
