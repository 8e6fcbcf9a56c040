// The catalogues of po/, compiled into the program at build time by
// tools/catalogues.py (the generated catalogues.cpp): for each catalogue the
// rows it translates, each the French original exactly as a screen prints it
// and its translation, both in code page 437. A translation is never longer
// than the room its original has and at least as long as the original
// (padded with blanks), so it covers every cell the original covers.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace lumiere {

struct CatalogueRow {
  std::string_view original;    // code page 437, as printed
  std::string_view translated;  // code page 437
  std::string_view note;        // UTF-8: the translator's comment (the corrected edition says what was wrong)
};

// The rows of the catalogue po/<name>.po; none for an unknown name.
std::span<const CatalogueRow> CatalogueRows(std::string_view name);

}  // namespace lumiere
