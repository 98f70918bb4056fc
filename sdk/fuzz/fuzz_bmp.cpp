// BMP decoding as bmconv and the wizard do it, held to what Qt's own decoder made of the same
// bytes; then every depth through encoding and RLE and back, both the whole-buffer way and the
// row-by-row way bmconv writes its records.

#include "QtBmpDecoder.h"
#include "bmpimage.h"
#include "lereader.h"
#include "mbmimage.h"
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
    const auto image = sdk::bmpImage(bytes);
    if (input.ok() != image.ok())
        std::abort(); // bmconv and the wizard take the same files
    // Qt's decoder, as it decoded for both before: the same verdict and image, but where its walk
    // of a 4-bit stream reads a byte past the end of the file, which it never sets.
    const auto qt = test::qtDecodedBmp(bytes);
    const bool unknownPixel = qt && !image && image.failure().is(common::Problem::BmpPixelsCut);
    if (!unknownPixel &&
        (qt.ok() != image.ok() || (qt && !test::differences(*qt, *image).isEmpty())))
        std::abort();
    if (!input || qint64(input->width()) * input->height() > 256 * 256)
        return 0;
    // A file is read from the disk a strip at a time; that must give the same record and image.
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return 0;
    const auto strips = sdk::readBmpFile(file.fileName());
    const auto picture = sdk::readBmpPicture(file.fileName(), sdk::kMaxBitmapPixels);
    if (!strips || !picture || !test::differences(*image, picture->image).isEmpty())
        std::abort(); // what decodes whole decodes from the file
    sdk::BitmapInput whole = *input, striped = *strips;
    whole.depth = striped.depth = sdk::Depth{24, true};
    if (sdk::makeRecord(whole, true) != sdk::makeRecord(striped, true))
        std::abort();
    for (const char* name : {"1", "2", "4", "8", "c4", "c8", "c12", "c16", "c24"}) {
        const sdk::Depth depth = *sdk::depthFromName(QString::fromLatin1(name));
        QByteArray raw = sdk::encodePixels(*image, depth);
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

        sdk::BitmapInput bitmap = *input;
        bitmap.depth = depth;
        const QByteArray record = sdk::makeRecord(bitmap, true);
        const sdk::ImageInput picture{*image, input->twipsWidth, input->twipsHeight, depth};
        if (record != sdk::makeRecord(picture, true))
            std::abort(); // bmconv's rows are the wizard's image's
        const sdk::LeReader r(record);
        const auto stored = sdk::Compression(r.u32At(36).value_or(99));
        const QByteArray storedData = record.mid(40);
        const QByteArray pixels = sdk::encodePixels(*image, depth);
        const auto kept = sdk::compressedForm(pixels, scheme);
        if (stored == scheme ? !kept || storedData != *kept
                             : stored != sdk::NoCompression || storedData != pixels || kept)
            std::abort(); // the record holds what the whole-buffer packing gives, or raw data
    }
    return 0;
}
