/*
 * Collects timing samples in microseconds and turns them into text in milliseconds. An arrow key
 * waits in a pending list with the frame generation current at its arrival, until a later
 * generation is reported as shown. Both presenting a frame and finding it unchanged settle such
 * keys, through the same code. The summary works on copies of the samples, so it changes nothing
 * collected.
 */
#include "platform/present_stats.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace lumiere {
namespace {

// The value below which `share` of the sorted values lie (nearest rank).
double Percentile(const std::vector<int64_t>& sorted, double share) {
  if (sorted.empty()) return 0;
  // Adding just under 1 makes the cast round up: the median of 5 samples gives 3.499999, so rank
  // 3, and of 4 samples 2.999999, so rank 2.
  size_t rank = static_cast<size_t>(share * static_cast<double>(sorted.size()) + 0.999999);
  rank = std::clamp<size_t>(rank, 1, sorted.size());
  return static_cast<double>(sorted[rank - 1]);
}

// `values` is a copy, so sorting leaves the caller's samples in order of arrival.
std::string Line(const char* what, std::vector<int64_t> values) {
  std::sort(values.begin(), values.end());
  char text[200];
  std::snprintf(text, sizeof text, "stats: %s: median %.3f ms, 99th percentile %.3f ms, max %.3f ms\n", what,
                Percentile(values, 0.5) / 1000, Percentile(values, 0.99) / 1000,
                values.empty() ? 0.0 : static_cast<double>(values.back()) / 1000);
  return text;
}

// Peak resident size of this process in KiB, -1 where /proc does not tell.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // stol skips the blanks after the label and stops at the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace

void PresentStats::OnKey(std::string_view key, int64_t nowUs, uint64_t generation) {
  // The length test comes first, so that key[1] exists when it is looked up.
  const bool arrow = key.size() == 2 && key[0] == '\0' && std::string_view("HKMP").find(key[1]) != std::string_view::npos;
  if (arrow) pending_.push_back({nowUs, generation});
}

void PresentStats::OnPresent(int64_t start_us, int64_t nowUs, int64_t slot_us, uint64_t generation,
                             int64_t wall_us) {
  presentUs_.push_back(nowUs - start_us);
  if (frames_++ == 0) {
    firstFrameUs_ = nowUs;
    firstFrameWallUs_ = wall_us;
  }
  OnUnchanged(nowUs, slot_us, generation);
}

void PresentStats::OnUnchanged(int64_t nowUs, int64_t slot_us, uint64_t generation) {
  // Keys whose consequences this frame is the first to show.
  std::erase_if(pending_, [&](const PendingKey& key) {
    // An equal generation means nothing was drawn since the key came, so it stays pending. One
    // newer frame can settle several keys.
    if (generation <= key.generation) return false;
    latencyUs_.push_back(nowUs - key.atUs);
    // A key at 1000 with the slot at 5000, shown at 7000, counts 6000 whole but 2000 beyond the
    // slot; a key at 6000 counts 1000 in both.
    beyondSlotUs_.push_back(nowUs - std::max(key.atUs, slot_us));
    return true;
  });
}

std::string PresentStats::Summary(int64_t refresh_us) const {
  char text[200];
  std::string out;
  std::snprintf(text, sizeof text, "stats: first frame at wall clock %lld.%06lld s, %.1f ms after the window backend started\n",
                static_cast<long long>(firstFrameWallUs_ / 1'000'000),
                static_cast<long long>(firstFrameWallUs_ % 1'000'000), static_cast<double>(firstFrameUs_) / 1000);
  out += text;
  std::snprintf(text, sizeof text, "stats: %lld frames presented, refresh interval %.3f ms\n",
                static_cast<long long>(frames_), static_cast<double>(refresh_us) / 1000);
  out += text;
  out += Line("presenting a frame", presentUs_);
  std::snprintf(text, sizeof text, "stats: %zu arrow keys shown\n", latencyUs_.size());
  out += text;
  out += Line("key to screen", latencyUs_);
  out += Line("key to screen beyond the wait for the refresh slot", beyondSlotUs_);
  std::snprintf(text, sizeof text, "stats: peak resident size %.1f MiB\n", static_cast<double>(PeakResidentKiB()) / 1024);
  out += text;
  return out;
}

}  // namespace lumiere
