/*
 * Cuts the screen's text into rows and keeps each row twice: as separate characters, for reading
 * by column, and as one string, for searching. The constructor fills both lists together, so one
 * row number serves for either. Searches first turn the wanted French text into what the edition
 * prints, then compare bytes within a single row; a text that runs over two rows is not found.
 */
#include "describe/text_grid.h"

#include <algorithm>

#include "text/cp437_text.h"
#include "text/utf8.h"

namespace lumiere {

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

TextGrid::TextGrid(std::string_view utf8, TextEdition edition) : edition_(edition) {
  while (!utf8.empty()) {
    const size_t end = utf8.find('\n');
    const std::string_view line = utf8.substr(0, end);
    std::vector<std::string> cells;
    for (size_t i = 0; i < line.size();) {
      const size_t start = i;
      if (DecodeUtf8(line, i) == kMalformedUtf8) ++i;  // a stray byte is a cell of its own
      cells.emplace_back(line.substr(start, i - start));
    }
    rows_.push_back(std::move(cells));
    lines_.emplace_back(line);
    // A final newline adds no empty row, since nothing is left for the loop, but blank rows in
    // between count: "a\n\nb" gives three.
    if (end == std::string_view::npos) break;
    utf8.remove_prefix(end + 1);
  }
}

std::string TextGrid::At(int row, int column, int length) const {
  std::string out;
  if (row < 1 || row > static_cast<int>(rows_.size())) return out;
  const std::vector<std::string>& cells = rows_[static_cast<size_t>(row - 1)];
  // Columns left of the grid use up part of the length: column -1 with length 4 reads only cells 1
  // and 2.
  for (int c = std::max(column, 1); c < column + length && c <= static_cast<int>(cells.size()); ++c) {
    out += cells[static_cast<size_t>(c - 1)];
  }
  return out;
}

std::string TextGrid::TrimmedAt(int row, int column, int length) const {
  return Trimmed(At(row, column, length));
}

std::string TextGrid::Row(int row) const {
  if (row < 1 || row > static_cast<int>(lines_.size())) return {};
  return Trimmed(lines_[static_cast<size_t>(row - 1)]);
}

std::string TextGrid::Shown(std::string_view text) const {
  // Without the blanks around it: a translation is padded with blanks to its
  // original's length.
  const std::optional<std::string> cp437 = Utf8ToCp437(text);
  // A text with a character outside CP437 cannot be put through the edition's table, which works
  // on CP437, so it is searched for as written.
  if (edition_ == TextEdition::Original || !cp437) return Trimmed(text);
  return Trimmed(Cp437ToUtf8(TextInEdition(edition_, *cp437)));
}

// A blank text trims to nothing and is found in any row that exists.
bool TextGrid::RowHas(int row, std::string_view text) const {
  if (row < 1 || row > static_cast<int>(lines_.size())) return false;
  return lines_[static_cast<size_t>(row - 1)].find(Shown(text)) != std::string::npos;
}

bool TextGrid::Has(std::string_view text) const {
  const std::string shown = Shown(text);
  for (const std::string& line : lines_) {
    if (line.find(shown) != std::string::npos) return true;
  }
  return false;
}

}  // namespace lumiere
