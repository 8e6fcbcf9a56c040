// The presentation services every screen draws and reads input through: a
// VGA-style display (modes 0, 12 and 13, palette, foreground colour, text
// grid), lines, boxes, circles and arcs, flood fill, pixels; the keyboard
// queue, the mouse with its visibility counter, the pause, the bell and the
// end of the program. One instance for the whole run; it knows its Backend
// only through the interface, never which one runs.
//
// Coordinates are screen pixels (origin top left); drawing is clipped to the
// screen. Colour -1 is the current foreground colour; any other colour keeps
// its low 8 bits and a value above 15 draws as 15. Every int is accepted as
// a coordinate (the arithmetic is wide enough for any of them). Misuse (a
// cursor outside the grid, a text colour outside 0..15, a radius outside
// 0..32767, an arc angle beyond +-2 pi, a real that is NaN or infinite)
// throws FatalError naming the operation and the value, which ends the run
// with status 1.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/frame.h"
#include "services/editions.h"

namespace lumiere {

struct Globals;

struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class NewLine : uint8_t { No, Yes };

class Services {
 public:
  explicit Services(Backend& backend);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // --- display state ---
  void SetScreenMode(int mode);  // ignored when the mode is already in force
  void ClearScreen();            // colour 0 everywhere, cursor to row 1, column 1
  void ResetPalette();

  // --- drawing ---
  void DrawLine(int x1, int y1, int x2, int y2, int colour);
  void DrawBox(int x1, int y1, int x2, int y2, int colour);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // Circle, ellipse or arc; angles in radians counter-clockwise from +x.
  void DrawCircle(int cx, int cy, double radius, int colour,
                  std::optional<double> start = std::nullopt,
                  std::optional<double> end = std::nullopt,
                  std::optional<double> aspect = std::nullopt);
  void FloodFill(int x, int y, int paint, int border);
  void SetPixel(double x, double y, int colour);  // real coordinates are rounded to nearest
  int GetPixel(int x, int y) const;  // -1 outside the screen

  // --- text ---
  void SetTextColor(int colour);
  void MoveCursor(int row, int column);
  void PrintLine(std::string_view cp437);
  void PrintText(std::string_view cp437);
  void PrintNumber(double value, NewLine new_line);
  // The edition PrintLine and PrintText write: the texts as they are
  // (default) or their corrected edition. The command line and the web page
  // set it; it applies from the next print on.
  void SetTextEdition(TextEdition edition) { textEdition_ = edition; }
  TextEdition textEdition() const { return textEdition_; }
  // Pointing with the keyboard where a screen is explored with the pointer
  // (the spectrum's labels): on with the window's --describe and the page's
  // "Navigation au clavier" switch.
  void SetKeyboardPointing(bool on) { keyboardPointing_ = on; }
  bool keyboardPointing() const { return keyboardPointing_; }
  // MoveCursor (row, column), then PrintLine: how the screens place their texts.
  void PrintAt(int row, int column, std::string_view cp437) {
    MoveCursor(row, column);
    PrintLine(cp437);
  }

  // --- time, keyboard, bell ---
  void Pause(int seconds);           // ended early by any key going down; the key stays queued
  void StepDelay(int64_t delay_us);  // fixed animation step; keys are queued, never end it
  std::string PollKey();             // "" when no key waits; never waits
  void Beep();
  [[noreturn]] void EndProgram();

  // --- mouse ---
  int MouseReset();  // button count (0: no mouse); pointer hidden afterwards (counter -1)
  void MouseShow();
  void MouseHide();
  void MouseRead(int16_t& buttons, int16_t& x, int16_t& y);
  void MouseMoveTo(int x, int y);
  // Returns once no mouse button is held (at once when none is), resting
  // while one is.
  void WaitForButtonsUp();

  // --- read-only views for the runner, tests and dumps ---
  const Frame& frame() const { return frame_; }
  int mode() const { return frame_.mode; }
  int foreground() const { return foreground_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  int pointerCounter() const { return pointerCounter_; }
  int16_t pointerX() const { return frame_.pointerX; }
  int16_t pointerY() const { return frame_.pointerY; }
  int64_t nowUs() { return backend_.NowUs(); }
  size_t queuedKeys() const { return keyQueue_.size(); }

  // Text grid geometry of the current mode.
  int textRows() const;
  int textColumns() const;
  int cellHeight() const;

  // Writes raw pixels (picture display); clipped, colours taken as they are.
  void BlitPixels(int left, int top, int width, int height, const uint8_t* pixels, int stride);
  void SetPaletteEntry(int index, Rgb colour);

  // Pictures: the folders they are looked for in, in order, and the files
  // whose failure has been reported already (one line per file per run).
  void SetPictureFolder(std::string folder) { pictureFolders_ = {std::move(folder)}; }
  void SetPictureFolders(std::vector<std::string> folders) { pictureFolders_ = std::move(folders); }
  const std::vector<std::string>& pictureFolders() const { return pictureFolders_; }
  bool FirstFailureOf(const std::string& file) { return reportedPictures_.insert(file).second; }

  static constexpr size_t kKeyQueueSize = 15;

 private:
  enum class PollKind : uint8_t { Key, Mouse };
  // What a batch's press-and-release of one button does (see input.cpp).
  enum class InstantClicks : uint8_t { Hold, Release };

  uint8_t ResolveColour(int colour) const;
  // `value` when it is a finite number, else FatalError "OPERATION: WHAT VALUE ...".
  static double Finite(const char* operation, const char* what, double value);
  static std::string DescribeReal(double value);
  void Plot(int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < frame_.width && y < frame_.height)
      frame_.pixels[static_cast<size_t>(y) * frame_.width + x] = colour;
  }
  void HorizontalRun(int x1, int x2, int y, uint8_t colour);
  void Touch() { ++frame_.generation; }
  void WriteItem(std::string_view cp437);
  std::string_view InEdition(std::string_view cp437) const { return TextInEdition(textEdition_, cp437); }
  void NewLineAndScroll();
  void DrawGlyph(int row, int column, unsigned char code);
  bool PumpEvents(InstantClicks clicks);  // true when a key went down
  void ApplyHeldReleases();
  void MaybeRestWhenIdle(PollKind kind);
  void WaitUntilDeadline(int64_t deadline_us, bool key_ends_wait);
  void UpdatePointerVisibility();

  Backend& backend_;
  Frame frame_;
  int foreground_ = 15;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  TextEdition textEdition_ = TextEdition::Original;
  bool keyboardPointing_ = false;

  std::deque<std::string> keyQueue_;
  std::vector<InputEvent> eventScratch_;
  uint64_t eventSerial_ = 0;  // raised by every input event applied
  uint64_t waitSerial_ = 0;   // raised by every wait
  struct PollMark {
    uint64_t events = ~0ull, waits = ~0ull;
    int unchanged = 0;  // consecutive polls of this kind that found nothing new
  };
  PollMark lastPoll_[2];
  int64_t nextStepDeadlineUs_ = 0;

  bool hasMouse_ = false;
  int pointerCounter_ = -1;
  uint8_t mouseButtons_ = 0;  // pointer position lives in frame_
  uint8_t heldReleases_ = 0;  // buttons of instant clicks, up after the next MouseRead
  std::vector<std::pair<int32_t, int32_t>> outlineScratch_;  // an ellipse's first quadrant
  std::vector<std::string> pictureFolders_ = {"pictures"};
  std::set<std::string> reportedPictures_;
};

}  // namespace lumiere
