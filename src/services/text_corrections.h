// The corrected edition of the course's texts: one table of rows, each an
// original text exactly as a screen prints it, its corrected form and the
// reason. Services::PrintLine and PrintText look an item up whole when the
// corrected edition is on, so no screen knows about it.
//
// A corrected text has exactly its original's length in code page 437
// cells (padded with blanks or reworded), so the blanks that erase it and
// the cells around it stay as they are.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lumiere {

enum class TextEdition : uint8_t { Original, Corrected };

struct TextCorrection {
  std::string_view original;   // code page 437, as printed
  std::string_view corrected;  // code page 437, the same length
  std::string_view reason;     // UTF-8: what is wrong (spelling, accent, unit, number, agreement, physics)
};

std::span<const TextCorrection> TextCorrections();

// The corrected form of one printed item, or the item itself when no row
// holds it whole.
std::string_view CorrectedText(std::string_view cp437);

// "original" or "corrected", as the state dump names the edition.
std::string_view TextEditionName(TextEdition edition);

}  // namespace lumiere
