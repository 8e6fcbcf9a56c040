// The window's keyboard: what a learner's key presses become in the
// program's key queue. One entry per key; characters from text input in code
// page 437 whatever the layout; extended keys as NUL + PC scan code;
// modifiers end a pause without queueing anything; the full-screen toggles
// never reach the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl_key_mapping.h"

namespace lumiere {
namespace {

using namespace std::string_literals;

std::string Ext(char scan_code) { return std::string{'\0', scan_code}; }

// The entries of one batch, as the backend takes them at its end.
std::vector<std::string> Entries(KeyStream& stream) {
  std::vector<std::string> out;
  stream.Take(out, true);
  return out;
}

// What the service queues from those entries: the non-empty ones.
std::vector<std::string> Queued(const std::vector<std::string>& entries) {
  std::vector<std::string> keys;
  for (const std::string& entry : entries) {
    if (!entry.empty()) keys.push_back(entry);
  }
  return keys;
}

TEST(TextInputTest, CharactersBecomeCodePage437OrAreDropped) {
  struct Case {
    const char* utf8;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"é", {"\x82"}},         // AZERTY key 2 unshifted
      {"è", {"\x8A"}},
      {"à", {"\x85"}},
      {"ç", {"\x87"}},
      {"ù", {"\x97"}},
      {"ê", {"\x88"}},         // dead circumflex then e
      {"+", {"+"}},            // keypad + and the main key give the same text
      {"*", {"*"}},
      {"-", {"-"}},
      {"7", {"7"}},
      {" ", {" "}},
      {"µ", {"\xE6"}},
      {"€", {}},               // no code page 437 code
      {"☺", {}},               // maps into the control range: not a typed key
      {"\x01", {}},            // control characters are keys, not text
      {"a€b", {"a", "b"}},     // one dropped character leaves its neighbours
      {"\xC3", {}},            // truncated sequence
      {"\xE9t\xC3\xA9", {"t", "\x82"}},  // stray Latin-1 byte, then valid text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapTextInput(c.utf8), c.keys) << "text \"" << c.utf8 << "\"";
  }
}

TEST(KeyDownTest, KeysWithoutTextGiveTheirStrings) {
  struct Case {
    SDL_Keycode sym;
    uint16_t mod;
    std::string key;
  };
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, "\r"},
      {SDLK_KP_ENTER, KMOD_NUM, "\r"},
      {SDLK_ESCAPE, KMOD_NONE, "\x1B"},
      {SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {SDLK_TAB, KMOD_NONE, "\t"},
      {SDLK_LEFT, KMOD_NONE, Ext('K')},
      {SDLK_RIGHT, KMOD_SHIFT, Ext('M')},
      {SDLK_UP, KMOD_NONE, Ext('H')},
      {SDLK_DOWN, KMOD_NUM, Ext('P')},
      {SDLK_HOME, KMOD_NONE, Ext('\x47')},
      {SDLK_END, KMOD_NONE, Ext('\x4F')},
      {SDLK_PAGEUP, KMOD_NONE, Ext('\x49')},
      {SDLK_PAGEDOWN, KMOD_NONE, Ext('\x51')},
      {SDLK_INSERT, KMOD_NONE, Ext('\x52')},
      {SDLK_DELETE, KMOD_NONE, Ext('\x53')},
      {SDLK_F1, KMOD_NONE, Ext('\x3B')},
      {SDLK_F5, KMOD_NONE, Ext('\x3F')},
      {SDLK_F10, KMOD_NONE, Ext('\x44')},
      {SDLK_a, KMOD_LCTRL, "\x01"},   // Ctrl+letter: the ASCII control code
      {SDLK_z, KMOD_RCTRL | KMOD_SHIFT, "\x1A"},
  };
  for (const Case& c : cases) {
    const KeyDownMapping mapping = MapKeyDown(c.sym, c.mod, false);
    EXPECT_EQ(mapping.kind, KeyDownMapping::Kind::Key) << "key code " << c.sym;
    EXPECT_EQ(mapping.key, c.key) << "key code " << c.sym;
  }
}

TEST(KeyStreamTest, PrintableKeyGivesOneEntryFromItsText) {
  KeyStream stream;
  EXPECT_FALSE(stream.KeyDown(SDLK_a, KMOD_NONE, false));
  stream.Text("a");
  const std::vector<std::string> entries = Entries(stream);
  EXPECT_EQ(Queued(entries), std::vector<std::string>{"a"});
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front(), "");  // the key going down already ends a pause
}

TEST(KeyStreamTest, LayoutDecidesTheCharacter) {
  // AZERTY: the key left of the top-row "3" gives é, Shift+= gives +.
  KeyStream stream;
  stream.KeyDown(0xE9, KMOD_NONE, false);  // SDL names the key after its character
  stream.Text("é");
  stream.KeyDown(SDLK_LSHIFT, KMOD_NONE, false);
  stream.KeyDown(SDLK_EQUALS, KMOD_LSHIFT, false);
  stream.Text("+");
  EXPECT_EQ(Queued(Entries(stream)), (std::vector<std::string>{"\x82", "+"}));
}

TEST(KeyStreamTest, KeypadDigitFollowsItsText) {
  // Num Lock on: text comes and the key is the digit, whatever the modifier flag says.
  KeyStream digits;
  digits.KeyDown(SDLK_KP_4, KMOD_NONE, false);
  digits.Text("4");
  digits.KeyDown(SDLK_KP_PLUS, KMOD_NUM, false);
  digits.Text("+");
  EXPECT_EQ(Queued(Entries(digits)), (std::vector<std::string>{"4", "+"}));

  // Num Lock off: no text, the keys are the arrows and pages printed on them, in order.
  KeyStream arrows;
  arrows.KeyDown(SDLK_KP_4, KMOD_NUM, false);
  arrows.KeyDown(SDLK_KP_8, KMOD_NONE, false);
  arrows.KeyDown(SDLK_RIGHT, KMOD_NONE, false);
  arrows.KeyDown(SDLK_KP_3, KMOD_NONE, false);
  EXPECT_EQ(Queued(Entries(arrows)), (std::vector<std::string>{Ext('K'), Ext('H'), Ext('M'), Ext('\x51')}));
}

TEST(KeyStreamTest, KeypadKeyWaitsOnlyUntilTheBatchEnds) {
  // The text of a key arrives with its key-down; a batch that ends without
  // it gives the navigation key then, and not a second time later.
  KeyStream stream;
  stream.KeyDown(SDLK_KP_6, KMOD_NONE, false);
  std::vector<std::string> out;
  stream.Take(out, false);
  EXPECT_TRUE(out.empty());
  stream.Take(out, true);
  EXPECT_EQ(out, std::vector<std::string>{Ext('M')});
  EXPECT_TRUE(Entries(stream).empty());
}

TEST(KeyStreamTest, ModifiersEndAPauseAndQueueNothing) {
  const SDL_Keycode modifiers[] = {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL,
                                   SDLK_LALT,   SDLK_RALT,   SDLK_LGUI,  SDLK_CAPSLOCK,
                                   SDLK_NUMLOCKCLEAR, SDLK_MODE};
  for (SDL_Keycode sym : modifiers) {
    KeyStream stream;
    EXPECT_FALSE(stream.KeyDown(sym, KMOD_NONE, false));
    EXPECT_EQ(Entries(stream), std::vector<std::string>{""}) << "key code " << sym;
  }
}

TEST(KeyStreamTest, FullScreenTogglesNeverReachTheProgram) {
  KeyStream stream;
  EXPECT_TRUE(stream.KeyDown(SDLK_RETURN, KMOD_LALT, false));
  EXPECT_TRUE(stream.KeyDown(SDLK_KP_ENTER, KMOD_RALT, false));
  EXPECT_TRUE(stream.KeyDown(SDLK_F11, KMOD_NONE, false));
  // Held down, the toggle does not flip the window back and forth.
  EXPECT_FALSE(stream.KeyDown(SDLK_F11, KMOD_NONE, true));
  EXPECT_FALSE(stream.KeyDown(SDLK_RETURN, KMOD_LALT, true));
  EXPECT_TRUE(Entries(stream).empty());

  // Enter alone is a key for the program.
  EXPECT_FALSE(stream.KeyDown(SDLK_RETURN, KMOD_NONE, false));
  EXPECT_EQ(Entries(stream), std::vector<std::string>{"\r"});
}

TEST(KeyStreamTest, RepeatedKeyIsQueuedEachTime) {
  KeyStream stream;
  stream.KeyDown(SDLK_LEFT, KMOD_NONE, false);
  stream.KeyDown(SDLK_LEFT, KMOD_NONE, true);
  stream.KeyDown(SDLK_LEFT, KMOD_NONE, true);
  EXPECT_EQ(Entries(stream), std::vector<std::string>(3, Ext('K')));
}

}  // namespace
}  // namespace lumiere
