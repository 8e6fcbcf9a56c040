// The session recorder; see recording_backend.h.
#include "session/recording_backend.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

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

// Cuts the recording back to its first `length` bytes (negative: where the
// output could not be sought, a pipe or a terminal); false with the cause
// when it cannot be.
bool CutBack(int fd, long long length, std::string& cause) {
  if (length < 0) {
    cause = "the output cannot be sought";
    return false;
  }
  if (::ftruncate(fd, static_cast<off_t>(length)) == 0) return true;
  cause = std::strerror(errno);
  return false;
}

}  // namespace

std::FILE* OpenRecording(const std::string& path, bool force, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), force ? "w" : "wx");
  if (file) return file;
  error = "cannot record to " + path + ": " + std::strerror(errno) + (errno == EEXIST ? " (--force replaces it)" : "");
  return nullptr;
}

RecordingBackend::RecordingBackend(Backend& inner, std::FILE* file, std::string path, const std::string& header)
    : ForwardingBackend(inner), file_(nullptr), path_(std::move(path)) {
  if (file) StartWriting(file, header);
}

void RecordingBackend::StartWriting(std::FILE* file, const std::string& header) {
  file_ = file;
  std::fflush(file_);
  wholeBytes_ = ::lseek(::fileno(file_), 0, SEEK_CUR);
  Put(header);
}

// Modifiers that reach a poll rather than a wait change nothing.
void RecordingBackend::DropIdleModifiers(std::vector<InputEvent>& events) const {
  events.erase(std::remove_if(events.begin(), events.end(),
                              [](const InputEvent& event) {
                                return event.kind == InputEvent::Kind::KeyDown && event.key.empty();
                              }),
               events.end());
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
    if (exit.scriptExhausted) AdvanceTo(CeilMs(inner_.NowUs()));
    Finish();
    throw;
  }
}

void RecordingBackend::AdvanceTo(int64_t timeUs) {
  if (timeUs <= clockUs_) return;
  clockUs_ = timeUs;
  fresh_ = timeUs % kMs == 0;
}

// Events may be handed over at the first poll of a moment (a replay delivers
// them there) or in the same batch as the ones before; any others wait.
bool RecordingBackend::CollectEvents(std::vector<InputEvent>& out) {
  const bool within_wait = justWaited_ && waitDeadlineUs_ >= 0;
  justWaited_ = false;
  if (laterMove_ && !(within_wait && waitDeadlineUs_ == laterMoveDeadlineUs_)) WriteLaterMove();
  std::vector<InputEvent> arrived;
  bool more = false;
  Guarded([&] { more = inner_.CollectEvents(arrived); });
  held_.insert(held_.end(), std::make_move_iterator(arrived.begin()), std::make_move_iterator(arrived.end()));
  const bool hand_over = fresh_ || continued_;
  if (hand_over && !within_wait) DropIdleModifiers(held_);
  if (hand_over && !held_.empty()) {
    const bool moves_only = std::all_of(held_.begin(), held_.end(), [](const InputEvent& event) {
      return event.kind == InputEvent::Kind::MouseMove;
    });
    if (moves_only && within_wait) {
      laterMove_ = true;
      laterMoveEvent_ = held_.back();
      laterMoveUs_ = clockUs_;
      laterMoveDeadlineUs_ = waitDeadlineUs_;
    } else {
      WriteLaterMove();
      Write(held_, clockUs_);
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
  if (laterMove_ && deadline_us != laterMoveDeadlineUs_) WriteLaterMove();
  waitDeadlineUs_ = deadline_us;
  justWaited_ = true;
  for (;;) {
    if (!held_.empty()) {
      if (!fresh_) AdvanceTo(std::min(deadline_us, NextMs(clockUs_)));
      return;
    }
    Guarded([&] { inner_.WaitUntil(deadline_us); });
    const int64_t nowUs = inner_.NowUs();
    if (nowUs >= deadline_us) return AdvanceTo(deadline_us);
    AdvanceTo(std::min(deadline_us, CeilMs(nowUs)));
    Guarded([&] { inner_.CollectEvents(held_); });
  }
}

// Rests until input is there, as a headless wait jumps to the next event.
void RecordingBackend::WaitForInput() {
  WriteLaterMove();
  waitDeadlineUs_ = -1;
  justWaited_ = true;
  for (;;) {
    DropIdleModifiers(held_);
    if (!held_.empty()) {
      if (!fresh_) AdvanceTo(NextMs(clockUs_));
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
  const int64_t endUs = CeilMs(clockUs_);
  if (endUs > writtenUs_) Put("wait " + std::to_string((endUs - writtenUs_) / kMs) + "\n");
  writtenUs_ = endUs;
}

// One batch handed over at `timeUs`: a wait up to it, then the events, the
// moves but the last left out.
void RecordingBackend::Write(const std::vector<InputEvent>& batch, int64_t timeUs) {
  std::string text;
  if (timeUs > writtenUs_) text += "wait " + std::to_string((timeUs - writtenUs_) / kMs) + "\n";
  writtenUs_ = timeUs;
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
  if (!laterMove_) return;
  laterMove_ = false;
  Write({laterMoveEvent_}, laterMoveUs_);
}

// Whole lines only: what a failed write left of a line is cut off again, and
// where that fails the message says the last line is incomplete (a replay
// would stop at it, or read a cut "wait 15" of "wait 1500"). A failed write
// is reported once; the session goes on unrecorded.
void RecordingBackend::Put(const std::string& text) {
  if (!file_ || writeFailed_ || text.empty()) return;
  const int fd = ::fileno(file_);
  size_t done = 0;
  int cause = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      cause = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (cause == 0) {
    if (wholeBytes_ >= 0) wholeBytes_ += static_cast<long long>(text.size());
    return;
  }
  writeFailed_ = true;
  const size_t last_line_end = text.rfind('\n', done == 0 ? 0 : done - 1);
  const size_t whole = done == 0 || last_line_end == std::string::npos ? 0 : last_line_end + 1;
  std::string cut_cause;
  const bool cut = done == whole || CutBack(fd, wholeBytes_ < 0 ? -1 : wholeBytes_ + static_cast<long long>(whole), cut_cause);
  std::cerr << "lumiere: cannot write " << path_ << ": " << std::strerror(cause) << "; the recording stops here";
  if (!cut) std::cerr << ", its last line incomplete (cannot cut it off: " << cut_cause << ")";
  std::cerr << "\n";
}

}  // namespace lumiere
