#include "session/describe_screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

bool Lowercase(char c) { return c >= 'a' && c <= 'z'; }

// A capital or a digit standing alone: a letter a drawing is made of (the
// hatching's and the retina's "V"), or what a ray crossing a label leaves of
// it (the "1" of "F1"). The describer says such labels from the state. A
// legend's letter ("F = Foyer") and a number with its unit ("2 cm") stay.
bool DrawnLetter(std::string_view word, std::string_view next) {
  if (word.size() != 1) return false;
  const char c = word[0];
  if (c >= 'A' && c <= 'Z') return next != "=";
  if (c >= '0' && c <= '9') return next != "=" && (next.empty() || !Lowercase(next[0]));
  return false;
}

// A text row as words: silent cells become blanks, runs of blanks one, and
// drawn letters are left out.
std::string Words(const std::string& row) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < row.size();) {
    const size_t start = i;
    const char32_t c = DecodeUtf8(row, i);
    if (c == kMalformedUtf8) ++i;  // the read-back writes none; a stray byte is kept
    if (c == U' ' || IsSilent(c)) {
      if (!words.back().empty()) words.emplace_back();
      continue;
    }
    words.back().append(row, start, i - start);
  }
  if (words.back().empty()) words.pop_back();
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (DrawnLetter(word, i + 1 < words.size() ? std::string_view(words[i + 1]) : std::string_view())) continue;
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

// The sentences of a description, each with its full stop.
std::vector<std::string_view> SplitSentences(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool end = (c == '.' || c == '!' || c == '?') && (i + 1 == text.size() || text[i + 1] == ' ');
    if (!end) continue;
    out.push_back(text.substr(start, i + 1 - start));
    start = i + 2;
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    out.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

bool Holds(const std::vector<std::string_view>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::string DescribeScreen(ScreenId screen, const Services& sv, const Globals& g, const std::string& text_grid) {
  const TextGrid grid(text_grid, sv.textEdition());
  return Describe({screen, sv, g, grid});
}

std::string DescribeScreen(ScreenId screen, const Services& sv, const Globals& g) {
  return DescribeScreen(screen, sv, g, ReadTextGrid(sv.frame()));
}

std::string LiveRegionText(ScreenId screen, const Services& sv, const Globals& g) {
  const std::string grid = ReadTextGrid(sv.frame());
  std::string out = DescribeScreen(screen, sv, g, grid);
  const TextGrid rows(grid);
  for (int row = 1; row <= sv.textRows(); ++row) {
    const std::string text = Words(rows.Row(row));
    if (!text.empty()) out += "\n" + text;
  }
  return out;
}

std::string ChangedSentences(std::string_view before, std::string_view now) {
  const std::vector<std::string_view> heard = SplitSentences(before);
  std::string out;
  for (const std::string_view sentence : SplitSentences(now)) {
    if (Holds(heard, sentence)) continue;
    if (!out.empty()) out += ' ';
    out += sentence;
  }
  return out;
}

std::string ChangedLiveText(std::string_view before, std::string_view now) {
  const std::vector<std::string_view> old_lines = SplitLines(before), new_lines = SplitLines(now);
  std::string out = new_lines.empty() ? std::string()
                                      : ChangedSentences(old_lines.empty() ? "" : old_lines[0], new_lines[0]);
  for (size_t i = 1; i < new_lines.size(); ++i) {
    if (std::find(old_lines.begin() + (old_lines.empty() ? 0 : 1), old_lines.end(), new_lines[i]) != old_lines.end()) {
      continue;
    }
    if (!out.empty()) out += '\n';
    out += new_lines[i];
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
