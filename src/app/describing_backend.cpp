#include "app/describing_backend.h"

namespace lumiere {
namespace {

constexpr int64_t kPauseUs = 500'000;   // a wait this long is a pause; animation steps are far shorter
constexpr int64_t kSettleUs = 300'000;  // how long a description must stand before it is written

}  // namespace

void DescribingBackend::Write(const std::string& description) {
  if (!description.empty() && description != written_) out_ << description << std::endl;
  written_ = description;
}

void DescribingBackend::Rest(bool pause) {
  if (!sv_ || !g_ || !screen_) return;
  const int64_t now = inner_.NowUs();
  if (watcher_.Update(*screen_, *sv_, *g_)) {
    // The words changed. The earlier ones are written if they stood long
    // enough (a headless clock may have jumped straight past their moment).
    if (!pending_.empty() && now - pending_since_us_ >= kSettleUs) Write(pending_);
    pending_ = watcher_.description();
    pending_since_us_ = now;
  }
  if (!pending_.empty() && (pause || now - pending_since_us_ >= kSettleUs)) {
    Write(pending_);
    pending_.clear();
  }
}

void DescribingBackend::WaitUntil(int64_t deadline_us) {
  Rest(deadline_us - inner_.NowUs() >= kPauseUs);
  inner_.WaitUntil(deadline_us);
}

void DescribingBackend::WaitForInput() {
  Rest(false);
  inner_.WaitForInput();
}

void DescribingBackend::Shutdown() {
  if (!pending_.empty()) Write(pending_);
  inner_.Shutdown();
}

}  // namespace lumiere
