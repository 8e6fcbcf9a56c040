#include "session/describe_screen.h"

#include <algorithm>
#include <cstring>

#include "session/text_readback.h"
#include "describe/describe.h"
#include "text/utf8.h"

namespace lumiere {
namespace {

// A cell that a screen reader should not read: the read-back's mark for an
// unmatched cell (a picture under the text), or a box drawing or block
// character (U+2500 to U+259F: a frame, or a solid part of a picture that
// happens to match the full block).
bool IsSilent(char32_t c) { return c == U'\u00B7' || (c >= U'\u2500' && c <= U'\u259F'); }

// A text row as words: silent cells become blanks, and runs of blanks one.
std::string Words(const std::string& row) {
  std::string out;
  for (size_t i = 0; i < row.size();) {
    const size_t start = i;
    const char32_t c = DecodeUtf8(row, i);
    if (c == kMalformedUtf8) ++i;  // the read-back writes none; a stray byte is kept
    if (c == U' ' || IsSilent(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out.append(row, start, i - start);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string DescribeScreen(ScreenId screen, const Services& sv, const Globals& g, const std::string& text_grid) {
  const TextGrid grid(text_grid, sv.text_edition());
  return Describe({screen, sv, g, grid});
}

std::string DescribeScreen(ScreenId screen, const Services& sv, const Globals& g) {
  return DescribeScreen(screen, sv, g, ReadTextGrid(sv.frame()));
}

std::string LiveRegionText(ScreenId screen, const Services& sv, const Globals& g) {
  const std::string grid = ReadTextGrid(sv.frame());
  std::string out = DescribeScreen(screen, sv, g, grid);
  const TextGrid rows(grid);
  for (int row = 1; row <= sv.text_rows(); ++row) {
    const std::string text = Words(rows.Row(row));
    if (!text.empty()) out += "\n" + text;
  }
  return out;
}

bool DescriptionWatcher::Update(ScreenId screen, const Services& sv, const Globals& g) {
  const Frame& frame = sv.frame();
  const size_t size = static_cast<size_t>(frame.width) * frame.height;
  const bool same_screen = started_ && screen == screen_;
  if (same_screen && frame.generation == generation_) return false;
  generation_ = frame.generation;
  if (same_screen && pixels_.size() == size && std::memcmp(pixels_.data(), frame.pixels.data(), size) == 0) {
    return false;
  }
  started_ = true;
  screen_ = screen;
  pixels_.assign(frame.pixels.begin(), frame.pixels.begin() + static_cast<std::ptrdiff_t>(size));
  std::string description = DescribeScreen(screen, sv, g);
  if (description == description_) return false;
  description_ = std::move(description);
  return true;
}

}  // namespace lumiere
