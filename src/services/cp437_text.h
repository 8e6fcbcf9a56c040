// Texts are written in the source as UTF-8 and converted once, at compile
// time, to code page 437 bytes: "Objet réel"_cp is a std::string_view of CP437
// bytes, and a character that code page 437 lacks stops the build.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/cp437_map.h"

namespace lumiere {

namespace cp437_detail {

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i,
// or returns 0xFFFFFFFF for a malformed sequence.
constexpr char32_t DecodeUtf8(const char* s, size_t n, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) return 0xFFFFFFFF;
  char32_t c = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= n) return 0xFFFFFFFF;
    unsigned char b = byte(i + k);
    if ((b >> 6) != 0x2) return 0xFFFFFFFF;
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
}

}  // namespace cp437_detail

template <size_t N>
struct Cp437Literal {
  char bytes[N]{};
  size_t length = 0;

  consteval Cp437Literal(const char (&utf8)[N]) {
    size_t i = 0;
    const size_t n = N - 1;  // without the terminating NUL
    while (i < n) {
      char32_t c = cp437_detail::DecodeUtf8(utf8, n, i);
      if (c == 0xFFFFFFFF) throw "malformed UTF-8 in a text";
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

// Run-time conversions (script input, file names, read-backs).
// Returns nothing when the text holds a character without a CP437 code.
inline std::optional<std::string> Utf8ToCp437(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = cp437_detail::DecodeUtf8(utf8.data(), utf8.size(), i);
    if (c == 0xFFFFFFFF) return std::nullopt;
    int code = UnicodeToCp437(c);
    if (code < 0) return std::nullopt;
    out.push_back(static_cast<char>(code));
  }
  return out;
}

inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

inline std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) AppendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(ch)]);
  return out;
}

}  // namespace lumiere
