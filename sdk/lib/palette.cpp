/*
 * Maps colours to the indices of two fixed palettes, indices back to colours, and colours to grey
 * levels. paletteIndex does not search the palette for each pixel: it cuts the colour down to a
 * coarse cell and looks that up in a table. Each table is built on first use by nearestEntry,
 * which compares the cell's colour with every paletteColour. The indices are what bitmaps store,
 * so the order of the palette entries must not change.
 */
#include "palette.h"

#include <array>
#include <cstdlib>

namespace sdk {

namespace {

constexpr std::array<Rgb, 16> kPalette16 = {
    0x000000, 0x555555, 0x800000, 0x808000, 0x008000, 0xFF0000, 0xFFFF00, 0x00FF00,
    0xFF00FF, 0x0000FF, 0x00FFFF, 0x800080, 0x000080, 0x008080, 0xAAAAAA, 0xFFFFFF,
};

// Entries 108 to 147: greys and pure red, green and blue at levels that the colour cube, with its
// steps of 0x33, does not have.
constexpr std::array<Rgb, 40> kPalette256Greys = {
    0x111111, 0x222222, 0x444444, 0x555555, 0x777777, 0x110000, 0x220000, 0x440000,
    0x550000, 0x770000, 0x001100, 0x002200, 0x004400, 0x005500, 0x007700, 0x000011,
    0x000022, 0x000044, 0x000055, 0x000077, 0x000088, 0x0000AA, 0x0000BB, 0x0000DD,
    0x0000EE, 0x008800, 0x00AA00, 0x00BB00, 0x00DD00, 0x00EE00, 0x880000, 0xAA0000,
    0xBB0000, 0xDD0000, 0xEE0000, 0x888888, 0xAAAAAA, 0xBBBBBB, 0xDDDDDD, 0xEEEEEE,
};

constexpr std::array<Rgb, 256> makePalette256() {
    std::array<Rgb, 256> p{};
    for (int k = 0; k < 256; ++k) {
        if (k >= 108 && k <= 147) {
            p[k] = kPalette256Greys[k - 108];
            continue;
        }
        // The other 216 entries are a cube of six levels a component, red changing fastest. Entry
        // 107 is 0xFFFF66; entry 148 continues with x = 108, which gives 0x000099.
        const int x = k < 108 ? k : k - 40;
        const unsigned r = (x % 6) * 0x33, g = ((x / 6) % 6) * 0x33, b = (x / 36) * 0x33;
        p[k] = (r << 16) | (g << 8) | b;
    }
    return p;
}

constexpr auto kPalette256 = makePalette256();

// The palette entry nearest to a colour by the sum of the component differences, the lower
// index on a tie.
int nearestEntry(int r, int g, int b, int paletteSize) {
    // The start value exceeds the largest possible distance, 3 * 255 = 765, so entry 0 is always
    // taken first.
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < paletteSize; ++i) {
        const Rgb p = paletteColour(i, paletteSize);
        const int d = std::abs(r - redOf(p)) + std::abs(g - greenOf(p)) + std::abs(b - blueOf(p));
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// 8 bpp: cells of 16 levels a component, each matched at the cell's own level times 17.
const std::array<std::uint8_t, 4096>& cells256() {
    static const auto table = [] {
        std::array<std::uint8_t, 4096> t{};
        // c holds red, green and blue as one hex digit each: cell 0xF80 is matched as 255, 136, 0.
        for (int c = 0; c < 4096; ++c)
            t[c] =
                std::uint8_t(nearestEntry((c >> 8) * 17, ((c >> 4) & 15) * 17, (c & 15) * 17, 256));
        return t;
    }();
    return table;
}

// 4 bpp: cells of 32 levels a component, matched at round(cell * 255 / 7).
const std::array<std::uint8_t, 512>& cells16() {
    static const auto table = [] {
        // Adding half the divisor rounds to nearest: cell 4 gives 2047 / 14 = 146, for 145.7.
        auto level = [](int cell) { return (cell * 255 * 2 + 7) / 14; };
        std::array<std::uint8_t, 512> t{};
        for (int c = 0; c < 512; ++c)
            t[c] = std::uint8_t(nearestEntry(level(c >> 6), level((c >> 3) & 7), level(c & 7), 16));
        return t;
    }();
    return table;
}

} // namespace

int grey256(Rgb c) {
    // The weights add up to 8, so white stays 255; pure green gives 1275 / 8 = 159.
    return (2 * redOf(c) + 5 * greenOf(c) + blueOf(c)) / 8;
}

Rgb paletteColour(int index, int paletteSize) {
    // The masks keep any index inside its table. The tables hold no alpha, so it is set to opaque
    // here.
    return 0xFF000000u | (paletteSize == 16 ? kPalette16[index & 15] : kPalette256[index & 255]);
}

int paletteIndex(Rgb c, int paletteSize) {
    // Three bits a component: 0xFF8000 falls into cell (7 << 6) | (4 << 3) = 480.
    if (paletteSize == 16)
        return cells16()[((redOf(c) >> 5) << 6) | ((greenOf(c) >> 5) << 3) | (blueOf(c) >> 5)];
    return cells256()[((redOf(c) >> 4) << 8) | ((greenOf(c) >> 4) << 4) | (blueOf(c) >> 4)];
}

} // namespace sdk
