// The editions' lookup: one index per catalogue, built on first use.
#include "services/editions.h"

#include <unordered_map>

namespace lumiere {
namespace {

using Index = std::unordered_map<std::string_view, std::string_view>;

Index IndexOf(std::span<const CatalogueRow> rows) {
  Index index;
  // Keys and values are views into the catalogue rows, so the rows' text must outlive the index.
  // emplace keeps the first row when two share an original.
  for (const CatalogueRow& row : rows) index.emplace(row.original, row.translated);
  return index;
}

const Index* IndexOfEdition(TextEdition edition) {
  // The first call builds both indexes, whichever edition it asks for; later calls reuse them.
  static const Index corrected = IndexOf(CatalogueRows(CatalogueOf(TextEdition::Corrected)));
  static const Index english = IndexOf(CatalogueRows(CatalogueOf(TextEdition::English)));
  switch (edition) {
    case TextEdition::Corrected: return &corrected;
    case TextEdition::English: return &english;
    case TextEdition::Original: break;
  }
  return nullptr;
}

}  // namespace

std::span<const CatalogueRow> TextCorrections() { return CatalogueRows(CatalogueOf(TextEdition::Corrected)); }

// The whole text must match byte for byte, blanks included. A miss returns the caller's own view,
// valid only as long as the argument's bytes, while a hit points at the catalogue's text.
std::string_view TextInEdition(TextEdition edition, std::string_view cp437) {
  const Index* index = IndexOfEdition(edition);
  if (index == nullptr) return cp437;
  const auto found = index->find(cp437);
  return found == index->end() ? cp437 : found->second;
}

std::string_view CorrectedText(std::string_view cp437) { return TextInEdition(TextEdition::Corrected, cp437); }

std::string_view TextEditionName(TextEdition edition) {
  switch (edition) {
    case TextEdition::Corrected: return "corrected";
    case TextEdition::English: return "english";
    case TextEdition::Original: break;
  }
  return "original";
}

std::string_view CatalogueOf(TextEdition edition) {
  switch (edition) {
    case TextEdition::Corrected: return "fr_corrige";
    case TextEdition::English: return "en";
    case TextEdition::Original: break;
  }
  return {};
}

// Corrected shares "fr" with Original, so passing its code through EditionOfLanguage yields
// Original, not Corrected.
std::string_view LanguageOf(TextEdition edition) { return edition == TextEdition::English ? "en" : "fr"; }

std::optional<TextEdition> EditionOfLanguage(std::string_view code) {
  if (code == "fr") return TextEdition::Original;
  if (code == "en") return TextEdition::English;
  // The comparison is exact: "FR" or "fr_corrige" ends here too.
  return std::nullopt;
}

}  // namespace lumiere
