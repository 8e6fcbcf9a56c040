#include "describe/text_grid.h"

#include <algorithm>

namespace lumiere {
namespace {

size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 6) return 2;
  if ((lead >> 4) == 14) return 3;
  return 4;
}

}  // namespace

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

TextGrid::TextGrid(std::string_view utf8) {
  while (!utf8.empty()) {
    const size_t end = utf8.find('\n');
    const std::string_view line = utf8.substr(0, end);
    std::vector<std::string> cells;
    for (size_t i = 0; i < line.size();) {
      const size_t n = std::min(Utf8Length(static_cast<unsigned char>(line[i])), line.size() - i);
      cells.emplace_back(line.substr(i, n));
      i += n;
    }
    rows_.push_back(std::move(cells));
    lines_.emplace_back(line);
    if (end == std::string_view::npos) break;
    utf8.remove_prefix(end + 1);
  }
}

std::string TextGrid::At(int row, int column, int length) const {
  std::string out;
  if (row < 1 || row > static_cast<int>(rows_.size())) return out;
  const std::vector<std::string>& cells = rows_[static_cast<size_t>(row - 1)];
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

bool TextGrid::RowHas(int row, std::string_view text) const {
  if (row < 1 || row > static_cast<int>(lines_.size())) return false;
  return lines_[static_cast<size_t>(row - 1)].find(text) != std::string::npos;
}

bool TextGrid::Has(std::string_view text) const {
  for (const std::string& line : lines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace lumiere
