// The editions of the course's texts. The screens print the French
// originals (marked TR in the sources); Services::PrintLine and PrintText
// look each item up whole in the chosen edition's catalogue, so no screen
// knows about editions. The original edition is the texts as written; the
// corrected French edition is po/fr_corrige.po; the English edition
// po/en.po.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "services/catalogues.h"

namespace lumiere {

enum class TextEdition : uint8_t { Original, Corrected, English };

// The corrected French edition's rows.
std::span<const CatalogueRow> TextCorrections();

// The item in the edition: its catalogue's translation, or the item itself
// when no row holds it whole.
std::string_view TextInEdition(TextEdition edition, std::string_view cp437);

// The corrected form of one printed item (TextInEdition of the corrected edition).
std::string_view CorrectedText(std::string_view cp437);

// "original", "corrected" or "english", as the state dump names the edition.
std::string_view TextEditionName(TextEdition edition);

// Whether the edition carries the corrected facts (the corrected French and
// the English editions), where a screen decides something the texts get wrong.
constexpr bool CorrectsFacts(TextEdition edition) { return edition != TextEdition::Original; }

// The name of the edition's catalogue, "fr_corrige" or "en" (po/NAME.po), and
// of its own pictures' folder inside each picture folder; empty for the
// original edition, which has neither.
std::string_view CatalogueOf(TextEdition edition);

// The language of the edition's texts: "fr" or "en".
std::string_view LanguageOf(TextEdition edition);

// The edition of a language's code ("fr", "en"), or nothing.
std::optional<TextEdition> EditionOfLanguage(std::string_view code);

}  // namespace lumiere
