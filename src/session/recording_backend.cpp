// The session recorder; see recording_backend.h.
#include "session/recording_backend.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "session/script.h"

namespace lumiere {
namespace {

constexpr int64_t kMs = 1000;

int64_t CeilMs(int64_t us) { return (us + kMs - 1) / kMs * kMs; }
int64_t NextMs(int64_t us) { return us / kMs * kMs + kMs; }

const char* ButtonName(uint8_t button) { return button == 2 ? "right" : button == 4 ? "middle" : "left"; }

std::string Line(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::KeyDown: {
      std::string token;
      if (!TokenFromKey(event.key, token)) return "# a key the script cannot name\n";
      return "key " + token + "\n";
    }
    case InputEvent::Kind::MouseMove:
      return "move " + std::to_string(event.x) + " " + std::to_string(event.y) + "\n";
    case InputEvent::Kind::ButtonDown:
      return std::string("press ") + ButtonName(event.button) + "\n";
    case InputEvent::Kind::ButtonUp:
      return std::string("release ") + ButtonName(event.button) + "\n";
  }
  return {};
}

}  // namespace

RecordingBackend::RecordingBackend(Backend& inner, std::FILE* file, std::string path, const std::string& header)
    : ForwardingBackend(inner), file_(file), path_(std::move(path)) {
  Put(header);
}

RecordingBackend::~RecordingBackend() { Finish(); }

// The inner backend ends the run by throwing (the window closed, the script
// ran out): the script gets its last wait first. A closed window ends it at
// the moment the program has reached; a script that ran out, at its end.
template <typename Call>
void RecordingBackend::Guarded(Call call) {
  try {
    call();
  } catch (const ProgramExit& exit) {
    if (exit.script_exhausted) AdvanceTo(CeilMs(inner_.NowUs()));
    Finish();
    throw;
  }
}

void RecordingBackend::AdvanceTo(int64_t time_us) {
  if (time_us <= clock_us_) return;
  clock_us_ = time_us;
  fresh_ = time_us % kMs == 0;
}

// Events may be handed over at the first poll of a moment (a replay delivers
// them there) or in the same batch as the ones before; any others wait.
bool RecordingBackend::CollectEvents(std::vector<InputEvent>& out) {
  const bool within_wait = just_waited_ && wait_deadline_us_ >= 0;
  just_waited_ = false;
  if (later_move_ && !(within_wait && wait_deadline_us_ == later_move_deadline_us_)) WriteLaterMove();
  std::vector<InputEvent> arrived;
  bool more = false;
  Guarded([&] { more = inner_.CollectEvents(arrived); });
  held_.insert(held_.end(), std::make_move_iterator(arrived.begin()), std::make_move_iterator(arrived.end()));
  if ((fresh_ || continued_) && !held_.empty()) {
    const bool moves_only = std::all_of(held_.begin(), held_.end(), [](const InputEvent& event) {
      return event.kind == InputEvent::Kind::MouseMove;
    });
    if (moves_only && within_wait) {
      later_move_ = true;
      later_move_event_ = held_.back();
      later_move_us_ = clock_us_;
      later_move_deadline_us_ = wait_deadline_us_;
    } else {
      WriteLaterMove();
      Write(held_, clock_us_);
    }
    out.insert(out.end(), std::make_move_iterator(held_.begin()), std::make_move_iterator(held_.end()));
    held_.clear();
  }
  fresh_ = false;
  continued_ = more;
  return more;
}

// A wait ends as a headless one does: at its deadline, or at a moment when
// input is there, never early with nothing; the window's early wake-ups are
// waited through. Input that came during the computation before the wait
// ends it one millisecond on (if that is before the deadline).
void RecordingBackend::WaitUntil(int64_t deadline_us) {
  if (later_move_ && deadline_us != later_move_deadline_us_) WriteLaterMove();
  wait_deadline_us_ = deadline_us;
  just_waited_ = true;
  for (;;) {
    if (!held_.empty()) {
      if (!fresh_) AdvanceTo(std::min(deadline_us, NextMs(clock_us_)));
      return;
    }
    Guarded([&] { inner_.WaitUntil(deadline_us); });
    const int64_t now_us = inner_.NowUs();
    if (now_us >= deadline_us) return AdvanceTo(deadline_us);
    AdvanceTo(std::min(deadline_us, CeilMs(now_us)));
    Guarded([&] { inner_.CollectEvents(held_); });
  }
}

// Rests until input is there, as a headless wait jumps to the next event.
void RecordingBackend::WaitForInput() {
  WriteLaterMove();
  wait_deadline_us_ = -1;
  just_waited_ = true;
  for (;;) {
    if (!held_.empty()) {
      if (!fresh_) AdvanceTo(NextMs(clock_us_));
      return;
    }
    Guarded([&] { inner_.WaitForInput(); });
    AdvanceTo(CeilMs(inner_.NowUs()));
    Guarded([&] { inner_.CollectEvents(held_); });
  }
}

void RecordingBackend::Shutdown() {
  Finish();
  inner_.Shutdown();
}

void RecordingBackend::Finish() {
  if (finished_) return;
  finished_ = true;
  WriteLaterMove();
  const int64_t end_us = CeilMs(clock_us_);
  if (end_us > written_us_) Put("wait " + std::to_string((end_us - written_us_) / kMs) + "\n");
  written_us_ = end_us;
}

// One batch handed over at `time_us`: a wait up to it, then the events, the
// moves but the last left out.
void RecordingBackend::Write(const std::vector<InputEvent>& batch, int64_t time_us) {
  std::string text;
  if (time_us > written_us_) text += "wait " + std::to_string((time_us - written_us_) / kMs) + "\n";
  written_us_ = time_us;
  size_t last_move = batch.size();
  for (size_t i = 0; i < batch.size(); ++i) {
    if (batch[i].kind == InputEvent::Kind::MouseMove) last_move = i;
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    if (batch[i].kind == InputEvent::Kind::MouseMove && i != last_move) continue;
    text += Line(batch[i]);
  }
  Put(text);
}

void RecordingBackend::WriteLaterMove() {
  if (!later_move_) return;
  later_move_ = false;
  Write({later_move_event_}, later_move_us_);
}

// A failed write is reported once; the session goes on unrecorded.
void RecordingBackend::Put(const std::string& text) {
  if (write_failed_ || text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    write_failed_ = true;
    std::cerr << "lumiere: cannot write " << path_ << ": " << (errno ? std::strerror(errno) : "write failed")
              << "; the recording stops here\n";
  }
}

}  // namespace lumiere
