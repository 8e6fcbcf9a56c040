// What the window showed and how fast, for `lumiere --stats`: the moment of
// the first frame, the frames presented and the cost of presenting one, and
// for every arrow key the time from its arrival to the presentation of the
// first frame drawn after it, both whole and beyond the wait for the next
// refresh slot (presentation is limited to one frame per refresh interval).
// Knows nothing of SDL.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumiere {

class PresentStats {
 public:
  // A key reached the program at `nowUs`; the frame then had `generation`.
  // Only the arrows are followed: they are what the figures are about.
  void OnKey(std::string_view key, int64_t nowUs, uint64_t generation);
  // A frame of `generation` was presented from `start_us` to `nowUs`; the
  // rate limit allowed it from `slot_us` on. `wall_us`: `nowUs` on the wall clock.
  void OnPresent(int64_t start_us, int64_t nowUs, int64_t slot_us, uint64_t generation, int64_t wall_us);
  // A frame of `generation` was found the same as the one on screen at
  // `nowUs`: the screen already shows it, nothing was presented.
  void OnUnchanged(int64_t nowUs, int64_t slot_us, uint64_t generation);
  // The figures, a few lines for a person; `refresh_us` is the interval.
  std::string Summary(int64_t refresh_us) const;

 private:
  struct PendingKey {
    int64_t atUs;
    uint64_t generation;
  };
  std::vector<PendingKey> pending_;
  std::vector<int64_t> latencyUs_, beyondSlotUs_, presentUs_;
  int64_t frames_ = 0;
  int64_t firstFrameUs_ = -1, firstFrameWallUs_ = 0;
};

}  // namespace lumiere
