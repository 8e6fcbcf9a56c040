// Pauses and animation steps keep their length on a busy machine: their
// deadlines come from the clock, so late or early wake-ups do not add up.
#include <random>

#include "test_support.h"

namespace lumiere {
namespace {

// A clock whose waits wake up early or late by up to 40 ms, as on a loaded
// machine, and whose drawing between waits costs a random few milliseconds.
class BusyBackend : public testing::StillBackend {
 public:
  int64_t NowUs() override { return nowUs_; }
  void WaitUntil(int64_t deadline_us) override {
    const int64_t jitter = std::uniform_int_distribution<int64_t>(-40'000, 40'000)(random_);
    nowUs_ = std::max(nowUs_ + 1, deadline_us + jitter);
  }
  void Work() { nowUs_ += std::uniform_int_distribution<int64_t>(0, 3'000)(random_); }

 private:
  std::mt19937 random_{42};
  int64_t nowUs_ = 0;
};

TEST(Timing, APauseOfOneSecondLastsOneSecondPlusAtMostOneLateWakeUp) {
  BusyBackend backend;
  Services sv(backend);
  for (int i = 0; i < 50; ++i) {
    backend.Work();
    const int64_t start = sv.nowUs();
    sv.Pause(1);
    const int64_t length = sv.nowUs() - start;
    EXPECT_GE(length, 1'000'000);
    EXPECT_LE(length, 1'000'000 + 55'000);  // one timer tick of about 55 ms
  }
}

TEST(Timing, AnimationStepsKeepTheirPaceUnderLoad) {
  BusyBackend backend;
  Services sv(backend);
  const int64_t start = sv.nowUs();
  for (int step = 0; step < 503; ++step) {
    backend.Work();  // drawing the step
    sv.StepDelay(8'000);
  }
  const int64_t total = sv.nowUs() - start;
  // 503 steps of 8 ms: the late wake-ups and the drawing do not accumulate.
  EXPECT_GE(total, 503 * 8'000);
  EXPECT_LE(total, 503 * 8'000 + 45'000);
}

}  // namespace
}  // namespace lumiere
