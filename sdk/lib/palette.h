#pragma once
// The colours of the phone's bitmaps: the fixed 16- and 256-colour palettes and the mapping of a
// source colour onto them and onto grey levels.

#include "pixels.h"

namespace sdk {

// The colour every conversion starts from: the two Windows system greys, exactly 808080 and
// C0C0C0, become the phone's greys 7F7F7F and BBBBBB.
inline Rgb sourceColour(Rgb colour) {
    const Rgb rgb = colour & 0xFFFFFF;
    return rgb == 0x808080 ? 0xFF7F7F7Fu : rgb == 0xC0C0C0 ? 0xFFBBBBBBu : colour;
}
// The palette index of a source colour at 4 bpp (16 colours) or 8 bpp (256 colours), picked from
// its coarse colour cell as the phone's own tools pick it.
int paletteIndex(Rgb colour, int paletteSize);
Rgb paletteColour(int index, int paletteSize);
// The grey level of 0 (black) to 255 (white) that grey depths keep the top bits of.
int grey256(Rgb colour);

} // namespace sdk
