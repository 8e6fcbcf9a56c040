// Shared fixtures: a drawing surface for unit tests, and headless runs of the
// program (or of one screen) on a script, with what its shot/text/state lines saw.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "session/headless_session.h"
#include "platform/headless_backend.h"
#include "services/globals.h"
#include "services/services.h"

namespace lumiere::testing {

// Built with AddressSanitizer (GCC says so by a macro, clang by a feature):
// its shadow memory makes the peak-memory figures meaningless.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

inline std::string PicturesFolder() { return LUMIERE_SOURCE_DIR "/pictures"; }

// A backend with no input that never ends the run: waits only move its clock.
class StillBackend : public Backend {
 public:
  void AttachFrame(const Frame*) override {}
  int64_t NowUs() override { return nowUs_; }
  bool CollectEvents(std::vector<InputEvent>&) override { return false; }
  void WaitUntil(int64_t deadline_us) override { nowUs_ = std::max(nowUs_, deadline_us); }
  void WaitForInput() override {}
  void Beep() override { ++beeps; }
  int MouseButtonCount() override { return 3; }
  void WarpPointer(int16_t, int16_t) override {}
  int beeps = 0;

 private:
  int64_t nowUs_ = 0;
};

// A mode-12 screen with a mouse, cleared, for drawing and reading pixels.
struct Surface {
  StillBackend backend;
  Services sv{backend};
  Globals g;
  Surface() {
    sv.MouseReset();
    sv.SetScreenMode(12);
    sv.ClearScreen();
  }
  int Pixel(int x, int y) const { return sv.GetPixel(x, y); }
};

// What a screen found as it was entered.
struct Entry {
  ScreenId screen;
  int pointerCounter, mode;
  std::string key;
  int16_t buttons, mouseX, mouseY;
  int64_t timeMs;
};

// Runs the whole program from its start on `script`; `entries`, when given,
// collects every screen entered.
inline HeadlessResult RunProgram(const std::string& script, bool hasMouse = true,
                                 std::vector<Entry>* entries = nullptr) {
  HeadlessOptions options;
  options.picturesFolder = PicturesFolder();
  options.hasMouse = hasMouse;
  if (entries) {
    options.onEnter = [entries](ScreenId id, Services& sv, Globals& g) {
      entries->push_back({id, sv.pointerCounter(), sv.mode(), g.key, g.buttons, g.mouseX, g.mouseY,
                          sv.nowUs() / 1000});
    };
  }
  return RunHeadless(script, options);
}

// Runs from `screen` as a menu hands over to it (mouse reset, mode 12,
// cleared screen, pointer counter -1); `setup` may set variables first.
inline HeadlessResult RunScreen(ScreenId screen, const std::string& script,
                                std::function<void(Services&, Globals&)> setup = {}) {
  HeadlessOptions options;
  options.picturesFolder = PicturesFolder();
  options.firstScreen = screen;
  options.setup = std::move(setup);
  return RunHeadless(script, options);
}

// Row `row` (from 1) of a read-back text grid.
inline std::string TextRow(const std::string& text, int row) {
  std::istringstream in(text);
  std::string line;
  for (int r = 1; r <= row && std::getline(in, line); ++r) {
  }
  return line;
}

// A read-back text grid as cells: 30 rows of 80 UTF-8 characters, blank
// (" ") where the mode's grid is smaller; "·" is a cell a drawing has
// crossed since its text was written.
using TextGrid = std::vector<std::vector<std::string>>;
inline TextGrid TextCells(const std::string& text) {
  TextGrid grid;
  for (int row = 1; row <= 30; ++row) {
    const std::string line = TextRow(text, row);
    std::vector<std::string> cells;
    for (size_t i = 0; i < line.size();) {
      size_t n = 1;
      while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
      cells.push_back(line.substr(i, n));
      i += n;
    }
    cells.resize(80, " ");
    grid.push_back(cells);
  }
  return grid;
}

// The `length` cells of a text row from `column` (both from 1), UTF-8 aware.
inline std::string TextAt(const std::string& text, int row, int column, int length) {
  const std::string line = TextRow(text, row);
  std::string out;
  int cell = 0;
  for (size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    ++cell;
    if (cell >= column && cell < column + length) out += line.substr(i, n);
    i += n;
  }
  return out;
}

inline int PixelOf(const Frame& frame, int x, int y) {
  if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return -1;
  return frame.At(x, y);
}

// A state dump with its time left out ("time_ms": _), for comparing runs
// whose clocks differ only where nothing happens.
inline std::string StateWithoutTime(std::string state) {
  const std::string field = "\"time_ms\": ";
  const size_t at = state.find(field);
  if (at == std::string::npos) return state;
  const size_t digits = at + field.size();
  const size_t end = state.find_first_not_of("0123456789", digits);
  return state.replace(digits, end - digits, "_");
}

// Runs `args` (the program first) and returns the peak resident size of the
// child's own memory in KiB, -1 when it cannot be measured (defined in
// performance_tests.cpp).
long PeakResidentKiB(const std::vector<std::string>& args, int& exit_status);

}  // namespace lumiere::testing
