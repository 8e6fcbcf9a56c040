// The window's bell on SDL's dummy audio output, which plays into nothing in
// real time: closing a device there waits for SDL's audio thread (some 40 to
// 60 ms), as it does, far longer, on a sound server that plays to no card.
// Neither a ring, nor an idle program, nor its end may wait for that, and the
// end must not tear the libraries down under a device still closing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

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

// SDL's disk output sleeps 600 ms between two buffers, as a sound server that
// plays to no card does: a device closed then takes up to that long, Stop
// gives up after 80 ms, and the program's exit must wait for the bell's
// thread to leave SDL before the rest of the exit (the libraries' teardown)
// runs. In a child process: an exit handler registered before the bell's runs
// after it and reports what it finds.
TEST(SdlBellExit, TheExitWaitsForADeviceStillClosing) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIODELAY", "600", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    std::atexit([] { _exit(SdlBell::ThreadsLeftInSdl() == 0 ? 0 : 3); });
    if (SDL_Init(0) != 0) _exit(4);
    // The close outlasts 80 ms unless the audio thread was about to wake:
    // a few tries make that sure.
    for (int attempt = 0; attempt < 8; ++attempt) {
      SdlBell bell;
      bell.Start();
      bell.Ring(0);
      SDL_Delay(50);
      const Clock::time_point stop = Clock::now();
      const bool stopped = bell.Stop();
      if (MillisecondsSince(stop) > 150.0) _exit(5);
      if (!stopped) std::exit(0);
    }
    _exit(6);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 3) << "the exit went on with the bell's thread inside SDL";
  EXPECT_NE(WEXITSTATUS(status), 5) << "Stop waited more than 150 ms";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace lumiere
