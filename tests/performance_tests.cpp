// Guards on the program's cost that hold on any machine: a scripted visit of
// every screen (1,000 arrow presses in the converging mirror among them)
// costs well within two seconds of processor time, and a headless run of it
// stays under 16 MiB of resident memory. The times are the processor time of
// this process (the run is wholly in it, on one thread), not the time on the
// wall: other work on a loaded machine stretches the latter, not the cost. The timed figures of the redraws and of
// the window are measured by the benchmarks and tools/measure_window.sh,
// not here. Sanitizer and unoptimised builds skip the bounds.
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace lumiere {

namespace testing {

// Runs `argv` and returns the peak resident size of its own memory, in KiB
// (-1 when it cannot be measured). The child's rusage would not do: a process
// started from this one keeps, across exec, the peak of the test binary it
// was copied from. So the child is traced and its VmHWM read in the stop
// just before it exits, while its memory still exists.
long PeakResidentKiB(const std::vector<std::string>& args, int& exit_status) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, STDOUT_FILENO);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  long peak_kib = -1;
  int status = 0;
  waitpid(pid, &status, 0);  // stopped at the exec
  if (WIFSTOPPED(status) && ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT) == 0) {
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
      if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        std::ifstream proc_status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(proc_status, line);) {
          if (line.rfind("VmHWM:", 0) == 0) peak_kib = std::stol(line.substr(6));
        }
      }
      const int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
      ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(signal)));
    }
  } else {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return peak_kib;
}

}  // namespace testing

namespace {

#if defined(LUMIERE_SANITIZED_BUILD) || !defined(NDEBUG)
constexpr bool kTimedBuild = false;
#else
constexpr bool kTimedBuild = true;
#endif

// The processor time this process has used so far (user and system), in seconds.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The real and the processor time `run` takes.
struct Timing {
  double realSeconds;
  double cpuSeconds;
};
template <typename Run>
Timing Timed(Run run) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = ProcessCpuSeconds();
  run();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          ProcessCpuSeconds() - cpu_start};
}

void Keys(std::string& script, const char* key, int count, int wait_ms) {
  for (int i = 0; i < count; ++i) script += std::string("key ") + key + "\nwait " + std::to_string(wait_ms) + "\n";
}

// Every screen once, by the menus' digits, each left by a key; in the
// converging mirror 500 right then 500 left arrows, which take the object
// across the mirror to the right limit and back to the left one, then a
// state dump to `state_path`.
std::string VisitScript(const std::string& state_path) {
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
      s += "state " + state_path + "\n";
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
  HeadlessResult r;
  const Timing t = Timed([&] { r = testing::RunProgram(VisitScript("mirror.json"), true, &entries); });
  std::printf("scripted visit: %.3f s of processor time (%.3f s of real time), %zu screens entered\n",
              t.cpuSeconds, t.realSeconds, entries.size());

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
    EXPECT_LT(t.cpuSeconds, 2.0);
  }
}

// The real program, headless, on the same visit: its peak resident size.
// A minute's clip of a chapter-2 demonstration: the converging lens, an
// arrow every 100 ms sweeping the object across the screen and back, three
// times; every arrow a new frame.
TEST(Performance, SixtySecondChapter2ClipEncodesUnderOneSecondAndOneMegabyte) {
  const std::filesystem::path clip =
      std::filesystem::temp_directory_path() / ("lumiere_clip_" + std::to_string(::getpid()) + ".gif");
  std::string script = "wait 4000\nkey 2\nwait 1500\nkey 4\nwait 1500\ngif " + clip.string() + "\n";
  Keys(script, "Right", 70, 100);  // from 200 to 620
  for (int sweep = 0; sweep < 5; ++sweep) Keys(script, sweep % 2 ? "Right" : "Left", 100, 100);
  Keys(script, "Right", 30, 100);  // back to 200
  script += "gif end\n";
  HeadlessOptions options;
  options.picturesFolder = testing::PicturesFolder();
  options.writeFiles = true;
  HeadlessResult r;
  const Timing t = Timed([&] { r = RunHeadless(script, options); });
  ASSERT_EQ(r.status, 0) << r.error;
  const auto bytes = std::filesystem::file_size(clip);
  std::filesystem::remove(clip);
  std::printf("60-second clip: %.3f s of processor time (%.3f s of real time), %.0f KiB\n", t.cpuSeconds,
              t.realSeconds, bytes / 1024.0);
  EXPECT_EQ(r.finalGlobals.objX, 200);  // every arrow taken
  EXPECT_LT(bytes, 1'000'000u);
  if (kTimedBuild) {
    EXPECT_LT(t.cpuSeconds, 1.0);
  }
}

TEST(Performance, HeadlessRunPeakResidentSizeUnder16MiB) {
  if (!kTimedBuild) GTEST_SKIP() << "sanitizer or unoptimised build";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumiere_visit_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path script = folder / "visit.txt";
  std::ofstream(script) << VisitScript((folder / "mirror.json").string());
  int exit_status = 0;
  const long kib = testing::PeakResidentKiB(
      {LUMIERE_BINARY, "--headless", "--script", script.string(), "--pictures", testing::PicturesFolder()},
      exit_status);
  std::filesystem::remove_all(folder);
  if (kib < 0) GTEST_SKIP() << "the child's memory cannot be read here (tracing not allowed)";
  EXPECT_EQ(exit_status, 0);
  const double mib = static_cast<double>(kib) / 1024.0;
  std::printf("headless visit: peak resident size %.1f MiB\n", mib);
  EXPECT_LT(mib, 16.0);
}

}  // namespace
}  // namespace lumiere
