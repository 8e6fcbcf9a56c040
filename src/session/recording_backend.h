// Records a session as a script of the headless runner while it runs: a
// Backend decorator over the window or the headless backend.
//
// Replaying the script headless must give the program exactly what it was
// given here: the same events at the same polls, the same clock readings.
// Headless time stands still between waits and events only come due when a
// wait ends, so the recorder gives the program such a clock too: it reads the
// inner clock only when a wait ends and rounds that moment up to the next
// whole millisecond (the script's unit). Events that arrive while the
// program computes (a second poll at the same moment) are held until the
// next wait, which then ends at once, one millisecond on, as the replay's
// wait will end at their `wait` line. Each batch handed over is written as it
// is handed over and flushed, so a crash or a closed window leaves the
// script up to that moment.
//
// Moves are thinned to those the program could read: in a batch only the
// last one counts (the position is read after the whole batch), and moves
// that come while the program waits for one deadline (a pause, an animation
// step) are read only once that wait is over, so of those only the last is
// written, when the program next looks.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace lumiere {

// Opens the file --record writes, as the session starts: never one that
// exists unless `force`. Null with the message (naming the file) in `error`.
std::FILE* OpenRecording(const std::string& path, bool force, std::string& error);

class RecordingBackend final : public ForwardingBackend {
 public:
  // Writes `header` (comment lines, each ending in a newline) at once, then
  // the session. `file` stays the caller's; `path` names it in messages. A
  // null `file`: nothing is written until StartWriting.
  RecordingBackend(Backend& inner, std::FILE* file, std::string path, const std::string& header);
  // The file, opened once the session has really started (a run that fails
  // before leaves no file), and its header.
  void StartWriting(std::FILE* file, const std::string& header);
  ~RecordingBackend() override;

  int64_t NowUs() override { return clockUs_; }
  bool CollectEvents(std::vector<InputEvent>& out) override;
  void WaitUntil(int64_t deadline_us) override;
  void WaitForInput() override;
  void Shutdown() override;

  // Writes the last wait (up to the current moment) once; later calls do
  // nothing. Called at the end of the run, whatever ended it.
  void Finish();
  bool writeFailed() const { return writeFailed_; }

 private:
  template <typename Call>
  void Guarded(Call call);
  void AdvanceTo(int64_t timeUs);
  void Write(const std::vector<InputEvent>& batch, int64_t timeUs);
  void WriteLaterMove();
  void Put(const std::string& text);
  void DropIdleModifiers(std::vector<InputEvent>& events) const;

  std::FILE* file_;
  std::string path_;
  int64_t clockUs_ = 0;
  bool fresh_ = true;       // no poll yet at this moment, and it is a whole millisecond
  bool continued_ = false;  // the inner backend said more events are due at once
  std::vector<InputEvent> held_;  // arrived during a computation: handed over after the next wait
  int64_t writtenUs_ = 0;        // the moment the script has reached
  // The program's last wait, and whether it was its last call but NowUs.
  int64_t waitDeadlineUs_ = -1;
  bool justWaited_ = false;
  // A move handed over during the wait for `laterMoveDeadlineUs_`, not
  // written until the program could read it.
  bool laterMove_ = false;
  InputEvent laterMoveEvent_;
  int64_t laterMoveUs_ = 0, laterMoveDeadlineUs_ = -1;
  bool finished_ = false;
  bool writeFailed_ = false;
  long long wholeBytes_ = -1;  // where the last whole line ends in the file (-1: not seekable)
};

}  // namespace lumiere
