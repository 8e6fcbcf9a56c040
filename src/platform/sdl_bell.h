// The bell of the window backend: a short soft tone through SDL audio.
// Beeps are queued one after the other with a short gap, so four calls in a
// row are heard as four beeps. Without an audio device it stays silent.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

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
  void Ring(int64_t now_us);

  // Closes the device and ends the audio subsystem, waiting at most about
  // 100 ms. Returns false when the device was still closing then: it is
  // left to the end of the process, and SDL_Quit, which would wait for it,
  // must not be called.
  bool Stop();

  // Closes the device once the queue has been empty for a while, so that an
  // idle program keeps no audio thread busy; Ring opens it again.
  void Idle(int64_t now_us);

 private:
  bool OpenDevice();
  void CloseDevice();
  void FinishClosing();

  bool available_ = false;
  uint32_t device_ = 0;
  int rate_ = 0;
  std::vector<int16_t> beep_;
  int64_t last_ring_us_ = 0;
  std::thread closer_;  // closes the last device (see CloseDevice)
  std::shared_ptr<std::atomic<bool>> closed_;
};

}  // namespace lumiere
