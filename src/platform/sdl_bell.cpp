// Runs on: SDL2 audio (any output SDL can open: PulseAudio, PipeWire, ALSA, ...).
// Cannot: sound without an audio device; then the bell is silent.
// Depends on: SDL2.
#include "platform/sdl_bell.h"

#include "platform/bell_tone.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lumiere {
namespace {

constexpr int64_t kCloseAfterUs = 3'000'000;  // idle time before the device is closed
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

SdlBell::~SdlBell() {
  CloseDevice();
  if (available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

void SdlBell::CloseDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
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
