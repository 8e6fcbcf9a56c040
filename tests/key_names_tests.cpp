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

// What a script accepts: every name the script, a browser or the window
// gives a key, in any case; a single letter keeps its case (it is a
// character, not a name).
TEST(KeyNames, AnyNameInAnyCaseGivesItsKey) {
  struct Case {
    const char* name;
    std::optional<std::string> key;
  };
  const Case cases[] = {
      {"Escape", "\x1b"},  {"ESC", "\x1b"},      {"Return", "\r"},    {"enter", "\r"},
      {"right", std::string{'\0', 'M'}},          {"ARROWLEFT", std::string{'\0', 'K'}},
      {"pageup", std::string{'\0', 'I'}},         {"Delete", std::string{'\0', 'S'}},
      {"f11", std::string{'\0', '\x85'}},         {"Control", ""},       {"alt", ""},
      {"Space", " "},       {"Enterr", std::nullopt}, {"a", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyOfAnyName(c.name), c.key) << c.name;
}

TEST(KeyNames, TextBecomesCodePage437Keys) {
  EXPECT_EQ(TextKeys("+*é1"), (std::vector<std::string>{"+", "*", "\x82", "1"}));
  EXPECT_EQ(TextKeys("€\x01"), std::vector<std::string>{});  // not in code page 437; a control character
  EXPECT_EQ(TextKeys("\xC3"), std::vector<std::string>{});    // cut short
}

TEST(KeyNames, BrowserKeysMapAsTheWindowMapsThem) {
  struct Case {
    const char* key;
    bool ctrl, alt;
    std::string expected;
  };
  const Case cases[] = {
      {"ArrowLeft", false, false, std::string{'\0', 'K'}},
      {"F10", false, false, std::string{'\0', '\x44'}},
      {"Escape", true, false, "\x1b"},  // a named key keeps its string under Ctrl
      {"+", false, false, "+"},          // AZERTY: Shift and the = key
      {"*", false, false, "*"},
      {"é", false, false, "\x82"},
      {"7", false, false, "7"},          // AZERTY: Shift and the & key
      {"a", true, false, "\x01"},
      {"Z", true, false, "\x1a"},       // Ctrl+Shift+Z
      {"@", true, true, "@"},            // AltGr on Windows
      {"Shift", false, false, ""},
      {"Control", true, false, ""},
      {"AltGraph", true, true, ""},
      {"Dead", false, false, ""},
      {"€", false, false, ""},           // not in code page 437
      {"Unidentified", false, false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BrowserKey(c.key, c.ctrl, c.alt), c.expected) << c.key;
}

}  // namespace
}  // namespace lumiere
