// How window keyboard events become the program's key strings. Pure
// functions over SDL key codes and UTF-8 text, so the mapping is tested
// without a window; only the window backend and its tests include this.
//
// A key gives exactly one key string. Characters come from text input
// (the layout and the dead keys are the system's business); the key-down
// event of a printable key therefore gives no string, only a silent key-down
// so that a pause still ends on it. Keys without text (Enter, Escape,
// arrows, F1..F10, ...) give their string from the key-down event. A keypad
// digit is a digit when text comes for it (Num Lock on) and the navigation
// key printed on it otherwise; the text decides, not a modifier flag that
// can disagree with it.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumiere {

struct KeyDownMapping {
  enum class Kind : uint8_t {
    Key,               // `key` is the key string to queue
    KeyUnlessText,     // `key`, unless text input for the same key follows (keypad digits)
    Silent,            // ends a pause, queues nothing (modifiers, printable keys, unknown keys)
    ToggleFullscreen,  // Alt+Enter or F11: handled by the window, never seen by the program
    Nothing,           // a repeat of a full-screen toggle: no effect at all
  };
  Kind kind = Kind::Silent;
  std::string key;

  bool operator==(const KeyDownMapping&) const = default;
};

// The mapping of one key-down event: `sym` the layout's key code, `mod` the
// modifier state (SDL_Keymod bits), `repeat` set for an auto-repeat.
// Ctrl+letter gives the ASCII control code (Ctrl+A 1 ... Ctrl+Z 26), as on
// the PC keyboard, since no text comes for it.
KeyDownMapping MapKeyDown(SDL_Keycode sym, uint16_t mod, bool repeat);

// The key strings of a text-input event: one code page 437 character per
// Unicode character; characters that code page 437 cannot show, control
// characters and malformed UTF-8 are dropped.
std::vector<std::string> MapTextInput(std::string_view utf8);

// The keyboard events of one batch, in arrival order, to key-down entries:
// one non-empty entry per key that has a string, an empty entry (ends a
// pause, queues nothing) for the other keys going down.
class KeyStream {
 public:
  // Returns true for a full-screen toggle, which gives no entry.
  bool KeyDown(SDL_Keycode sym, uint16_t mod, bool repeat);
  void Text(std::string_view utf8);

  // Moves the entries made so far to `out`. With `end_of_keys` (the batch
  // ends, or a non-keyboard event comes next) a keypad key still waiting for
  // its text is given as the navigation key.
  void Take(std::vector<std::string>& out, bool end_of_keys);

 private:
  void FlushDeferred();

  std::vector<std::string> entries_;
  std::string deferred_;  // the navigation key of a keypad key, empty when none waits
};

}  // namespace lumiere
