// The 8 x 16 code page 437 font used for every text cell.
//
// kFontCp437[code][row] is the row'th pixel row (top to bottom) of the glyph
// of code; bit 7 is the leftmost pixel. The table is generated from GNU
// Unifont by tools/make_font.py (see the top of font_cp437.cpp for its
// licence). No two codes with visible glyphs share a glyph, which lets text be
// read back from the pixels of a cell; codes 0x00, 0x20 and 0xFF are blank.
#pragma once

#include <cstdint>

namespace lumiere {

extern const uint8_t kFontCp437[256][16];

}  // namespace lumiere
