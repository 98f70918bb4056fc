// MBM reading as genaif, bmconv -u, mbmview and the thumbnailer do it.

#include "aifb.h"
#include "bmpwriter.h"
#include "lereader.h"
#include "mbmimage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    if (const auto mbm = sdk::parseMbm(bytes)) {
        for (const sdk::MbmBitmap& bitmap : mbm->bitmaps) {
            const bool decoded = sdk::decodeBitmap(bitmap).ok();
            // bmconv -u unpacks the bands of rows from the last one up: it must take and refuse
            // exactly what the whole decode does, and hand on as many bytes as its header says.
            QByteArray head;
            qint64 written = 0;
            const bool unpacked = !sdk::writeBmpOfBitmap(bitmap, [&](QByteArrayView piece) {
                if (head.isEmpty())
                    head = piece.toByteArray();
                written += piece.size();
                return common::Failure();
            });
            if (unpacked != decoded ||
                (unpacked && written != sdk::LeReader(head).u32At(2).value_or(0)))
                __builtin_trap();
        }
    }
    sdk::AifSpec spec;
    spec.captions = {{1, "Abc"}, {3, "Abc"}};
    (void)sdk::makeAif(spec, bytes, 0x101F7BF1, true);
    return 0;
}
