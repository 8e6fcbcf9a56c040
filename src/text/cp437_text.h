// Texts are written in the source as UTF-8 and converted once, at compile
// time, to code page 437 bytes: "Objet réel"_cp is a std::string_view of CP437
// bytes, and a character that code page 437 lacks stops the build.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/cp437_map.h"
#include "text/utf8.h"

namespace lumiere {

template <size_t N>
struct Cp437Literal {
  char bytes[N]{};
  size_t length = 0;

  consteval Cp437Literal(const char (&utf8)[N]) {
    size_t i = 0;
    const size_t n = N - 1;  // without the terminating NUL
    while (i < n) {
      char32_t c = DecodeUtf8(std::string_view(utf8, n), i);
      if (c == kMalformedUtf8) throw "malformed UTF-8 in a text";
      int code = UnicodeToCp437(c);
      if (code < 0) throw "a text holds a character that code page 437 lacks";
      bytes[length++] = static_cast<char>(code);
    }
  }
};

template <Cp437Literal L>
constexpr std::string_view operator""_cp() {
  return std::string_view(L.bytes, L.length);
}

// A text the learner reads, in its French original: TR("Objet réel") is
// "Objet réel"_cp, and marks the text for the catalogues (po/lumiere.pot is
// extracted from the TR keyword). The print services look the original up in
// the chosen edition's catalogue, so the code keeps the French it shows. A
// comment "TRANSLATORS: max N columns" just before a text gives translations
// N cells where the layout leaves more room than the original's length.
#define TR(french) french##_cp

// A UTF-8 phrase marked for the catalogues where it is written (a table, the
// screens' labels), to be translated where it is used (Say, describe/).
#define N_(french) french

// Run-time conversions (script input, file names, read-backs).
// Returns nothing when the text holds a character without a CP437 code.
inline std::optional<std::string> Utf8ToCp437(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = DecodeUtf8(utf8, i);
    if (c == kMalformedUtf8) return std::nullopt;
    int code = UnicodeToCp437(c);
    if (code < 0) return std::nullopt;
    out.push_back(static_cast<char>(code));
  }
  return out;
}

inline std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) AppendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(ch)]);
  return out;
}

}  // namespace lumiere
