// The one UTF-8 decoder: what each sequence gives, where a malformed one
// leaves the reader, and what the text conversions make of it.
#include <gtest/gtest.h>

#include "text/cp437_text.h"
#include "text/utf8.h"

namespace lumiere {
namespace {

TEST(Utf8, DecodesEachLengthAndRefusesMalformedSequencesWithoutMoving) {
  struct Case {
    std::string_view bytes;
    char32_t code;
    size_t next;  // where the reader stands afterwards
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {"\xC3\xA9", U'é', 2},
      {"\xE2\x94\x80", U'─', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\x80", kMalformedUtf8, 0},          // a stray continuation byte
      {"\xF8\x80\x80\x80", kMalformedUtf8, 0},  // no such lead byte
      {"\xC3", kMalformedUtf8, 0},          // cut at the end of the text
      {"\xE2\x94" "A", kMalformedUtf8, 0},  // broken by an ASCII byte
  };
  for (const Case& c : cases) {
    size_t i = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, i), c.code) << testing::PrintToString(c.bytes);
    EXPECT_EQ(i, c.next) << testing::PrintToString(c.bytes);
  }
}

TEST(Utf8, TextConversionsRefuseWhatCodePage437CannotHold) {
  EXPECT_EQ(Utf8ToCp437("réel"), std::string("r\x82" "el"));
  EXPECT_EQ(Utf8ToCp437("r\xC3"), std::nullopt);       // malformed
  EXPECT_EQ(Utf8ToCp437("\xE2\x82\xAC"), std::nullopt);  // the euro sign has no code
  EXPECT_EQ(Cp437ToUtf8(*Utf8ToCp437("lumière ─ ☺")), "lumière ─ ☺");
}

}  // namespace
}  // namespace lumiere
