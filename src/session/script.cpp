/*
 * Turns the text of a script into a list of timed input and output events, and converts between
 * key tokens and key strings. LoadScriptFile checks the path and opens the file; ParseScript pulls
 * lines from it through LineReader, checks each as UTF-8, splits it into words and appends the
 * events its command stands for. Program time starts at 0 and only `wait` and `click` move it
 * forward, so event times never decrease. The first bad line ends the parse, and the events of the
 * lines before it stay in the script.
 */
#include "session/script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/key_names.h"
#include "text/cp437_text.h"
#include "text/utf8.h"

namespace lumiere {
namespace {

// The lines of a stream, read in blocks: LF, CR LF and CR end a line; no
// line grows beyond kScriptMaxLineBytes and no more than kScriptMaxBytes are
// read, so a file without end (/dev/zero) is refused at once.
class LineReader {
 public:
  enum class Result : uint8_t { Line, End, TooLong, TooLarge };
  explicit LineReader(std::streambuf* in) : in_(in) {}

  // Fills `line` up to the next line end, which is not stored. After TooLong the rest of that line
  // is still unread, so another call would go on in its middle; ParseScript stops there.
  Result Next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      // When the input runs out, characters already gathered count as a last line without a line
      // end. The total is tested first because Fill also returns false once the limit is passed.
      if (pos_ == end_ && !Fill()) return total_ > kScriptMaxBytes ? Result::TooLarge : any ? Result::Line : Result::End;
      const char c = buffer_[pos_++];
      if (skipLf_) {
        skipLf_ = false;
        // The LF of a CR LF is dropped when the next line is read, so the reader need not look
        // past a CR that ends a block. "a\r\nb" gives "a" and "b", with no empty line between
        // them.
        if (c == '\n') continue;
      }
      if (c == '\n') return Result::Line;
      if (c == '\r') {
        skipLf_ = true;
        return Result::Line;
      }
      any = true;
      // A line of exactly 4096 bytes passes; one more byte that is not a line end makes it too
      // long.
      if (line.size() == kScriptMaxLineBytes) return Result::TooLong;
      line.push_back(c);
    }
  }

 private:
  // Called only when the buffer is used up, since it overwrites it from the start. False means the
  // end of the input, a missing stream buffer or the size limit; Next tells the limit apart by
  // total_.
  bool Fill() {
    if (!in_ || total_ > kScriptMaxBytes) return false;
    const std::streamsize n = in_->sgetn(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    if (n <= 0) return false;
    pos_ = 0;
    end_ = static_cast<size_t>(n);
    total_ += end_;
    // The total grows by whole blocks, so no line is taken from the block that crosses the limit.
    // An input of exactly kScriptMaxBytes is accepted.
    return total_ <= kScriptMaxBytes;
  }

  // Borrowed from the stream, which must outlive the reader; null reads as an empty input.
  std::streambuf* in_;
  std::vector<char> buffer_ = std::vector<char>(size_t{1} << 16);  // on the heap: a small stack may run this
  size_t pos_ = 0, end_ = 0, total_ = 0;
  bool skipLf_ = false;
};

// The whole token must be a decimal number: "12a" fails because `ptr` stops at the 'a', and "+5"
// fails because from_chars takes no plus sign. `value` may have changed even when the result is
// false.
bool ParseInt(const std::string& token, long min, long max, long& value) {
  const char* begin = token.data();
  const char* end = begin + token.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end && value >= min && value <= max;
}

// Each button is a bit of its own, so ReplayBackend can keep all held buttons in one byte.
bool ParseButton(const std::string& token, uint8_t& button) {
  if (token == "left") button = 1;
  else if (token == "right") button = 2;
  else if (token == "middle") button = 4;
  else return false;
  return true;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edit distance, letters compared without case.
size_t Distance(std::string_view a, std::string_view b) {
  // One row of the edit distance table is kept: before step i, row[j] is the distance between the
  // first i-1 letters of `a` and the first j of `b`. `diagonal` saves the value that was just
  // overwritten. "kye" against "key" gives 2, as a swap counts as two changes.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// " (did you mean 'NAME'?)" for the nearest of `names` within two edits, or
// nothing.
std::string Suggestion(std::string_view word, const std::vector<std::string_view>& names) {
  std::string_view best;
  size_t best_distance = 3;
  for (std::string_view name : names) {
    const size_t d = Distance(word, name);
    // The distance must also be below the name's length, so a two-letter name is not offered for a
    // word that shares none of its letters. On equal distances the earlier name stays.
    if (d < best_distance && d < std::max<size_t>(name.size(), 2)) best = name, best_distance = d;
  }
  return best.empty() ? std::string() : " (did you mean '" + std::string(best) + "'?)";
}

// Used for suggestions only: the chain of comparisons in ParseScript decides what is a command, so
// a new one belongs in both places.
const std::vector<std::string_view>& CommandNames() {
  static const std::vector<std::string_view> names = {"key",  "move", "press", "release", "click", "wait",
                                                      "shot", "text", "state", "describe", "gif"};
  return names;
}

// Tab and the other control characters count as invisible, the plain space does not. The higher
// ranges hold the no-break spaces, the soft hyphen, zero-width characters, direction marks and the
// line and paragraph separators.
bool IsInvisible(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xA0 || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// Why `line` is no UTF-8 text, or nothing: UTF-16 (its byte order mark, or
// a NUL in every ASCII character) or a byte sequence UTF-8 does not allow
// (Latin-1's é). A stray NUL is a control character like the others.
std::string NotUtf8(std::string_view line) {
  constexpr const char* kSaveAs = "; save the script as UTF-8";
  // ASCII text in UTF-16 is half NUL bytes; a threshold of one third also catches lines where some
  // characters are not ASCII. Two NULs in 4 bytes pass the test (6 >= 4), one NUL in 20 does not
  // (3 < 20).
  const size_t nuls = static_cast<size_t>(std::count(line.begin(), line.end(), '\0'));
  if (line.rfind("\xFF\xFE", 0) == 0 || line.rfind("\xFE\xFF", 0) == 0 || (nuls > 0 && nuls * 3 >= line.size())) {
    return std::string("not UTF-8 text (UTF-16)") + kSaveAs;
  }
  char hex[8];
  for (size_t i = 0; i < line.size();) {
    // DecodeUtf8 moves `i` on, so the start is kept for the message. The reported column counts
    // bytes, not characters.
    const size_t at = i;
    if (DecodeUtf8(line, i) == kMalformedUtf8) {
      std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(line[at]));
      return std::string("not UTF-8 text (byte ") + hex + " at column " + std::to_string(at + 1) + ")" + kSaveAs;
    }
  }
  return {};
}

// The words of a line without its comment, and where each starts.
struct Words {
  std::vector<std::string> words;
  // Byte offsets into the split line, one for each word; OutputPath needs them to cut a file name
  // out of the original text.
  std::vector<size_t> starts;
};

Words Split(std::string_view line) {
  Words out;
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    // Reached only at the start of a word, so "a#b" stays one word, while "key #" is a key command
    // without an argument.
    if (i == line.size() || line[i] == '#') break;
    const size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    out.words.emplace_back(line.substr(start, i - start));
    out.starts.push_back(start);
  }
  return out;
}

// The file name of an output line: the rest of the line after the command,
// without its comment and the blanks around it; what is wrong with it, if
// anything.
std::string OutputPath(std::string_view line, const Words& words, std::string& problem) {
  // Needs at least one word after the command, which ParseScript checks first. Cutting from the
  // first argument's start to the last one's end keeps the blanks inside a name: "shot my
  // file.png # x" gives "my  file.png" with both blanks.
  const size_t from = words.starts[1];
  size_t to = words.starts.back() + words.words.back().size();
  std::string path(line.substr(from, to - from));
  for (char c : path) {
    // The cast matters where char is signed: without it the bytes of a non-ASCII UTF-8 name would
    // be negative and be refused as control characters. A tab inside the name is refused.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      problem = "the file name holds a control character (" + VisibleText(std::string(1, c)) + ")";
      return path;
    }
  }
  // Judged by the text alone, without a look at the disk: "out/" has an empty last part and is
  // refused.
  const size_t slash = path.find_last_of('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (last.empty() || last == "." || last == "..") problem = "'" + path + "' names a folder, not a file";
  return path;
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  char hex[12];
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const char32_t c = DecodeUtf8(text, i);
    if (c == kMalformedUtf8 || c < 0x80) {
      const unsigned char byte = static_cast<unsigned char>(text[at]);
      // Steps exactly one byte, so each malformed byte gets its own \xHH and decoding starts
      // afresh at the next one.
      i = at + 1;
      if (c != kMalformedUtf8 && !IsInvisible(c)) {
        // A backslash is copied as it is, so the result is meant for reading and cannot be turned
        // back into the original text.
        out.push_back(static_cast<char>(byte));
        continue;
      }
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else if (IsInvisible(c)) {
      std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
      out += hex;
    } else {
      out.append(text.substr(at, i - at));
    }
  }
  return out;
}

std::string ScriptErrorMessage(const ScriptError& error) {
  if (error.lineNumber == 0) return error.reason;
  return "script line " + std::to_string(error.lineNumber) + ": " + VisibleText(error.line) + ": " + error.reason;
}

bool KeyFromToken(const std::string& token, std::string& key) {
  // Names are tried before characters. What is left must come to exactly one CP437 byte other than
  // NUL, so a word that is no name fails here.
  if (std::optional<std::string> named = KeyOfAnyName(token)) {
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
  // The token counts only if it reads back as the same key, as the name lookup or the character
  // conversion could give another one. `token` has been overwritten even when the result is false.
  return KeyFromToken(token, back) && back == key;
}

// Appends to `script.events` without clearing it, and sets endUs only when every line was good, so
// callers should pass a fresh Script.
bool ParseScript(std::istream& in, Script& script, ScriptError& error) {
  int64_t nowUs = 0;
  std::string line;
  int number = 0;
  bool clip_open = false;
  LineReader reader(in.rdbuf());
  auto input = [&](const InputEvent& event) { script.events.emplace_back(nowUs, event); };
  for (;;) {
    const LineReader::Result read = reader.Next(line);
    if (read == LineReader::Result::End) break;
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++number;
    auto fail = [&](std::string reason) {
      error = {number, line, std::move(reason)};
      return false;
    };
    if (read == LineReader::Result::TooLong) {
      // The line holds 4096 bytes here; the message shows the first 16. A character cut in half by
      // this comes out as \xHH through VisibleText.
      line.resize(16);
      return fail("a line longer than " + std::to_string(kScriptMaxLineBytes) + " bytes (is this a script?)");
    }
    if (read == LineReader::Result::TooLarge) {
      // Line number 0 marks an error of the whole input; LoadScriptFile relies on it to put the
      // file's name into the message.
      error = {0, {}, "the script is larger than " + std::to_string(kScriptMaxBytes >> 20) + " MiB"};
      return false;
    }
    // Must come before the split: the mark is valid UTF-8, so NotUtf8 would let it pass and it
    // would stick to the first word, making the command unknown.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (std::string why = NotUtf8(line); !why.empty()) return fail(std::move(why));
    const Words split = Split(line);
    if (split.words.empty()) continue;
    const std::string& command = split.words[0];
    const std::vector<std::string> args(split.words.begin() + 1, split.words.end());
    long x = 0, y = 0, ms = 0;
    uint8_t button = 1;
    if (command == "key") {
      if (args.size() != 1) return fail("'key' takes one key");
      std::string key;
      if (!KeyFromToken(args[0], key)) {
        return fail("unknown key '" + VisibleText(args[0]) + "'" + Suggestion(args[0], AllKeyNames()));
      }
      // No program time passes: two `key` lines in a row get the same time.
      InputEvent down;
      down.kind = InputEvent::Kind::KeyDown;
      down.key = key;
      input(down);
    } else if (command == "move" || command == "click") {
      const bool click = command == "click";
      const size_t max_args = click ? 3 : 2;
      if (args.size() < 2 || args.size() > max_args) return fail("'" + command + "' takes X Y" + (click ? " [button]" : ""));
      // The limits are those of int16_t, so the casts below lose nothing. A move may point outside
      // the screen; a click is held to 640 by 480 by the next test.
      if (!ParseInt(args[0], -32768, 32767, x) || !ParseInt(args[1], -32768, 32767, y)) {
        return fail("X and Y must be whole numbers");
      }
      if (click && (x < 0 || x > 639 || y < 0 || y > 479)) {
        return fail("a click must be on the screen: X from 0 to 639, Y from 0 to 479");
      }
      if (args.size() == 3 && !ParseButton(args[2], button)) return fail("unknown button '" + VisibleText(args[2]) + "'");
      InputEvent move;
      move.kind = InputEvent::Kind::MouseMove;
      move.x = static_cast<int16_t>(x);
      move.y = static_cast<int16_t>(y);
      input(move);
      if (click) {
        InputEvent press;
        press.kind = InputEvent::Kind::ButtonDown;
        press.button = button;
        input(press);
        // The click itself takes program time: with a click at 0 and then `wait 50`, the button
        // goes up at 100 ms and the next event falls at 150 ms.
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
      // Widened before multiplying, as long may have 32 bits: the largest wait comes to 10^12
      // microseconds.
      nowUs += static_cast<int64_t>(ms) * 1000;
    } else if (command == "shot" || command == "text" || command == "state" || command == "describe" ||
               command == "gif") {
      if (args.empty()) return fail("'" + command + "' takes a file name");
      // Only the single word "end" closes a clip; "gif end x" opens one in a file named "end x",
      // and "gif ./end" one in a file named "end".
      const bool clip_end = command == "gif" && args.size() == 1 && args[0] == "end";
      // A start needs no open clip and an end needs one, so the two flags must be equal. A clip
      // still open after the last line is accepted.
      if (command == "gif" && clip_end != clip_open) {
        return fail(clip_open ? "a picture is being made already ('gif end' first)" : "'gif end' without 'gif FILE'");
      }
      if (command == "gif") clip_open = !clip_end;
      ScriptOutput output;
      output.kind = command == "shot"       ? ScriptOutput::Kind::Shot
                    : command == "text"     ? ScriptOutput::Kind::Text
                    : command == "state"    ? ScriptOutput::Kind::State
                    : command == "describe" ? ScriptOutput::Kind::Describe
                    : clip_end              ? ScriptOutput::Kind::GifEnd
                                            : ScriptOutput::Kind::GifStart;
      output.lineNumber = number;
      if (!clip_end) {
        std::string problem;
        output.path = OutputPath(line, split, problem);
        if (!problem.empty()) return fail(problem);
        script.hasClipLines |= command == "gif";
      }
      script.events.emplace_back(nowUs, std::move(output));
    } else {
      return fail("unknown command '" + VisibleText(command) + "'" + Suggestion(command, CommandNames()));
    }
  }
  script.endUs = nowUs;
  return true;
}

bool LoadScriptFile(const std::string& path, Script& script, ScriptError& error) {
  const std::string name = VisibleText(path);
  auto refuse = [&](const std::string& why) {
    error = {0, {}, "cannot read the script " + name + ": " + why};
    return false;
  };
  if (path.empty()) return refuse("no file name");
  struct stat about {};
  if (::stat(path.c_str(), &about) != 0) return refuse(std::strerror(errno));
  if (S_ISDIR(about.st_mode)) return refuse("it is a folder");
  // Only a regular file's size is known beforehand; for a pipe or a device the limit is kept by
  // LineReader while reading.
  if (S_ISREG(about.st_mode) && static_cast<uint64_t>(about.st_size) > kScriptMaxBytes) {
    return refuse("it is larger than " + std::to_string(kScriptMaxBytes >> 20) + " MiB");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return refuse(std::strerror(errno));
  if (ParseScript(file, script, error)) return true;
  // ParseScript gives line number 0 for size alone, so the reason can be restated here with the
  // file's name. Errors of a single line are passed on unchanged.
  if (error.lineNumber == 0) return refuse("it is larger than " + std::to_string(kScriptMaxBytes >> 20) + " MiB");
  return false;
}

}  // namespace lumiere
