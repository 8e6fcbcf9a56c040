// Window key-down events and text input to the program's key strings; see
// sdl_key_mapping.h.
#include "platform/sdl_key_mapping.h"

#include "platform/key_names.h"

namespace lumiere {
namespace {

KeyDownMapping Key(char c) { return {KeyDownMapping::Kind::Key, std::string(1, c)}; }

// A key of the shared table of named keys.
KeyDownMapping Named(std::string_view name) { return {KeyDownMapping::Kind::Key, *KeyOfName(name)}; }

KeyDownMapping Silent() { return {KeyDownMapping::Kind::Silent, {}}; }

// Navigation keys, on their own or on the keypad with Num Lock off.
bool NavigationKey(SDL_Keycode sym, KeyDownMapping& out) {
  switch (sym) {
    case SDLK_LEFT: out = Named("Left"); return true;
    case SDLK_RIGHT: out = Named("Right"); return true;
    case SDLK_UP: out = Named("Up"); return true;
    case SDLK_DOWN: out = Named("Down"); return true;
    case SDLK_HOME: out = Named("Home"); return true;
    case SDLK_END: out = Named("End"); return true;
    case SDLK_PAGEUP: out = Named("PgUp"); return true;
    case SDLK_PAGEDOWN: out = Named("PgDn"); return true;
    case SDLK_INSERT: out = Named("Ins"); return true;
    case SDLK_DELETE: out = Named("Del"); return true;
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
  if (enter) return Named("Enter");
  switch (sym) {
    case SDLK_ESCAPE: return Named("Esc");
    case SDLK_BACKSPACE: return Named("Backspace");
    case SDLK_TAB: return Named("Tab");
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return Named("F" + std::to_string(sym - SDLK_F1 + 1));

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

std::vector<std::string> MapTextInput(std::string_view utf8) { return TextKeys(utf8); }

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
