// The bell of the window backend: a short soft tone through SDL audio.
// Beeps are queued one after the other with a short gap, so four calls in a
// row are heard as four beeps. Without an audio device it stays silent.
//
// The device is opened, fed and closed on a thread of the bell's own: SDL
// closes a device by joining its audio thread, which sleeps until the sound
// server asks for more samples (every 2 s for a server playing to no card),
// and the program's thread never waits for that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace lumiere {

class SdlBell {
 public:
  SdlBell() = default;
  SdlBell(const SdlBell&) = delete;
  SdlBell& operator=(const SdlBell&) = delete;
  ~SdlBell();

  // Starts the audio subsystem and checks that a device opens; without one,
  // says so in one line on stderr and every later Ring is silent.
  void Start();

  // Queues one beep; returns at once.
  void Ring(int64_t nowUs);

  // Closes the device once the queue has been empty for a while, so that an
  // idle program keeps no audio thread busy; Ring opens it again. Returns at
  // once: the bell's thread closes it.
  void Idle(int64_t nowUs);

  // Ends the bell's thread (closing the device) and the audio subsystem,
  // waiting at most about 80 ms. Returns false when the device was still
  // closing then: the thread is left to finish, SDL_Quit, which would wait
  // for it, must not be called, and the program's exit waits for the thread
  // to leave SDL (a few seconds at most) before the libraries are torn down.
  bool Stop();

  // The beeps handed to the device so far (for the tests).
  std::size_t BeepsQueued();

  // The bell threads Stop left closing a device that are still inside SDL.
  static std::size_t ThreadsLeftInSdl();

 private:
  struct Shared;

  bool available_ = false;
  int64_t lastRingUs_ = 0;
  std::thread worker_;
  std::shared_ptr<Shared> shared_;  // with the bell's thread, which may outlive the bell
};

}  // namespace lumiere
