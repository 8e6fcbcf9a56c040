// Key-down events and text input to key strings; see key_mapping.h.
#include "platform/sdl_key_mapping.h"

#include "text/cp437_map.h"
#include "text/utf8.h"

namespace lumiere {
namespace {

KeyDownMapping Key(char c) { return {KeyDownMapping::Kind::Key, std::string(1, c)}; }

// NUL followed by the PC scan code: the string of an extended key.
KeyDownMapping Extended(char scan_code) {
  return {KeyDownMapping::Kind::Key, std::string{'\0', scan_code}};
}

KeyDownMapping Silent() { return {KeyDownMapping::Kind::Silent, {}}; }

// Navigation keys, on their own or on the keypad with Num Lock off.
bool NavigationKey(SDL_Keycode sym, KeyDownMapping& out) {
  switch (sym) {
    case SDLK_LEFT: out = Extended(0x4B); return true;
    case SDLK_RIGHT: out = Extended(0x4D); return true;
    case SDLK_UP: out = Extended(0x48); return true;
    case SDLK_DOWN: out = Extended(0x50); return true;
    case SDLK_HOME: out = Extended(0x47); return true;
    case SDLK_END: out = Extended(0x4F); return true;
    case SDLK_PAGEUP: out = Extended(0x49); return true;
    case SDLK_PAGEDOWN: out = Extended(0x51); return true;
    case SDLK_INSERT: out = Extended(0x52); return true;
    case SDLK_DELETE: out = Extended(0x53); return true;
    default: return false;
  }
}

// The navigation key printed on a keypad digit key, for Num Lock off.
SDL_Keycode KeypadNavigation(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_4: return SDLK_LEFT;
    case SDLK_KP_6: return SDLK_RIGHT;
    case SDLK_KP_8: return SDLK_UP;
    case SDLK_KP_2: return SDLK_DOWN;
    case SDLK_KP_7: return SDLK_HOME;
    case SDLK_KP_1: return SDLK_END;
    case SDLK_KP_9: return SDLK_PAGEUP;
    case SDLK_KP_3: return SDLK_PAGEDOWN;
    case SDLK_KP_0: return SDLK_INSERT;
    case SDLK_KP_PERIOD: return SDLK_DELETE;
    default: return SDLK_UNKNOWN;
  }
}

}  // namespace

KeyDownMapping MapKeyDown(SDL_Keycode sym, uint16_t mod, bool repeat) {
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_RETURN2 || sym == SDLK_KP_ENTER;

  if (sym == SDLK_F11 || (enter && alt)) {
    // A held toggle must not make the window flicker between the two states.
    if (repeat) return {KeyDownMapping::Kind::Nothing, {}};
    return {KeyDownMapping::Kind::ToggleFullscreen, {}};
  }
  if (enter) return Key('\r');
  switch (sym) {
    case SDLK_ESCAPE: return Key('\x1B');
    case SDLK_BACKSPACE: return Key('\b');
    case SDLK_TAB: return Key('\t');
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return Extended(static_cast<char>(0x3B + (sym - SDLK_F1)));

  KeyDownMapping out;
  if (NavigationKey(sym, out)) return out;
  if (NavigationKey(KeypadNavigation(sym), out)) {
    out.kind = KeyDownMapping::Kind::KeyUnlessText;
    return out;
  }

  // Ctrl+letter brings no text input; AltGr (Ctrl+Alt on some systems) does.
  if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) return Key(static_cast<char>(sym - SDLK_a + 1));

  // Printable keys (their character comes as text), modifiers, keys the
  // program has no string for.
  return Silent();
}

std::vector<std::string> MapTextInput(std::string_view utf8) {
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

void KeyStream::FlushDeferred() {
  if (deferred_.empty()) return;
  entries_.push_back(std::move(deferred_));
  deferred_.clear();
}

bool KeyStream::KeyDown(SDL_Keycode sym, uint16_t mod, bool repeat) {
  FlushDeferred();
  KeyDownMapping mapping = MapKeyDown(sym, mod, repeat);
  switch (mapping.kind) {
    case KeyDownMapping::Kind::Key:
    case KeyDownMapping::Kind::Silent:
      entries_.push_back(std::move(mapping.key));
      return false;
    case KeyDownMapping::Kind::KeyUnlessText:
      deferred_ = std::move(mapping.key);
      return false;
    case KeyDownMapping::Kind::ToggleFullscreen:
      return true;
    case KeyDownMapping::Kind::Nothing:
      return false;
  }
  return false;
}

void KeyStream::Text(std::string_view utf8) {
  const bool keypad_digit = !deferred_.empty();
  deferred_.clear();
  std::vector<std::string> keys = MapTextInput(utf8);
  // A keypad key whose text cannot be shown still went down.
  if (keypad_digit && keys.empty()) entries_.emplace_back();
  for (std::string& key : keys) entries_.push_back(std::move(key));
}

void KeyStream::Take(std::vector<std::string>& out, bool end_of_keys) {
  if (end_of_keys) FlushDeferred();
  for (std::string& entry : entries_) out.push_back(std::move(entry));
  entries_.clear();
}

}  // namespace lumiere
