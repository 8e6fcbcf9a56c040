// UTF-8, the one decoder and encoder of the program: the texts of the source
// (at compile time), the script's keys and file names, the window's text input
// and the read-backs all go through these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumiere {

inline constexpr char32_t kMalformedUtf8 = 0xFFFFFFFF;

// Decodes the sequence that starts at s[i]: returns its code point and moves
// i past it, or returns kMalformedUtf8 and leaves i where it was (a stray
// continuation byte, an invalid lead byte, a cut or broken sequence). Each
// caller chooses what a malformed sequence means: the texts refuse it, the
// window's text input skips its first byte.
constexpr char32_t DecodeUtf8(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  const int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) return kMalformedUtf8;
  char32_t c = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size()) return kMalformedUtf8;
    const unsigned char b = byte(i + k);
    if ((b >> 6) != 0x2) return kMalformedUtf8;
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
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

}  // namespace lumiere
