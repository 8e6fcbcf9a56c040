/*
 * Turns a frame into lines of UTF-8 text by looking up each cell, 8 pixels wide, in an index of
 * font glyphs. ReadTextGrid packs a cell into one byte per pixel row, leftmost pixel in the top
 * bit, and GlyphIndex supplies the map, built once per cell height and then kept. Both sides must
 * pack their bits alike, since only an exact match finds a character.
 */
#include "session/text_readback.h"

#include <array>
#include <map>

#include "text/cp437_map.h"
#include "text/cp437_text.h"
#include "services/font_cp437.h"

namespace lumiere {
namespace {

using CellBits = std::array<uint8_t, 16>;

// Glyph bitmap -> code, for cells of `height` rows (every 16/height-th font row).
const std::map<CellBits, int>& GlyphIndex(int height) {
  static std::map<int, std::map<CellBits, int>> indexes;
  auto [it, fresh] = indexes.try_emplace(height);
  if (fresh) {
    // `height` must divide 16: cells of 8 rows use font rows 0, 2, 4 up to 14.
    const int step = 16 / height;
    for (int code = 255; code >= 1; --code) {  // lower codes win a tie
      CellBits bits{};
      bool blank = true;
      for (int r = 0; r < height; ++r) {
        bits[r] = kFontCp437[code][r * step];
        blank = blank && bits[r] == 0;
      }
      if (!blank) it->second[bits] = code;
    }
  }
  return it->second;
}

}  // namespace

std::string ReadTextGrid(const Frame& frame) {
  const int cell_h = frame.mode == 13 ? 8 : 16;
  // Pixels beyond the last whole cell are left out; 640 by 480 with 16-row cells gives 80 columns
  // and 30 rows.
  const int rows = frame.height / cell_h, columns = frame.width / 8;
  const auto& index = GlyphIndex(cell_h);
  std::string out;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      int colour = 0;
      bool mixed = false;
      CellBits bits{};
      for (int y = 0; y < cell_h; ++y) {
        for (int x = 0; x < 8; ++x) {
          const uint8_t p = frame.At(column * 8 + x, row * cell_h + y);
          if (p == 0) continue;
          if (colour != 0 && p != colour) mixed = true;
          colour = p;
          bits[y] |= static_cast<uint8_t>(0x80 >> x);
        }
      }
      if (colour == 0) {
        out += ' ';
        continue;
      }
      auto found = mixed ? index.end() : index.find(bits);
      if (found == index.end()) {
        out += "\u00B7";
      } else {
        AppendUtf8(out, kCp437ToUnicode[found->second]);
      }
    }
    out += '\n';
  }
  return out;
}

}  // namespace lumiere
