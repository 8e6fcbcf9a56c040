#include "app/describing_backend.h"

namespace lumiere {
namespace {

constexpr int64_t kRestingWaitUs = 500'000;  // a pause; animation steps are far shorter

}  // namespace

void DescribingBackend::DescribeIfChanged() {
  if (!sv_ || !g_ || !screen_) return;
  if (watcher_.Update(*screen_, *sv_, *g_)) out_ << watcher_.description() << std::endl;
}

void DescribingBackend::WaitUntil(int64_t deadline_us) {
  if (deadline_us - inner_.NowUs() >= kRestingWaitUs) DescribeIfChanged();
  inner_.WaitUntil(deadline_us);
}

void DescribingBackend::WaitForInput() {
  DescribeIfChanged();
  inner_.WaitForInput();
}

}  // namespace lumiere
