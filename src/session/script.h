// The headless runner's script: one command a line; blank lines are ignored
// and a '#' at the start of a line or after a blank starts a comment.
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
//
// The text is UTF-8 (a byte order mark at its start is skipped); lines end
// in LF, CR LF or CR. A file is read line by line, never whole: at most
// kScriptMaxBytes, lines of at most kScriptMaxLineBytes.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_backend.h"

namespace lumiere {

inline constexpr size_t kScriptMaxBytes = size_t{64} << 20;  // 64 MiB
inline constexpr size_t kScriptMaxLineBytes = 4096;

struct Script {
  ScriptEvents events;
  int64_t endUs = 0;           // the time after the last line
  bool hasClipLines = false;  // a `gif FILE` line
};

struct ScriptError {
  int lineNumber = 0;  // 0: the file as a whole (not found, too large)
  std::string line;     // as read: shown through VisibleText
  std::string reason;
};

// Parses the whole script; false with the first bad line in `error`.
bool ParseScript(std::istream& in, Script& script, ScriptError& error);

// Opens and parses the script file `path`; false with the reason in `error`
// (a folder, a file that cannot be read or is too large, a bad line).
bool LoadScriptFile(const std::string& path, Script& script, ScriptError& error);

// The one-line message of a script error: "script line N: LINE: reason",
// the line's invisible characters escaped.
std::string ScriptErrorMessage(const ScriptError& error);

// `text` with what a terminal would not show plainly escaped: control
// characters and bytes that are not UTF-8 as \xHH, invisible Unicode
// characters (no-break and zero-width spaces, direction marks, a byte order
// mark) as \uHHHH.
std::string VisibleText(std::string_view text);

// The key string for a script key token ("1", "é", "Enter", "F1", "Shift"
// gives the empty string of a modifier; a name in any case, or the window's
// or a browser's name for it); false when the token names no key.
bool KeyFromToken(const std::string& token, std::string& key);

// The inverse: the script token of a key string (a name where the key has
// one, else the character in UTF-8); false for a key no token gives.
bool TokenFromKey(const std::string& key, std::string& token);

}  // namespace lumiere
