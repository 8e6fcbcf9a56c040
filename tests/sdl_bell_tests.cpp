// The window's bell on SDL's dummy audio output, which plays into nothing in
// real time: closing a device there waits for SDL's audio thread (some 40 ms),
// as it does, far longer, on a sound server that plays to no card. Neither an
// idle program nor its end may wait for that.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "platform/sdl_bell.h"

namespace lumiere {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class SdlBellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(SdlBellTest, IdleClosesTheDeviceWithoutWaitingAndARingOpensItAgain) {
  SdlBell bell;
  bell.Start();
  ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  const Clock::time_point idle = Clock::now();
  bell.Idle(4'000'000);  // 4 s after the last ring (none): the device is closed
  EXPECT_LT(MillisecondsSince(idle), 20.0) << "Idle waited for the device to close";

  bell.Ring(4'100'000);  // opens a device again, once the last one is closed
  bell.Ring(4'100'000);
  const Clock::time_point stop = Clock::now();
  EXPECT_TRUE(bell.Stop());
  EXPECT_LT(MillisecondsSince(stop), 150.0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "Stop left the audio subsystem running";
}

// The exercise's "+" rings four times right after the device was closed for
// being idle: none of the rings may wait for that close, and all four play.
TEST_F(SdlBellTest, RingsRightAfterAnIdleCloseReturnAtOnceAndAllPlay) {
  SdlBell bell;
  bell.Start();
  bell.Idle(4'000'000);
  const Clock::time_point ring = Clock::now();
  for (int i = 0; i < 4; ++i) bell.Ring(4'000'000);
  EXPECT_LT(MillisecondsSince(ring), 5.0) << "the rings waited for the idle device to close";
  const Clock::time_point played = Clock::now();
  while (bell.BeepsQueued() < 4 && MillisecondsSince(played) < 2000.0) SDL_Delay(1);
  EXPECT_EQ(bell.BeepsQueued(), 4u) << "rings were lost while the device closed";
  EXPECT_TRUE(bell.Stop());
}

TEST_F(SdlBellTest, StopRightAfterARingEndsTheAudioAtOnce) {
  SdlBell bell;
  bell.Start();
  bell.Ring(0);
  const Clock::time_point stop = Clock::now();
  EXPECT_TRUE(bell.Stop());
  EXPECT_LT(MillisecondsSince(stop), 150.0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_TRUE(bell.Stop()) << "a second Stop is harmless";
}

}  // namespace
}  // namespace lumiere
