// The shared table of named keys and text to key strings.
#include <gtest/gtest.h>

#include "platform/key_names.h"

namespace lumiere {
namespace {

TEST(KeyNames, ScriptAndBrowserNamesGiveTheSameKeyString) {
  struct Case {
    const char* script;
    const char* browser;
    std::string key;
  };
  const Case cases[] = {
      {"Enter", "Enter", "\r"},
      {"Esc", "Escape", "\x1b"},
      {"Backspace", "Backspace", "\b"},
      {"Tab", "Tab", "\t"},
      {"Left", "ArrowLeft", std::string{'\0', 'K'}},
      {"Right", "ArrowRight", std::string{'\0', 'M'}},
      {"Up", "ArrowUp", std::string{'\0', 'H'}},
      {"Down", "ArrowDown", std::string{'\0', 'P'}},
      {"PgUp", "PageUp", std::string{'\0', 'I'}},
      {"PgDn", "PageDown", std::string{'\0', 'Q'}},
      {"Ins", "Insert", std::string{'\0', 'R'}},
      {"Del", "Delete", std::string{'\0', 'S'}},
      {"F1", "F1", std::string{'\0', '\x3B'}},
      {"F10", "F10", std::string{'\0', '\x44'}},
      {"Shift", "Shift", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyOfName(c.script), c.key) << c.script;
    EXPECT_EQ(KeyOfName(c.browser, KeyNaming::Browser), c.key) << c.browser;
  }
}

TEST(KeyNames, UnknownNamesAndTheOtherNamingGiveNothing) {
  EXPECT_EQ(KeyOfName("ArrowLeft"), std::nullopt);
  EXPECT_EQ(KeyOfName("Esc", KeyNaming::Browser), std::nullopt);
  EXPECT_EQ(KeyOfName(""), std::nullopt);
  EXPECT_EQ(KeyOfName("", KeyNaming::Browser), std::nullopt);
  EXPECT_EQ(KeyOfName("a"), std::nullopt);
}

TEST(KeyNames, TextBecomesCodePage437Keys) {
  EXPECT_EQ(TextKeys("+*é1"), (std::vector<std::string>{"+", "*", "\x82", "1"}));
  EXPECT_EQ(TextKeys("€\x01"), std::vector<std::string>{});  // not in code page 437; a control character
  EXPECT_EQ(TextKeys("\xC3"), std::vector<std::string>{});    // cut short
}

}  // namespace
}  // namespace lumiere
