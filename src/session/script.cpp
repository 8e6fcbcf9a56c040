#include "session/script.h"

#include <charconv>
#include <sstream>

#include "platform/key_names.h"
#include "text/cp437_text.h"

namespace lumiere {
namespace {

bool ParseInt(const std::string& token, long min, long max, long& value) {
  const char* begin = token.data();
  const char* end = begin + token.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end && value >= min && value <= max;
}

bool ParseButton(const std::string& token, uint8_t& button) {
  if (token == "left") button = 1;
  else if (token == "right") button = 2;
  else if (token == "middle") button = 4;
  else return false;
  return true;
}

}  // namespace

bool KeyFromToken(const std::string& token, std::string& key) {
  if (std::optional<std::string> named = KeyOfName(token)) {
    key = *std::move(named);
    return true;
  }
  std::optional<std::string> cp437 = Utf8ToCp437(token);
  if (!cp437 || cp437->size() != 1 || (*cp437)[0] == '\0') return false;
  key = *cp437;
  return true;
}

bool TokenFromKey(const std::string& key, std::string& token) {
  if (std::optional<std::string> name = ScriptNameOfKey(key)) {
    token = *std::move(name);
    return true;
  }
  if (key.size() != 1 || key[0] == '\0') return false;
  token = Cp437ToUtf8(key);
  std::string back;
  return KeyFromToken(token, back) && back == key;
}

bool ParseScript(std::istream& in, Script& script, ScriptError& error) {
  int64_t nowUs = 0;
  std::string line;
  int number = 0;
  bool clip_open = false;
  auto input = [&](InputEvent event) {
    ScriptEvent e;
    e.timeUs = nowUs;
    e.input = std::move(event);
    script.events.push_back(std::move(e));
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command[0] == '#') continue;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto fail = [&](std::string reason) {
      error = {number, line, std::move(reason)};
      return false;
    };
    long x = 0, y = 0, ms = 0;
    uint8_t button = 1;
    if (command == "key") {
      if (args.size() != 1) return fail("'key' takes one key");
      std::string key;
      if (!KeyFromToken(args[0], key)) return fail("unknown key '" + args[0] + "'");
      InputEvent down;
      down.kind = InputEvent::Kind::KeyDown;
      down.key = key;
      input(down);
    } else if (command == "move" || command == "click") {
      const size_t max_args = command == "click" ? 3 : 2;
      if (args.size() < 2 || args.size() > max_args) return fail("'" + command + "' takes X Y" + (command == "click" ? " [button]" : ""));
      if (!ParseInt(args[0], -32768, 32767, x) || !ParseInt(args[1], -32768, 32767, y)) {
        return fail("X and Y must be whole numbers");
      }
      if (args.size() == 3 && !ParseButton(args[2], button)) return fail("unknown button '" + args[2] + "'");
      InputEvent move;
      move.kind = InputEvent::Kind::MouseMove;
      move.x = static_cast<int16_t>(x);
      move.y = static_cast<int16_t>(y);
      input(move);
      if (command == "click") {
        InputEvent press;
        press.kind = InputEvent::Kind::ButtonDown;
        press.button = button;
        input(press);
        nowUs += 100'000;
        press.kind = InputEvent::Kind::ButtonUp;
        input(press);
      }
    } else if (command == "press" || command == "release") {
      if (args.size() != 1 || !ParseButton(args[0], button)) return fail("'" + command + "' takes left, right or middle");
      InputEvent event;
      event.kind = command == "press" ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
      event.button = button;
      input(event);
    } else if (command == "wait") {
      if (args.size() != 1 || !ParseInt(args[0], 0, 1'000'000'000, ms)) return fail("'wait' takes a number of milliseconds");
      nowUs += static_cast<int64_t>(ms) * 1000;
    } else if (command == "shot" || command == "text" || command == "state" || command == "describe" ||
               command == "gif") {
      if (args.empty()) return fail("'" + command + "' takes a file name");
      const bool clip_end = command == "gif" && args.size() == 1 && args[0] == "end";
      if (command == "gif" && clip_end != clip_open) {
        return fail(clip_open ? "a picture is being made already ('gif end' first)" : "'gif end' without 'gif FILE'");
      }
      if (command == "gif") clip_open = !clip_end;
      const size_t at = line.find(command) + command.size();
      std::string path = line.substr(at);
      path.erase(0, path.find_first_not_of(" \t"));
      path.erase(path.find_last_not_of(" \t") + 1);
      ScriptEvent e;
      e.timeUs = nowUs;
      e.isOutput = true;
      e.output.kind = command == "shot"       ? ScriptOutput::Kind::Shot
                      : command == "text"     ? ScriptOutput::Kind::Text
                      : command == "state"    ? ScriptOutput::Kind::State
                      : command == "describe" ? ScriptOutput::Kind::Describe
                      : clip_end              ? ScriptOutput::Kind::GifEnd
                                              : ScriptOutput::Kind::GifStart;
      if (!clip_end) e.output.path = path;
      script.events.push_back(std::move(e));
    } else {
      return fail("unknown command '" + command + "'");
    }
  }
  script.endUs = nowUs;
  return true;
}

}  // namespace lumiere
