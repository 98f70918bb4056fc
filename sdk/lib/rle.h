#pragma once
// The run-length schemes of MBM bitmap data: packing a stream of pixel data and unpacking it.

#include "lereader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

namespace sdk {

enum Compression : std::uint32_t {
    NoCompression = 0,
    ByteRle = 1,
    TwelveBitRle = 2,
    SixteenBitRle = 3,
    TwentyFourBitRle = 4,
};

// The scheme of a bitmap of `bpp` bits per pixel.
Compression compressionFor(int bpp);
// The bytes a scheme counts its runs in: 1, 2 or 3.
int unitSize(Compression scheme);

// Packs a bitmap's pixel data, `totalBytes` in all (its padded rows, a multiple of the scheme's
// unit), as it arrives a row or any other piece at a time, appending to `out`. Runs start and end
// where the SDK's bmconv starts and ends them, and the writer decides on the way, as that tool
// does, whether the bitmap is stored raw instead: from then on storesRaw() is true, nothing more
// is packed, and what was appended is the caller's to drop. 12-bit RLE is never stored raw.
// `wholeStream` packs to the end all the same, for a look at the stream the rules give.
class RleWriter {
public:
    RleWriter(Compression scheme, qint64 totalBytes, QByteArray& out, bool wholeStream = false);
    RleWriter(const RleWriter&) = delete;
    RleWriter& operator=(const RleWriter&) = delete;

    void feed(const std::uint8_t* data, qint64 size);
    // Appends the last packed bytes; call it once every byte has been fed. Without it, some of
    // the packed bytes never reach `out`.
    void finish();
    bool storesRaw() const { return m_raw; }
    qint64 written() const { return m_written; }

private:
    enum class Step { Walk, Run, FirstLiteralTest, Literal, Tail, Done };

    template <int Unit> void walk();
    template <int Unit> unsigned unitAt(qint64 i) const;
    void feedTwelveBit(const std::uint8_t* data, qint64 size);
    void putTwelveBitRun();
    void putRun(int count);
    void putLiteral(qint64 from, qint64 count);
    bool passedThreshold();
    void put(const std::uint8_t* data, qint64 size);
    void flush();

    Compression m_scheme;
    int m_unit;
    qint64 m_units;     // in the whole buffer
    qint64 m_walkEnd;   // the walk goes on while its position is below this
    qint64 m_threshold; // stored raw once the packed bytes pass this
    bool m_decides;
    QByteArray& m_out;
    qint64 m_written = 0;
    bool m_raw = false;

    // The bytes fed and not yet packed, from unit m_base on.
    std::vector<std::uint8_t> m_pending;
    qint64 m_base = 0;
    Step m_step = Step::Walk;
    qint64 m_at = 0;     // where the walk stands, or where the current block starts
    qint64 m_next = 0;   // the next unit the current block looks at
    qint64 m_unsent = 0; // the first unit of the current literal not yet written
    int m_runCount = 0;  // units of the current run not yet written
    std::uint8_t m_runUnit[3] = {};
    unsigned m_runValue = 0;
    // 12-bit RLE: the run being counted, and half a word left over from the last piece.
    unsigned m_word = 0;
    int m_wordRun = 0;
    int m_halfWord = -1;

    static constexpr int kBlock = 16 * 1024;
    std::uint8_t m_block[kBlock];
    int m_used = 0;
};

// The packed stream of a whole buffer, as the rules give it, also where they would store the
// bitmap raw.
QByteArray compress(QByteArrayView raw, Compression scheme);
// What a bitmap stores of a whole buffer: the packed stream, or nullopt where the rules store it
// raw.
std::optional<QByteArray> compressedForm(QByteArrayView raw, Compression scheme);
// Unpacks exactly `expected` bytes; nullopt when the data ends early or overruns.
std::optional<QByteArray> decompress(QByteArrayView packed, Compression scheme, qint64 expected);

// Reads a bitmap's stored pixel data piece by piece, unpacking it on the way, so that a large
// bitmap never needs a second whole copy. One reader goes through the stored data; copies of a
// PixelReader go on from where it stood.
class PixelReader {
public:
    PixelReader(QByteArrayView stored, Compression scheme);
    // The next `count` bytes of unpacked pixel data; false when the data ends early.
    bool read(std::uint8_t* out, qint64 count);
    // Passes over the next `count` bytes of unpacked pixel data without unpacking them; a copy
    // of the reader taken before goes on from there.
    bool skip(qint64 count);
    // Whether the last read ended on the end of a run rather than inside one.
    bool endsCleanly() const { return m_left == 0; }
    // How many bytes of the stored data have been taken up so far; what is left of a literal
    // (all of an uncompressed bitmap's data is one) is not.
    qint64 consumed() const { return m_in.pos() - (m_run ? 0 : m_literal.size()); }

private:
    bool nextSegment();
    qint64 twelveBitWords(std::uint8_t* out, qint64 count);
    void take(std::uint8_t* out, qint64 n);

    LeReader m_in;
    Compression m_scheme;
    int m_unit = 1;
    qint64 m_left = 0;         // bytes left in the current run or literal
    bool m_run = false;        // a run repeats m_value; a literal copies from the data
    std::uint8_t m_value[3]{}; // one pixel of the run
    int m_phase = 0;           // byte of m_value that comes next
    QByteArrayView m_literal;  // what is left of the current literal
};

} // namespace sdk
