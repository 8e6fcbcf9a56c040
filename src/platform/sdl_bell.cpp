// Runs on: SDL2 audio (any output SDL can open: PulseAudio, PipeWire, ALSA, ...).
// Cannot: sound without an audio device; then the bell is silent.
// Depends on: SDL2.
#include "platform/sdl_bell.h"

#include "platform/bell_tone.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lumiere {
namespace {

constexpr int64_t kCloseAfterUs = 3'000'000;  // idle time before the device is closed
constexpr auto kStopWait = std::chrono::milliseconds(80);  // the longest Stop waits for a device to close
constexpr auto kExitWait = std::chrono::seconds(5);  // the longest the exit waits for it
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

// The device (opened, fed and closed by the bell's thread alone) and the
// requests of the program's thread, under `mutex`.
struct BellState {
  std::mutex mutex;
  std::condition_variable wake;  // a request for the bell's thread
  std::condition_variable done;  // the bell's thread has finished
  int rings = 0;                 // rings not yet queued
  bool close = false;            // close the device (idle)
  bool stop = false;             // close the device and end
  bool finished = false;         // the thread is out of SDL for good
  bool deviceOpen = false;
  std::size_t beepsQueued = 0;

  uint32_t device = 0;
  int rate = 0;
  std::vector<int16_t> beep;
};

bool OpenDevice(BellState& s) {
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (s.device == 0) return false;
  if (have.freq != s.rate) {
    s.rate = have.freq;
    s.beep = BellSamples(s.rate);
  }
  SDL_PauseAudioDevice(s.device, 0);
  return true;
}

void CloseDevice(BellState& s) {
  if (s.device == 0) return;
  SDL_PauseAudioDevice(s.device, 1);
  SDL_ClearQueuedAudio(s.device);
  SDL_CloseAudioDevice(s.device);
  s.device = 0;
}

// Queues up to `rings` beeps, opening the device if need be; returns how many.
std::size_t Play(BellState& s, int rings) {
  if (s.device == 0 && !OpenDevice(s)) return 0;
  std::size_t queued = 0;
  for (; rings > 0 && SDL_GetQueuedAudioSize(s.device) <= kMaxQueuedBytes; --rings, ++queued) {
    SDL_QueueAudio(s.device, s.beep.data(), static_cast<uint32_t>(s.beep.size() * sizeof(int16_t)));
  }
  return queued;
}

// The bell's thread: takes the requests in turn, never holding the lock
// inside SDL. A ring that comes with a request to close keeps the device.
void Work(BellState& s) {
  std::unique_lock lock(s.mutex);
  for (;;) {
    s.wake.wait(lock, [&] { return s.rings > 0 || s.close || s.stop; });
    const int rings = std::exchange(s.rings, 0);
    const bool close = std::exchange(s.close, false);
    const bool stop = s.stop;
    lock.unlock();
    std::size_t queued = 0;
    if (rings > 0 && !stop) queued = Play(s, rings);
    if (stop || (close && rings == 0 && SDL_GetQueuedAudioSize(s.device) == 0)) CloseDevice(s);
    lock.lock();
    s.beepsQueued += queued;
    s.deviceOpen = s.device != 0;
    if (stop) {
      s.finished = true;
      s.done.notify_all();
      return;
    }
  }
}

bool WaitFinished(BellState& s, std::chrono::milliseconds longest) {
  std::unique_lock lock(s.mutex);
  return s.done.wait_for(lock, longest, [&] { return s.finished; });
}

// Bell threads Stop left inside SDL: the program's exit waits for them
// before the libraries they are in are torn down.
std::mutex g_leaving_mutex;
std::vector<std::shared_ptr<BellState>> g_leaving;

void WaitForLeavingBells() {
  std::vector<std::shared_ptr<BellState>> leaving;
  {
    std::lock_guard lock(g_leaving_mutex);
    leaving = g_leaving;
  }
  for (const auto& shared : leaving) WaitFinished(*shared, kExitWait);
}

void LeaveToExit(std::thread worker, std::shared_ptr<BellState> shared) {
  static std::once_flag registered;
  std::call_once(registered, [] { std::atexit(WaitForLeavingBells); });
  worker.detach();
  std::lock_guard lock(g_leaving_mutex);
  g_leaving.push_back(std::move(shared));
}

}  // namespace

struct SdlBell::Shared : BellState {};

SdlBell::~SdlBell() { Stop(); }

bool SdlBell::Stop() {
  if (worker_.joinable()) {
    {
      std::lock_guard lock(shared_->mutex);
      shared_->stop = true;
    }
    shared_->wake.notify_one();
    if (!WaitFinished(*shared_, kStopWait)) {
      LeaveToExit(std::move(worker_), std::move(shared_));
      available_ = false;
      return false;
    }
    worker_.join();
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
  auto shared = std::make_shared<Shared>();
  bool opened = false;
  {
    QuietStderr quiet;
    opened = OpenDevice(*shared);
  }
  if (!opened) {
    std::fprintf(stderr, "lumiere: no audio device (%s): the bell is silent\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  shared->deviceOpen = true;
  available_ = true;
  shared_ = std::move(shared);
  worker_ = std::thread([shared = shared_] { Work(*shared); });
}

void SdlBell::Ring(int64_t nowUs) {
  if (!available_) return;
  lastRingUs_ = nowUs;
  {
    std::lock_guard lock(shared_->mutex);
    ++shared_->rings;
  }
  shared_->wake.notify_one();
}

void SdlBell::Idle(int64_t nowUs) {
  if (!available_ || nowUs - lastRingUs_ < kCloseAfterUs) return;
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->deviceOpen || shared_->close) return;
    shared_->close = true;
  }
  shared_->wake.notify_one();
}

std::size_t SdlBell::ThreadsLeftInSdl() {
  std::lock_guard lock(g_leaving_mutex);
  std::size_t inside = 0;
  for (const auto& shared : g_leaving) inside += WaitFinished(*shared, std::chrono::milliseconds(0)) ? 0 : 1;
  return inside;
}

std::size_t SdlBell::BeepsQueued() {
  if (!shared_) return 0;
  std::lock_guard lock(shared_->mutex);
  return shared_->beepsQueued;
}

}  // namespace lumiere
