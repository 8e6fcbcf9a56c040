// The keys that have a name rather than a character, and text to key
// strings: one table shared by the window, the web page and the script
// parser, so a named key gives the same string wherever it comes from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumiere {

// The key string of a named key: a control character ("Enter" "\r") or NUL
// followed by the PC scan code ("Left" NUL+'K', "F1" NUL+0x3B). `name` is the
// script's name ("Enter", "Esc", "Left", "PgUp", "Ins", "F1"...) or, with
// `BrowserNames`, the name a browser's KeyboardEvent.key gives ("Escape",
// "ArrowLeft", "PageUp", "Insert"...). "Shift" is a modifier: an empty string.
enum class KeyNaming : uint8_t { Script, Browser };
std::optional<std::string> KeyOfName(std::string_view name, KeyNaming naming = KeyNaming::Script);

// The key string of any name a script accepts, in any case: the script's
// names, the browser's, and the window's where they differ ("Return",
// "Escape", "PageUp", "Delete"...).
std::optional<std::string> KeyOfAnyName(std::string_view name);

// Every name KeyOfAnyName accepts, as written in the tables (for suggesting
// the nearest one to a misspelt name).
std::vector<std::string_view> AllKeyNames();

// The script's name of a key string that has one (the inverse of KeyOfName:
// "\r" "Enter", NUL+'K' "Left", "" "Shift"); nothing for other keys.
std::optional<std::string> ScriptNameOfKey(std::string_view key);

// The key strings of UTF-8 text: one code page 437 character per Unicode
// character; characters that code page 437 cannot show, control characters
// and malformed UTF-8 are dropped.
std::vector<std::string> TextKeys(std::string_view utf8);

// The key string of a browser key-down event (KeyboardEvent.key and its
// modifiers), mapped as the window maps keys: a named key from the table,
// Ctrl+letter its control code (Ctrl+A 1 ... Ctrl+Z 26; AltGr, which
// browsers report as Ctrl+Alt, gives its character), one character its code
// page 437 byte; anything else (a modifier, a dead key, a character code page
// 437 lacks) the empty string: it ends a pause and queues nothing.
std::string BrowserKey(std::string_view key, bool ctrl, bool alt);

}  // namespace lumiere
