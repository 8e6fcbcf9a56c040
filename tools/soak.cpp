// Random-input soak: plays seeded random scripts on the headless program, run
// after run, and fails on a fatal display error or a run that stops
// answering (a watchdog on real time). Crashes and sanitizer reports end the
// process; the script being played is always saved first, so any failure can
// be replayed with `lumiere --headless --script FILE`.
//
//   lumiere_soak [--events N] [--seed S] [--min-entries K] [--pictures DIR]
//                [--save FILE]
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "session/headless_session.h"

namespace {

using namespace lumiere;

struct Settings {
  long events = 30000;
  unsigned seed = 1;
  long minEntries = 0;
  std::string pictures = LUMIERE_SOURCE_DIR "/pictures";
  std::string save = "/tmp/lumiere_soak_script.txt";
};

class ScriptWriter {
 public:
  explicit ScriptWriter(unsigned seed) : random_(seed) {}

  // About `count` random input lines with waits between them.
  std::string Make(int count) {
    std::ostringstream out;
    for (int i = 0; i < count; ++i) {
      Event(out);
      Wait(out);
    }
    return out.str();
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(int percent) { return Pick(100) < percent; }
  std::string X() { return std::to_string(Pick(700) - 30); }
  std::string Y() { return std::to_string(Pick(530) - 25); }
  // A click is on the screen (a script refuses one beyond it); the edges
  // come often, as a move beyond them is clamped there.
  std::string ClickXY() {
    const int x = std::clamp(Pick(700) - 30, 0, 639);
    return std::to_string(x) + " " + std::to_string(std::clamp(Pick(530) - 25, 0, 479));
  }

  void Event(std::ostringstream& out) {
    static constexpr std::array kOtherKeys = {"+", "-", "*", "0", "7", "8", "9", "a", "q", "z", "é",
                                              "Enter", "Esc", "Space", "Tab", "Backspace"};
    static constexpr std::array kArrows = {"Left", "Right", "Up", "Down"};
    static constexpr std::array kSpecial = {"F1", "F5", "F10", "F12", "Home", "End", "PgUp", "PgDn", "Ins", "Del"};
    static constexpr std::array kButtons = {"left", "right", "middle"};
    const int roll = Pick(100);
    if (roll < 30) {
      // Chapters 2 and 4 lie deeper than chapter 1 (which unmatched input
      // opens): favour the digits that lead there.
      static constexpr std::array kDigits = {'1', '2', '2', '3', '3', '4', '4', '5', '5', '6'};
      out << "key " << kDigits[Pick(kDigits.size())] << "\n";
    } else if (roll < 43) {
      out << "key " << kOtherKeys[Pick(kOtherKeys.size())] << "\n";
    } else if (roll < 63) {
      const int repeat = 1 + (Chance(30) ? Pick(8) : 0);
      const char* arrow = kArrows[Pick(kArrows.size())];
      for (int i = 0; i < repeat; ++i) out << "key " << arrow << "\n";
    } else if (roll < 66) {
      out << "key " << kSpecial[Pick(kSpecial.size())] << "\n";
    } else if (roll < 68) {
      out << "key Shift\n";
    } else if (roll < 78) {
      out << "click " << ClickXY() << "\n";
    } else if (roll < 80) {
      out << "click " << ClickXY() << " " << kButtons[1 + Pick(2)] << "\n";
    } else if (roll < 82) {
      out << "move " << X() << " " << Y() << "\npress left\npress right\nwait " << Pick(1500)
          << "\nrelease left\nrelease right\n";
    } else if (roll < 90) {
      out << "move " << X() << " " << Y() << "\n";
    } else {
      out << "move " << X() << " " << Y() << "\npress " << kButtons[Chance(80) ? 0 : Pick(3)] << "\nwait "
          << Pick(3000) << "\nrelease left\nrelease right\nrelease middle\n";
    }
  }

  void Wait(std::ostringstream& out) {
    static constexpr std::array kWaits = {0, 0, 0, 20, 100, 300, 1000, 1500, 3000};
    out << "wait " << kWaits[Pick(kWaits.size())] << "\n";
  }

  std::mt19937 random_;
};

bool ParseArgs(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--events" && has_value) s.events = std::atol(argv[++i]);
    else if (arg == "--seed" && has_value) s.seed = static_cast<unsigned>(std::atol(argv[++i]));
    else if (arg == "--min-entries" && has_value) s.minEntries = std::atol(argv[++i]);
    else if (arg == "--pictures" && has_value) s.pictures = argv[++i];
    else if (arg == "--save" && has_value) s.save = argv[++i];
    else {
      std::cerr << "lumiere_soak: unknown or incomplete option '" << arg << "'\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!ParseArgs(argc, argv, settings)) return 2;
  ScriptWriter writer(settings.seed);
  std::array<long, kScreenCount> entries{};
  long events = 0, runs = 0;
  std::atomic<int64_t> run_started_ms{0};
  std::atomic<bool> done{false};
  auto now_ms = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  // A run that takes more than a minute of real time no longer answers.
  std::thread watchdog([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (run_started_ms > 0 && now_ms() - run_started_ms > 60'000) {
        std::cerr << "lumiere_soak: a run stopped answering; script saved in " << settings.save << "\n";
        std::_Exit(3);
      }
    }
  });
  const auto started = std::chrono::steady_clock::now();
  int failures = 0;
  while (events < settings.events) {
    const int count = 150;
    const std::string script = writer.Make(count);
    std::ofstream(settings.save) << script;
    HeadlessOptions options;
    options.picturesFolder = settings.pictures;
    options.onEnter = [&](ScreenId id, Services&, Globals&) { ++entries[static_cast<size_t>(id)]; };
    run_started_ms = now_ms();
    std::cerr.setstate(std::ios::failbit);  // missing pictures are reported once per run: keep quiet
    HeadlessResult result = RunHeadless(script, options);
    std::cerr.clear();
    run_started_ms = 0;
    events += count;
    ++runs;
    if (result.status != 0) {
      std::cerr << "lumiere_soak: run " << runs << " failed (status " << result.status << "): " << result.error
                << "\n  script saved in " << settings.save << "\n";
      ++failures;
      break;
    }
  }
  done = true;
  watchdog.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soak: %ld events, %ld runs, %.1f s, seed %u\n", events, runs, seconds, settings.seed);
  bool too_few = false;
  for (int i = 0; i < kScreenCount; ++i) {
    const ScreenId id = static_cast<ScreenId>(i);
    std::printf("  %-24s %6ld\n", std::string(ScreenName(id)).c_str(), entries[i]);
    if (entries[i] < settings.minEntries) too_few = true;
  }
  if (too_few) {
    std::printf("soak: some screens were entered fewer than %ld times\n", settings.minEntries);
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
