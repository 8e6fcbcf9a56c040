// The text grid laid over the graphics: opaque 8 x 16 cells (8 x 8 in the
// 320 x 200 mode), the wrap rule applied before each item, the scroll on the
// last row, and the number format (sign position, digits, one blank).
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "services/font_cp437.h"
#include "services/services.h"

namespace lumiere {

int Services::textRows() const { return frame_.mode == 12 ? 30 : 25; }
int Services::textColumns() const { return frame_.mode == 13 ? 40 : 80; }
int Services::cellHeight() const { return frame_.mode == 13 ? 8 : 16; }

void Services::SetTextColor(int colour) {
  if (colour < 0 || colour > 15) {
    throw FatalError("SetTextColor: colour " + std::to_string(colour) + " is outside 0..15");
  }
  foreground_ = colour;
}

void Services::MoveCursor(int row, int column) {
  if (row < 1 || row > textRows() || column < 1 || column > textColumns()) {
    throw FatalError("MoveCursor: row " + std::to_string(row) + ", column " + std::to_string(column) +
                     " is outside the " + std::to_string(textRows()) + " x " +
                     std::to_string(textColumns()) + " text grid");
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

namespace {

// kRowMasks[bits] has byte b set to 0xFF where bit (7 - b) of bits is set:
// one font row expanded to eight pixels, so a row is drawn with one 8-byte
// store (glyph pixels in the foreground colour, the rest 0).
constexpr std::array<uint64_t, 256> MakeRowMasks() {
  std::array<uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int b = 0; b < 8; ++b) {
      if (bits & (0x80 >> b)) masks[static_cast<size_t>(bits)] |= uint64_t{0xFF} << (8 * b);
    }
  }
  return masks;
}
constexpr std::array<uint64_t, 256> kRowMasks = MakeRowMasks();
static_assert(std::endian::native == std::endian::little, "row masks assume little-endian pixel order");

}  // namespace

void Services::DrawGlyph(int row, int column, unsigned char code) {
  const int h = cellHeight();
  const int x0 = (column - 1) * 8, y0 = (row - 1) * h;
  if (x0 + 8 > frame_.width || y0 + h > frame_.height) return;
  const uint64_t fg = uint64_t{0x0101010101010101} * static_cast<uint8_t>(foreground_);
  const int row_step = 16 / h;
  const uint8_t* glyph = kFontCp437[code];
  uint8_t* line = &frame_.pixels[static_cast<size_t>(y0) * frame_.width + x0];
  for (int r = 0; r < h; ++r, line += frame_.width) {
    const uint64_t pixels = kRowMasks[glyph[r * row_step]] & fg;
    std::memcpy(line, &pixels, sizeof pixels);
  }
}

void Services::NewLineAndScroll() {
  cursorColumn_ = 1;
  if (cursorRow_ < textRows()) {
    ++cursorRow_;
    return;
  }
  // A new line on the last row scrolls the whole screen up by one text row.
  const size_t band = static_cast<size_t>(cellHeight()) * frame_.width;
  const size_t total = static_cast<size_t>(frame_.height) * frame_.width;
  std::memmove(frame_.pixels.data(), frame_.pixels.data() + band, total - band);
  std::memset(frame_.pixels.data() + total - band, 0, band);
}

void Services::WriteItem(std::string_view cp437) {
  Touch();
  const int columns = textColumns();
  if (cursorColumn_ != 1 && static_cast<int>(cp437.size()) > columns - cursorColumn_ + 1) {
    NewLineAndScroll();
  }
  for (char ch : cp437) {
    if (cursorColumn_ > columns) NewLineAndScroll();
    DrawGlyph(cursorRow_, cursorColumn_, static_cast<unsigned char>(ch));
    ++cursorColumn_;
  }
}

void Services::PrintLine(std::string_view cp437) {
  WriteItem(InEdition(cp437));
  NewLineAndScroll();
}

void Services::PrintText(std::string_view cp437) { WriteItem(InEdition(cp437)); }

void Services::PrintNumber(double value, NewLine new_line) {
  std::string item(1, value < 0 ? '-' : ' ');
  const double magnitude = std::fabs(value);
  char digits[64];
  if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
    std::snprintf(digits, sizeof digits, "%.0f", magnitude);
  } else {
    std::snprintf(digits, sizeof digits, "%.7g", magnitude);
  }
  item += digits;
  item += ' ';
  WriteItem(item);
  if (new_line == NewLine::Yes) NewLineAndScroll();
}

}  // namespace lumiere
