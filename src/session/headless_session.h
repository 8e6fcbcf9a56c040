// Runs the program headless on a script and keeps what its output commands
// saw: the end-to-end interface of the tests and of `lumiere --headless`.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/gif_clip.h"
#include "session/script.h"
#include "platform/frame.h"
#include "platform/headless_backend.h"
#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

struct Capture {
  ScriptOutput::Kind kind = ScriptOutput::Kind::Shot;
  std::string path;     // as written in the script
  int64_t timeMs = 0;  // program time when it was taken
  ScreenId screen = ScreenId::Start;
  bool ended = false;
  Frame frame;          // the screen (all kinds)
  std::string text;     // the text grid read back (all kinds)
  std::string state;    // the state JSON (all kinds)
  std::string description;  // the screen described in words (describe only)
  Globals globals;      // the variables at that moment
};

struct HeadlessOptions {
  std::string picturesFolder = "pictures";
  std::vector<std::string> morePictureFolders;  // looked in after picturesFolder, in order
  bool hasMouse = true;
  bool writeFiles = false;   // write shot/text/state files to their paths
  bool keepCaptures = true;  // keep what each output line saw in `captures`
  TextEdition textEdition = TextEdition::Original;
  // Start from a screen other than Start: the mouse is reset first, mode 12
  // set and the screen cleared, as a menu hands over; then `setup` runs.
  ScreenId firstScreen = ScreenId::Start;
  std::function<void(Services&, Globals&)> setup;
  // Start at this screen as a learner coming through the title and menus
  // would reach it (--ecran): the way there runs unseen, and the script,
  // the recording and the clips start at the screen's entry.
  std::optional<ScreenId> linkScreen;
  // Called as each screen is entered (tests, the soak driver); with
  // `linkScreen`, from that screen on.
  std::function<void(ScreenId, Services&, Globals&)> onEnter;
  // An animated picture of the whole run (--gif); `gif` script lines make
  // their own. With ClipPointer::Drawn the pointer is in the frames.
  std::string gifPath;
  ClipPointer clipPointer = ClipPointer::Hidden;
  // The session written as a script as it runs (--record): the caller's open
  // file, or with `recordOpen` the file `recordPath` opened as the run
  // starts (an existing one replaced only with `recordForce`); its name for
  // messages, and the comment lines to start it with.
  std::FILE* recordFile = nullptr;
  bool recordOpen = false;
  bool recordForce = false;
  std::string recordPath;
  std::string recordHeader;
};

struct HeadlessResult {
  int status = 0;             // 0, or 1 after a fatal error, 2 for a bad script
  bool ended = false;         // the program ended itself (rather than the script running out)
  std::string error;          // the fatal error or script error message
  ScreenId lastScreen = ScreenId::Start;
  int beeps = 0;
  std::vector<Capture> captures;
  Frame finalFrame;
  Globals finalGlobals;
  std::string finalState;
};

HeadlessResult RunHeadless(const std::string& script_text, const HeadlessOptions& options);
// The same on a script already parsed.
HeadlessResult RunHeadless(Script script, const HeadlessOptions& options);

}  // namespace lumiere
