/*
 * Builds the program's state as JSON text, one field to a line, in a fixed order. StateJson
 * appends through a small lambda, and the LUMIERE_..._VARIABLES lists expand to a call of it for
 * each variable, so one added to a list appears in the dump without a change here. Strings go from
 * CP437 to UTF-8 before they are escaped. The arrays come last, and blockBuffer closes the object.
 */
#include "session/state_dump.h"

#include <cmath>
#include <cstdio>

#include "text/cp437_text.h"

namespace lumiere {
namespace {

std::string JsonString(std::string_view cp437) {
  std::string utf8 = Cp437ToUtf8(cp437);
  std::string out = "\"";
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Unsigned, so the bytes of a multi-byte character stay at 0x80 or above and are copied; as
    // negative values they would be taken for control characters.
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  // Cp437ToUtf8 maps NUL to U+0000, which the loop above escapes.
  return out + "\"";
}

std::string JsonReal(float v) {
  // JSON has no form for infinities or NaN.
  if (!std::isfinite(v)) return "null";
  char buffer[32];
  // Nine significant digits are enough to get the same float back: 0.1f is written as 0.100000001.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

}  // namespace

std::string StateJson(Services& sv, const Globals& g, ScreenId screen, bool ended) {
  std::string json = "{\n";
  // `value` must already be valid JSON, quotes included. Each call leaves a trailing comma, so
  // another field has to follow.
  auto field = [&](std::string_view name, const std::string& value) {
    json += "  \"";
    json += name;
    json += "\": ";
    json += value;
    json += ",\n";
  };
  field("screen", "\"" + std::string(ScreenName(screen)) + "\"");
  field("ended", ended ? "true" : "false");
  field("mode", std::to_string(sv.mode()));
  field("foreground", std::to_string(sv.foreground()));
  field("cursorRow", std::to_string(sv.cursorRow()));
  field("cursorColumn", std::to_string(sv.cursorColumn()));
  field("pointerCounter", std::to_string(sv.pointerCounter()));
  field("pointerX", std::to_string(sv.pointerX()));
  field("pointerY", std::to_string(sv.pointerY()));
  // Whole milliseconds, the rest dropped: 1999 microseconds give 1.
  field("time_ms", std::to_string(sv.nowUs() / 1000));
  field("textEdition", "\"" + std::string(TextEditionName(sv.textEdition())) + "\"");
#define LUMIERE_DUMP_INT(group, name) field(#name, std::to_string(g.group name));
#define LUMIERE_DUMP_REAL(group, name) field(#name, JsonReal(g.group name));
#define LUMIERE_DUMP_STRING(group, name) field(#name, JsonString(g.group name));
  LUMIERE_INT_VARIABLES(LUMIERE_DUMP_INT)
  LUMIERE_REAL_VARIABLES(LUMIERE_DUMP_REAL)
  LUMIERE_STRING_VARIABLES(LUMIERE_DUMP_STRING)
#undef LUMIERE_DUMP_INT
#undef LUMIERE_DUMP_REAL
#undef LUMIERE_DUMP_STRING
  std::string labels = "[";
  for (size_t i = 0; i < g.eye.eyeLabels.size(); ++i) labels += (i ? ", " : "") + JsonString(g.eye.eyeLabels[i]);
  field("eyeLabels", labels + "]");
  std::string colours = "[";
  for (size_t i = 0; i < g.pathOfLight.dispersionColours.size(); ++i) colours += (i ? ", " : "") + std::to_string(g.pathOfLight.dispersionColours[i]);
  field("dispersionColours", colours + "]");
  std::string block = "[";
  for (size_t i = 0; i < g.blockBuffer.size(); ++i) block += (i ? "," : "") + std::to_string(g.blockBuffer[i]);
  // Written without `field` because the last member may not end in a comma.
  json += "  \"blockBuffer\": " + block + "]\n}\n";
  return json;
}

}  // namespace lumiere
