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
  // A key reached the program at `now_us`; the frame then had `generation`.
  // Only the arrows are followed: they are what the figures are about.
  void OnKey(std::string_view key, int64_t now_us, uint64_t generation);
  // A frame of `generation` was presented from `start_us` to `now_us`; the
  // rate limit allowed it from `slot_us` on. `wall_us`: `now_us` on the wall clock.
  void OnPresent(int64_t start_us, int64_t now_us, int64_t slot_us, uint64_t generation, int64_t wall_us);
  // A frame of `generation` was found the same as the one on screen at
  // `now_us`: the screen already shows it, nothing was presented.
  void OnUnchanged(int64_t now_us, int64_t slot_us, uint64_t generation);
  // The figures, a few lines for a person; `refresh_us` is the interval.
  std::string Summary(int64_t refresh_us) const;

 private:
  struct PendingKey {
    int64_t at_us;
    uint64_t generation;
  };
  std::vector<PendingKey> pending_;
  std::vector<int64_t> latency_us_, beyond_slot_us_, present_us_;
  int64_t frames_ = 0;
  int64_t first_frame_us_ = -1, first_frame_wall_us_ = 0;
};

}  // namespace lumiere
