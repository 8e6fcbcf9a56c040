// The headless runner's script: one command a line; blank lines and lines
// starting with '#' are ignored.
//
//   key K            one key down and up: a character (UTF-8) or a name
//   move X Y         the pointer moves to (X, Y), pixels of the current mode
//   press B          button B (left, right, middle) goes down
//   release B        ... goes up
//   click X Y [B]    move, press, 100 ms, release (B defaults to left)
//   wait MS          MS milliseconds of program time pass
//   shot FILE        the screen as a PNG
//   text FILE        the text grid read back from the pixels, UTF-8
//   state FILE       the program's state as JSON
//   describe FILE    the screen's description in words (the edition's language), UTF-8
//   gif FILE         an animated picture of the run from here ...
//   gif end          ... to here (or to the end of the run)
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/headless_backend.h"

namespace lumiere {

struct Script {
  std::vector<ScriptEvent> events;
  int64_t end_us = 0;  // the time after the last line
};

struct ScriptError {
  int line_number = 0;
  std::string line;
  std::string reason;
};

// Parses the whole script; false with the first bad line in `error`.
bool ParseScript(std::istream& in, Script& script, ScriptError& error);

// The key string for a script key token ("1", "é", "Enter", "F1", "Shift"
// gives the empty string of a modifier); false when the token names no key.
bool KeyFromToken(const std::string& token, std::string& key);

// The inverse: the script token of a key string (a name where the key has
// one, else the character in UTF-8); false for a key no token gives.
bool TokenFromKey(const std::string& key, std::string& token);

}  // namespace lumiere
