// Guards on the program's cost that hold on any machine: a scripted visit of
// every screen (1,000 arrow presses in the converging mirror among them)
// runs well within two seconds of real time, and a headless run of it stays
// under 16 MiB of resident memory. The timed figures of the redraws and of
// the window are measured by the benchmarks and tools/measure_window.sh,
// not here. Sanitizer and unoptimised builds skip the bounds.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "test_support.h"

extern char** environ;

namespace lumiere {
namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr bool kTimedBuild = false;
#else
constexpr bool kTimedBuild = true;
#endif

void Keys(std::string& script, const char* key, int count, int wait_ms) {
  for (int i = 0; i < count; ++i) script += std::string("key ") + key + "\nwait " + std::to_string(wait_ms) + "\n";
}

// Every screen once, by the menus' digits, each left by a key; in the
// converging mirror 500 right then 500 left arrows, which take the object
// across the mirror to the right limit and back to the left one.
std::string VisitScript() {
  std::string s = "wait 4000\n";                        // the title, then the main menu
  s += "key 1\nwait 1500\n";                            // chapter 1
  s += "key 1\nwait 6000\nkey x\nwait 15000\nkey x\nwait 3000\n";  // path of light, both animations
  s += "key 2\nwait 1500\nkey x\nwait 3000\n";          // rainbow
  s += "key 3\nwait 1500\nkey x\nwait 8000\nkey x\nwait 9000\n";   // Young's slits, both waves
  s += "key 4\nwait 1500\nkey x\nwait 3000\n";          // spectrum
  s += "key 5\nwait 1500\n";                            // main menu
  s += "key 2\nwait 1500\n";                            // chapter 2
  for (int item = 1; item <= 5; ++item) {
    s += "key " + std::to_string(item) + "\nwait 1500\n";
    if (item == 2) {  // the converging mirror
      Keys(s, "Right", 500, 10);
      Keys(s, "Left", 500, 10);
      s += "state mirror\n";
    }
    s += "key x\nwait 1500\n";
  }
  s += "key 6\nwait 1500\n";                                  // main menu
  s += "key 3\nwait 1500\nkey 1\nwait 2000\n";                // the exercise, "1" back to the main menu
  s += "key 4\nwait 1500\n";                                  // chapter 4
  s += "key 1\nwait 1500\nkey Up\nwait 1000\nkey x\nwait 1500\n";  // right prism
  s += "key 2\nwait 1500\nkey x\nwait 1000\nkey 1\nwait 4000\n"    // eye: picture, the normal eye
       "key Left\nwait 4000\nkey x\nwait 2000\nkey 5\nwait 1500\n";  // a move, sub-menu, back
  s += "key 3\nwait 1500\nkey Left\nwait 500\nkey x\nwait 1500\n";  // microscope
  s += "key 4\nwait 1500\nkey x\nwait 12000\n";                    // zoom: focusing, then back
  s += "key 5\nwait 1500\nkey Left\nwait 500\nkey x\nwait 1500\n";  // Galilean telescope
  s += "key 6\nwait 1500\nkey 5\nwait 1000\n";                     // main menu, end
  return s;
}

TEST(Performance, ScriptedVisitEntersEveryScreenWithinTwoSeconds) {
  std::vector<testing::Entry> entries;
  const auto start = std::chrono::steady_clock::now();
  HeadlessResult r = testing::RunProgram(VisitScript(), true, &entries);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("scripted visit: %.3f s of real time, %zu screens entered\n", seconds, entries.size());

  std::set<ScreenId> seen;
  for (const testing::Entry& e : entries) seen.insert(e.screen);
  for (int id = 0; id < kScreenCount; ++id) {
    EXPECT_TRUE(seen.count(static_cast<ScreenId>(id))) << ScreenName(static_cast<ScreenId>(id)) << " never entered";
  }
  EXPECT_TRUE(r.ended);
  ASSERT_EQ(r.captures.size(), 1u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::ConvergingMirrorScreen);
  EXPECT_EQ(r.captures[0].globals.objX, 1);  // the arrows were all taken: the left limit
  EXPECT_EQ(r.captures[0].globals.moveDir, -1);
  if (kTimedBuild) {
    EXPECT_LT(seconds, 2.0);
  }
}

// The real program, headless, on the same visit: its peak resident size.
TEST(Performance, HeadlessRunPeakResidentSizeUnder16MiB) {
  if (!kTimedBuild) GTEST_SKIP() << "sanitizer or unoptimised build";
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("lumiere_visit_" + std::to_string(getpid()) + ".txt");
  std::ofstream(script) << VisitScript();
  const std::string pictures = testing::PicturesFolder();
  const char* argv[] = {LUMIERE_BINARY, "--headless", "--script", script.c_str(), "--pictures", pictures.c_str(),
                        nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, LUMIERE_BINARY, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(pid, &status, 0, &usage), pid);
  std::filesystem::remove(script);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const double mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  std::printf("headless visit: peak resident size %.1f MiB\n", mib);
  EXPECT_LT(mib, 16.0);
}

}  // namespace
}  // namespace lumiere
