// The text grid as the learner sees it, read back from the screen: rows of
// cells, each cell one character (UTF-8). The describers read the labels and
// messages a screen has written from it, so that what they say is what the
// screen shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/editions.h"

namespace lumiere {

class TextGrid {
 public:
  // `utf8`: one line per text row, as the read-back gives it; `edition`:
  // the edition the screen printed its texts in.
  explicit TextGrid(std::string_view utf8, TextEdition edition = TextEdition::Original);

  // The `length` cells from (row, column), both counted from 1; cells
  // outside the grid read as nothing.
  std::string At(int row, int column, int length) const;
  // The same, without the blanks around it.
  std::string TrimmedAt(int row, int column, int length) const;
  // A whole row without the blanks around it.
  std::string Row(int row) const;
  // Whether the row (the grid) shows `text`: a screen's text in its French
  // original (whole, as the screen prints it) is looked for as the
  // edition shows it; any other text as it is.
  bool RowHas(int row, std::string_view text) const;
  bool Has(std::string_view text) const;

 private:
  std::vector<std::vector<std::string>> rows_;  // rows_[r][c]: the cell at row r + 1, column c + 1
  std::vector<std::string> lines_;              // each row as one UTF-8 string
  TextEdition edition_;

  std::string Shown(std::string_view text) const;
};

std::string Trimmed(std::string_view text);

}  // namespace lumiere
