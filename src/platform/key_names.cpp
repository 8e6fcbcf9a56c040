// The named keys' table and text to key strings; see key_names.h.
#include "platform/key_names.h"

#include <array>
#include <cstdint>

#include "text/cp437_map.h"
#include "text/utf8.h"

namespace lumiere {
namespace {

struct NamedKey {
  std::string_view script;
  std::string_view browser;  // KeyboardEvent.key; empty when a browser has no such name
  std::string_view key;
};

using namespace std::string_view_literals;

constexpr std::array<NamedKey, 28> kNamedKeys{{
    {"Enter", "Enter", "\r"},          {"Esc", "Escape", "\x1b"},
    {"Tab", "Tab", "\t"},              {"Backspace", "Backspace", "\b"},
    {"Space", "", " "},                {"Left", "ArrowLeft", "\0K"sv},
    {"Right", "ArrowRight", "\0M"sv},  {"Up", "ArrowUp", "\0H"sv},
    {"Down", "ArrowDown", "\0P"sv},    {"Home", "Home", "\0G"sv},
    {"End", "End", "\0O"sv},           {"PgUp", "PageUp", "\0I"sv},
    {"PgDn", "PageDown", "\0Q"sv},     {"Ins", "Insert", "\0R"sv},
    {"Del", "Delete", "\0S"sv},        {"F1", "F1", "\0\x3B"sv},
    {"F2", "F2", "\0\x3C"sv},          {"F3", "F3", "\0\x3D"sv},
    {"F4", "F4", "\0\x3E"sv},          {"F5", "F5", "\0\x3F"sv},
    {"F6", "F6", "\0\x40"sv},          {"F7", "F7", "\0\x41"sv},
    {"F8", "F8", "\0\x42"sv},          {"F9", "F9", "\0\x43"sv},
    {"F10", "F10", "\0\x44"sv},        {"F11", "F11", "\0\x85"sv},
    {"F12", "F12", "\0\x86"sv},        {"Shift", "Shift", ""},
}};

// The window's key names that neither the script nor a browser uses, and
// the modifiers a browser or the window names (all give a modifier's key).
struct KeyAlias {
  std::string_view name;
  std::string_view script;
};
constexpr std::array<KeyAlias, 6> kAliases{{
    {"Return", "Enter"}, {"Control", "Shift"}, {"Ctrl", "Shift"}, {"Alt", "Shift"}, {"Meta", "Shift"},
    {"AltGr", "Shift"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> KeyOfAnyName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const NamedKey& entry : kNamedKeys) {
    if (SameIgnoringCase(entry.script, name) || (!entry.browser.empty() && SameIgnoringCase(entry.browser, name))) {
      return std::string(entry.key);
    }
  }
  for (const KeyAlias& alias : kAliases) {
    if (SameIgnoringCase(alias.name, name)) return KeyOfName(alias.script);
  }
  return std::nullopt;
}

std::vector<std::string_view> AllKeyNames() {
  std::vector<std::string_view> names;
  for (const NamedKey& entry : kNamedKeys) {
    names.push_back(entry.script);
    if (!entry.browser.empty() && entry.browser != entry.script) names.push_back(entry.browser);
  }
  for (const KeyAlias& alias : kAliases) names.push_back(alias.name);
  return names;
}

std::optional<std::string> KeyOfName(std::string_view name, KeyNaming naming) {
  if (name.empty()) return std::nullopt;
  for (const NamedKey& entry : kNamedKeys) {
    if ((naming == KeyNaming::Script ? entry.script : entry.browser) == name) return std::string(entry.key);
  }
  return std::nullopt;
}

std::optional<std::string> ScriptNameOfKey(std::string_view key) {
  for (const NamedKey& entry : kNamedKeys) {
    if (entry.key == key) return std::string(entry.script);
  }
  return std::nullopt;
}

std::vector<std::string> TextKeys(std::string_view utf8) {
  std::vector<std::string> keys;
  size_t i = 0;
  while (i < utf8.size()) {
    const char32_t c = DecodeUtf8(utf8, i);
    if (c == kMalformedUtf8) {
      ++i;  // a stray continuation byte, an invalid lead byte, a broken sequence
      continue;
    }
    const int code = UnicodeToCp437(c);
    // Codes below 0x20 are control keys in the keyboard's terms (NUL would
    // even start an extended key): a symbol that maps there is dropped.
    if (code >= 0x20) keys.emplace_back(1, static_cast<char>(code));
  }
  return keys;
}

std::string BrowserKey(std::string_view key, bool ctrl, bool alt) {
  if (std::optional<std::string> named = KeyOfName(key, KeyNaming::Browser)) return *std::move(named);
  if (key.size() == 1 && ctrl && !alt) {
    const char letter = static_cast<char>(key[0] | 0x20);  // either case
    if (letter >= 'a' && letter <= 'z') return std::string(1, static_cast<char>(letter - 'a' + 1));
  }
  std::vector<std::string> text = TextKeys(key);
  return text.size() == 1 ? std::move(text[0]) : std::string();
}

}  // namespace lumiere
