#include "session/describing_backend.h"

#include <algorithm>

#include "describe/wording.h"

namespace lumiere {
namespace {

constexpr int64_t kPauseUs = 500'000;   // a wait this long is a pause; animation steps are far shorter
constexpr int64_t kSettleUs = 300'000;  // how long a description must stand before it is written

}  // namespace

// `screen` is the one described, which the program may have left since.
void DescribingBackend::Write(const std::string& description, ScreenId screen) {
  const bool same_screen = !written_.empty() && screen == writtenScreen_;
  if (!description.empty() && description != written_) {
    const std::string line = same_screen ? ChangedSentences(written_, description) : description;
    if (!line.empty()) out_ << line << std::endl;
  }
  written_ = description;
  writtenScreen_ = screen;
}

bool DescribingBackend::CollectEvents(std::vector<InputEvent>& out) {
  const size_t first = out.size();
  const bool more = inner_.CollectEvents(out);
  const auto repeat = [](const InputEvent& e) {
    return e.kind == InputEvent::Kind::KeyDown && e.key == kRepeatDescriptionKey;
  };
  const auto kept = std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), repeat);
  if (kept != out.end()) {
    out.erase(kept, out.end());
    const std::string& whole = pending_.empty() ? written_ : pending_;
    if (!whole.empty()) out_ << whole << std::endl;
  }
  return more;
}

void DescribingBackend::Rest(bool pause, int64_t now) {
  if (!sv_ || !g_ || !screen_) return;
  if (watcher_.Update(*screen_, *sv_, *g_)) {
    // The words changed. The earlier ones are written if they stood long
    // enough (a headless clock may have jumped straight past their moment).
    if (!pending_.empty() && now - pendingSinceUs_ >= kSettleUs) Write(pending_, pendingScreen_);
    pending_ = watcher_.description();
    pendingScreen_ = *screen_;
    pendingSinceUs_ = now;
  }
  if (pause || now - pendingSinceUs_ >= kSettleUs) WritePending();
}

// A pause is described as it begins (a description costs well under a
// millisecond, nothing beside a second's pause); an idle poll after the
// inner rest, which presents the frame first, so that describing never
// delays a key's picture. The rest changes no pixel; its moment is the one
// the frame was seen at.
void DescribingBackend::WaitUntil(int64_t deadline_us) {
  const int64_t now = inner_.NowUs();
  if (deadline_us - now >= kPauseUs) Rest(true, now);
  inner_.WaitUntil(deadline_us);
}

void DescribingBackend::WaitForInput() {
  const int64_t now = inner_.NowUs();
  try {
    inner_.WaitForInput();
  } catch (const ProgramExit&) {
    // The run ends during the rest (a headless script ran out): the last
    // picture is still said.
    Rest(false, now);
    WritePending();
    throw;
  }
  Rest(false, now);
}

void DescribingBackend::WritePending() {
  if (!pending_.empty()) Write(pending_, pendingScreen_);
  pending_.clear();
}

void DescribingBackend::Shutdown() {
  WritePending();
  const SpokenEdition spoken(sv_ ? sv_->textEdition() : TextEdition::Original);
  out_ << Say(kProgramEnded) << std::endl;
  inner_.Shutdown();
}

}  // namespace lumiere
