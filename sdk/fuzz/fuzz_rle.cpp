// The run-length schemes on any pixel data: fed a piece at a time, as bmconv feeds its rows, the
// writer packs what it packs of the whole buffer and stores it raw alike, and the reader gives
// every byte back, also from wherever a skip leaves it.

#include "rle.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const sdk::Compression kSchemes[] = {sdk::ByteRle, sdk::TwelveBitRle, sdk::SixteenBitRle,
                                         sdk::TwentyFourBitRle};
    const sdk::Compression scheme = kSchemes[data[0] % 4];
    const qint64 piece = 1 + data[1] % 64;
    // A bitmap's data is whole rows: a multiple of 4 bytes, of 12 at 24 bits.
    const qint64 row = scheme == sdk::TwentyFourBitRle ? 12 : 4;
    const QByteArray raw(reinterpret_cast<const char*>(data + 3),
                         qsizetype((qint64(size) - 3) / row * row));

    const QByteArray whole = sdk::compress(raw, scheme);
    const auto stored = sdk::compressedForm(raw, scheme);
    if (stored && *stored != whole)
        std::abort(); // what is kept is the whole stream
    QByteArray out;
    sdk::RleWriter writer(scheme, raw.size(), out);
    for (qint64 at = 0; at < raw.size(); at += piece)
        writer.feed(reinterpret_cast<const std::uint8_t*>(raw.constData()) + at,
                    std::min<qint64>(piece, raw.size() - at));
    writer.finish();
    if (writer.storesRaw() != !stored || (stored && out != *stored))
        std::abort(); // pieces decide and pack as the whole buffer does

    QByteArray expected = raw;
    if (scheme == sdk::TwelveBitRle) {
        // 12-bit RLE keeps 12 bits a pixel, so a padding pixel of ones comes back as 0FFF.
        for (qsizetype i = 1; i < expected.size(); i += 2)
            expected[i] = char(expected[i] & 0x0F);
    }
    const auto back = sdk::decompress(whole, scheme, raw.size());
    if (!back || *back != expected)
        std::abort(); // the reader takes every stream the writer writes
    const qint64 skipped = raw.isEmpty() ? 0 : data[2] * 7 % raw.size();
    sdk::PixelReader reader(whole, scheme);
    QByteArray rest(raw.size() - skipped, Qt::Uninitialized);
    if (!reader.skip(skipped) ||
        !reader.read(reinterpret_cast<std::uint8_t*>(rest.data()), rest.size()) ||
        rest != expected.mid(skipped))
        std::abort(); // a skip goes on where reading would

    // The input taken as packed data is read without a step outside it.
    (void)sdk::decompress(QByteArrayView(data + 3, qsizetype(size - 3)), scheme, raw.size());
    return 0;
}
