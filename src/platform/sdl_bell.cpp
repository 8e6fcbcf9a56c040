// Runs on: SDL2 audio (any output SDL can open: PulseAudio, PipeWire, ALSA, ...).
// Cannot: sound without an audio device; then the bell is silent.
// Depends on: SDL2.
#include "platform/sdl_bell.h"

#include "platform/bell_tone.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lumiere {
namespace {

constexpr int64_t kCloseAfterUs = 3'000'000;  // idle time before the device is closed
constexpr int kStopWaitMs = 100;  // the longest Stop waits for a device to close
constexpr uint32_t kMaxQueuedBytes = 2 * 48000 * 2;  // about two seconds: later rings are dropped

// Sound libraries probing for a device write their own diagnostics to
// stderr (ALSA lists every card it did not find); the bell reports in one
// line instead, so stderr is closed while a device is looked for.
class QuietStderr {
 public:
#if defined(__unix__) || defined(__APPLE__)
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_ = -1;
#endif
};

}  // namespace

SdlBell::~SdlBell() { Stop(); }

bool SdlBell::Stop() {
  CloseDevice();
  if (closer_.joinable()) {
    for (int waited = 0; waited < kStopWaitMs && !closed_->load(); ++waited) SDL_Delay(1);
    if (!closed_->load()) {
      closer_.detach();
      available_ = false;
      return false;
    }
    closer_.join();
  }
  if (available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  available_ = false;
  return true;
}

void SdlBell::Start() {
  int started = 0;
  {
    QuietStderr quiet;
    started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (started != 0) {
    std::fprintf(stderr, "lumiere: no sound (%s): the bell is silent\n", SDL_GetError());
    return;
  }
  available_ = true;
  if (!OpenDevice()) {
    std::fprintf(stderr, "lumiere: no audio device (%s): the bell is silent\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    available_ = false;
  }
}

bool SdlBell::OpenDevice() {
  FinishClosing();
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  {
    QuietStderr quiet;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  if (device_ == 0) return false;
  if (have.freq != rate_) {
    rate_ = have.freq;
    beep_ = BellSamples(rate_);
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// SDL closes a device by joining its audio thread, which sleeps until the
// sound server asks for more samples: a server playing to no sound card may
// ask only every 2 s. So the device is closed on a thread of its own and
// neither an idle program nor its end waits for it.
void SdlBell::CloseDevice() {
  if (device_ == 0) return;
  FinishClosing();
  SDL_PauseAudioDevice(device_, 1);
  SDL_ClearQueuedAudio(device_);
  closed_ = std::make_shared<std::atomic<bool>>(false);
  closer_ = std::thread([device = device_, closed = closed_] {
    SDL_CloseAudioDevice(device);
    closed->store(true);
  });
  device_ = 0;
}

// Waits for the device being closed, so that SDL never opens one while it closes another.
void SdlBell::FinishClosing() {
  if (closer_.joinable()) closer_.join();
}

void SdlBell::Ring(int64_t now_us) {
  if (!available_) return;
  if (device_ == 0 && !OpenDevice()) return;
  last_ring_us_ = now_us;
  if (SDL_GetQueuedAudioSize(device_) > kMaxQueuedBytes) return;
  SDL_QueueAudio(device_, beep_.data(), static_cast<uint32_t>(beep_.size() * sizeof(int16_t)));
}

void SdlBell::Idle(int64_t now_us) {
  if (device_ == 0 || now_us - last_ring_us_ < kCloseAfterUs) return;
  if (SDL_GetQueuedAudioSize(device_) == 0) CloseDevice();
}

}  // namespace lumiere
