/*
 * Runs a script against the program with no window and gathers what its output lines and the final
 * screen show. Calls from Services go down a stack of backends: an optional menu walker, the clip
 * tap, an optional recorder and, at the bottom, the headless backend that plays the events. The
 * headless backend is given the `take` callback, which reads the program's state from above
 * through pointers shared with the run. An exception normally ends the screens; output lines left
 * over are then served before the recorder and the clips are closed.
 */
#include "session/headless_session.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/png_writer.h"
#include "platform/whole_file.h"
#include "session/describe_screen.h"
#include "session/recording_backend.h"
#include "session/screen_table.h"
#include "session/script.h"
#include "session/state_dump.h"
#include "session/text_readback.h"
#include "session/through_menus.h"

namespace lumiere {
namespace {

// The program's state at an output line.
struct Moment {
  // References, not copies: a Moment is built for one WriteOutput call and must not outlive the
  // run's locals.
  Services& sv;
  const Globals& globals;
  ScreenId screen;
  bool ended;
};

// Computes what the line writes, and only that, and writes it whole; false
// with the reason when it could not.
bool WriteOutput(const ScriptOutput& output, const Moment& at, std::string& error) {
  std::string bytes;
  switch (output.kind) {
    case ScriptOutput::Kind::Shot:
      // Returning here leaves the output path untouched, since the file is opened only after the
      // bytes are complete.
      if (!EncodePng(at.sv.frame(), bytes, error)) return false;
      break;
    case ScriptOutput::Kind::Text:
      bytes = ReadTextGrid(at.sv.frame());
      break;
    case ScriptOutput::Kind::State:
      bytes = StateJson(at.sv, at.globals, at.screen, at.ended);
      break;
    case ScriptOutput::Kind::Describe:
      bytes = DescribeScreen(at.screen, at.sv, at.globals, ReadTextGrid(at.sv.frame())) + "\n";
      break;
    case ScriptOutput::Kind::GifStart:
    case ScriptOutput::Kind::GifEnd:
      return true;  // a clip writes itself
  }
  return WriteFileWhole(output.path, bytes, error);
}

// Shows the animated pictures each frame the program shows: a wait shows
// the current frame first.
class ClipTap final : public ForwardingBackend {
 public:
  ClipTap(Backend& inner, std::vector<GifClip*> clips) : ForwardingBackend(inner), clips_(std::move(clips)) {}
  void AttachFrame(const Frame* frame) override {
    // Kept because the waits carry no frame. ShowFrame dereferences it, so a frame must be
    // attached before the first wait.
    frame_ = frame;
    inner_.AttachFrame(frame);
  }
  void WaitUntil(int64_t deadline_us) override {
    // Shown before the wait, while the clock still reads the moment this picture appeared;
    // afterwards the time would be that of the wait's end.
    ShowFrame();
    inner_.WaitUntil(deadline_us);
  }
  void WaitForInput() override {
    ShowFrame();
    inner_.WaitForInput();
  }

 private:
  void ShowFrame() {
    for (GifClip* clip : clips_) clip->Show(*frame_, inner_.NowUs());
  }
  std::vector<GifClip*> clips_;
  const Frame* frame_ = nullptr;
};

}  // namespace

HeadlessResult RunHeadless(const std::string& script_text, const HeadlessOptions& options) {
  Script script;
  ScriptError script_error;
  std::istringstream in(script_text);
  if (!ParseScript(in, script, script_error)) {
    HeadlessResult result;
    result.status = 2;
    result.error = ScriptErrorMessage(script_error);
    return result;
  }
  return RunHeadless(std::move(script), options);
}

HeadlessResult RunHeadless(Script script, const HeadlessOptions& options) {
  HeadlessResult result;

  // Filled in below, once the Services exists: `take` must be handed to the backend that Services
  // is built on, so it can only reach it through this pointer.
  Services* services = nullptr;
  Globals globals;
  ScreenId current = options.firstScreen;
  bool ended = false;
  bool output_failed = false;
  GifClip whole_clip, part_clip;
  Backend* clip_clock = nullptr;  // the clips' clock: the program's, less the way to a linked screen
  auto finish_clip = [&](GifClip& clip) {
    std::string error;
    if (!clip.active()) return;
    // What was drawn since the last wait has not passed through the tap, so the clip is given the
    // screen as it stands before it closes.
    clip.Show(services->frame(), clip_clock->NowUs());
    if (!clip.Finish(clip_clock->NowUs(), error)) {
      std::cerr << "lumiere: cannot write " << clip.path() << ": " << error << "\n";
      output_failed = true;
    }
  };
  // A test run keeps everything each output line saw; the command line
  // writes the files. A clip is kept by the clip itself.
  auto take = [&](const ScriptOutput& output) {
    if (output.kind == ScriptOutput::Kind::GifStart) {
      std::string error;
      // Uses the same clock as the tap, so the start and the later frames of a clip are on one
      // time scale.
      if (!part_clip.Start(output.path, services->frame(), clip_clock->NowUs(), options.clipPointer, error)) {
        std::cerr << "lumiere: cannot write " << output.path << ": " << error << "\n";
        output_failed = true;
      }
      return;
    }
    // Clip lines return before the capture below, so they never appear in `captures`. An end line
    // with no clip open does nothing.
    if (output.kind == ScriptOutput::Kind::GifEnd) return finish_clip(part_clip);
    if (options.keepCaptures) {
      Capture& capture = result.captures.emplace_back();
      capture.kind = output.kind;
      capture.path = output.path;
      // Whole milliseconds, rounded down: 12345 us is kept as 12.
      capture.timeMs = services->nowUs() / 1000;
      capture.screen = current;
      capture.ended = ended;
      capture.frame = services->frame();
      capture.text = ReadTextGrid(services->frame());
      capture.state = StateJson(*services, globals, current, ended);
      capture.globals = globals;
      if (output.kind == ScriptOutput::Kind::Describe) {
        capture.description = DescribeScreen(current, *services, globals, capture.text) + "\n";
      }
    }
    std::string error;
    // A failed write is reported and remembered, but the run goes on, so later output lines still
    // get their files.
    if (options.writeFiles && !WriteOutput(output, {*services, globals, current, ended}, error)) {
      std::cerr << "lumiere: cannot write " << output.path << ": " << error << "\n";
      output_failed = true;
    }
  };

  HeadlessBackend backend(std::move(script.events), script.endUs, options.hasMouse, take);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> recordFile(nullptr, std::fclose);  // outlives the recorder
  std::optional<RecordingBackend> recorder;
  if (options.recordFile || options.recordOpen) {
    // With no file given yet, the recorder still shapes the clock and the events from the first
    // call, but writes nothing until StartWriting.
    recorder.emplace(backend, options.recordFile, options.recordPath, options.recordHeader);
  }
  // Above the recorder, so that clip times come from the recorder's rounded clock when there is
  // one.
  ClipTap tap(recorder ? static_cast<Backend&>(*recorder) : backend, {&whole_clip, &part_clip});
  clip_clock = &tap;
  std::optional<ThroughMenusBackend> way;
  if (options.linkScreen) way.emplace(tap, *options.linkScreen);
  // Declared after the whole stack, so it is destroyed before the backends it refers to.
  Services sv(way ? static_cast<Backend&>(*way) : tap);
  services = &sv;
  std::vector<std::string> folders = {options.picturesFolder};
  folders.insert(folders.end(), options.morePictureFolders.begin(), options.morePictureFolders.end());
  sv.SetPictureFolders(std::move(folders));
  // Comes before the recording is opened, so a clip that cannot start leaves no new recording
  // behind. This failure goes to the error stream only; `result.error` stays empty.
  if (!options.gifPath.empty()) {
    std::string error;
    if (!whole_clip.Start(options.gifPath, sv.frame(), 0, options.clipPointer, error)) {
      std::cerr << "lumiere: cannot write " << options.gifPath << ": " << error << "\n";
      result.status = 1;
      return result;
    }
  }
  if (options.recordOpen) {
    std::string error;
    recordFile.reset(OpenRecording(options.recordPath, options.recordForce, error));
    if (!recordFile) {
      std::cerr << "lumiere: " << error << "\n";
      result.status = 1;
      return result;
    }
    recorder->StartWriting(recordFile.get(), options.recordHeader);
  }
  sv.SetTextEdition(options.textEdition);
  try {
    if (options.firstScreen != ScreenId::Start) {
      sv.MouseReset();
      sv.SetScreenMode(12);
      sv.ClearScreen();
    }
    if (options.setup) options.setup(sv, globals);
    RunScreens(sv, globals, current, way ? SeenFromArrival(*way, options.onEnter) : options.onEnter);
  } catch (const ProgramExit& exit) {
    result.status = exit.status;
    // Set before the leftover outputs are taken: if the program quits with a state line still to
    // come, that line reports `ended` as true.
    ended = !exit.scriptExhausted;
  } catch (const FatalError& error) {
    result.status = 1;
    result.error = error.what();
  }
  result.ended = ended;
  // Status 1, from a fatal error or the program's own exit, drops the remaining output lines. The
  // clips are still open here, so leftover clip lines work too.
  if (result.status != 1) {
    for (const ScriptOutput& output : backend.RemainingOutputs()) take(output);
  }
  if (recorder) {
    // Must precede the check of writeFailed, because the last wait is written here and can itself
    // fail.
    recorder->Finish();
    output_failed |= recorder->writeFailed();
  }
  // Closes a part clip whose end line never came. Both clips finish before the status is settled,
  // as either can still set `output_failed`.
  finish_clip(part_clip);
  finish_clip(whole_clip);
  // Only a success is turned into 1; a program that exited with 3 keeps 3 even if an output
  // failed.
  if (output_failed && result.status == 0) result.status = 1;
  result.lastScreen = current;
  result.beeps = backend.beeps();
  result.finalFrame = sv.frame();
  result.finalGlobals = globals;
  result.finalState = StateJson(sv, globals, current, ended);
  return result;
}

}  // namespace lumiere
