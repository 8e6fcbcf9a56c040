// The session recorder; see recording_backend.h.
#include "app/recording_backend.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/script.h"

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
    : inner_(inner), file_(file), path_(std::move(path)) {
  Put(header);
}

RecordingBackend::~RecordingBackend() { Finish(); }

// The inner backend ends the run by throwing (the window closed, the script
// ran out): the script gets its last wait first.
template <typename Call>
void RecordingBackend::Guarded(Call call) {
  try {
    call();
  } catch (const ProgramExit&) {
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
  std::vector<InputEvent> arrived;
  bool more = false;
  Guarded([&] { more = inner_.CollectEvents(arrived); });
  if (fresh_ || continued_) {
    held_.insert(held_.end(), std::make_move_iterator(arrived.begin()), std::make_move_iterator(arrived.end()));
    if (!held_.empty()) {
      Write(held_);
      out.insert(out.end(), std::make_move_iterator(held_.begin()), std::make_move_iterator(held_.end()));
      held_.clear();
    }
  } else {
    held_.insert(held_.end(), std::make_move_iterator(arrived.begin()), std::make_move_iterator(arrived.end()));
  }
  fresh_ = false;
  continued_ = more;
  return more;
}

void RecordingBackend::WaitUntil(int64_t deadline_us) {
  if (!held_.empty()) {
    AdvanceTo(std::min(deadline_us, NextMs(clock_us_)));
    return;
  }
  Guarded([&] { inner_.WaitUntil(deadline_us); });
  AdvanceTo(std::min(deadline_us, CeilMs(inner_.NowUs())));
}

void RecordingBackend::WaitForInput() {
  if (!held_.empty()) {
    AdvanceTo(NextMs(clock_us_));
    return;
  }
  Guarded([&] { inner_.WaitForInput(); });
  AdvanceTo(CeilMs(inner_.NowUs()));
}

void RecordingBackend::Shutdown() {
  Finish();
  inner_.Shutdown();
}

void RecordingBackend::Finish() {
  if (finished_) return;
  finished_ = true;
  const int64_t end_us = CeilMs(clock_us_);
  if (end_us > written_us_) Put("wait " + std::to_string((end_us - written_us_) / kMs) + "\n");
  written_us_ = end_us;
}

// One batch at the current moment: a wait up to it, then the events, the
// moves but the last left out.
void RecordingBackend::Write(const std::vector<InputEvent>& batch) {
  std::string text;
  if (clock_us_ > written_us_) text += "wait " + std::to_string((clock_us_ - written_us_) / kMs) + "\n";
  written_us_ = clock_us_;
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
