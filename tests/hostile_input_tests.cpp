// Hostile scripts and failing starts, run through the real program: each is
// refused at once with one line saying what is wrong (with its script line),
// or runs as meant; nothing the user had is lost, nothing half-made is left,
// and no run takes time or memory in proportion to what a script asks for.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "session/script.h"
#include "test_support.h"

namespace lumiere {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct Outcome {
  int status = -1;
  std::string err;
  double seconds = 0;     // real time
  double cpuSeconds = 0;  // processor time of the run (the program and the shell that starts it)
};

// The processor time (user and system) of this process's children that have ended, in seconds.
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A folder of the test's own, with a copy of one picture in pics/. In
// scripts, options and messages "@" stands for the folder.
class Hostile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lumiere_hostile_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "pics");
    fs::copy_file(LUMIERE_SOURCE_DIR "/pictures/titrlumi.gif", dir_ / "pics/titrlumi.gif");
  }
  void TearDown() override {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir_, ec)) {
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(dir_, ec);
  }

  std::string At(std::string text) const {
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + dir_.string().size())) {
      text.replace(at, 1, dir_.string());
    }
    return text;
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::stringstream s;
    s << std::ifstream(dir_ / name, std::ios::binary).rdbuf();
    return s.str();
  }
  // What the run left in the folder besides the script, stderr and pics/.
  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (name != "script.txt" && name != "err" && name != "pics") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // `lumiere ARGS` through the shell, `prefix` before it (variables, ulimit);
  // a run that hangs is stopped after ten seconds (status 124).
  Outcome Lumiere(const std::string& args, const std::string& prefix = "") const {
    const std::string command = prefix + " timeout 10 " + LUMIERE_BINARY + " " + At(args) + " >/dev/null 2>" +
                                (dir_ / "err").string();
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = ChildrenCpuSeconds();
    const int raw = std::system(("bash -c '" + command + "'").c_str());
    Outcome r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpuSeconds = ChildrenCpuSeconds() - cpu_start;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = Read("err");
    return r;
  }
  // The script `text` run headless with the pictures of the sources.
  Outcome RunScript(const std::string& text, const std::string& options = "", const std::string& prefix = "") {
    Write("script.txt", At(text));
    return Lumiere("--headless --script @/script.txt --pictures " LUMIERE_SOURCE_DIR "/pictures " + options, prefix);
  }

  fs::path dir_;
};

// What a learner's or a teacher's script may hold by mistake: the message
// (whole), the status, the files the run leaves and, for some, what one of
// them holds.
TEST_F(Hostile, ScriptsAreRefusedWithTheirLineOrRunAsMeant) {
  struct Case {
    const char* what;
    std::string script;
    std::string options;
    int status;
    std::string err;
    std::vector<std::string> left;
    std::string file = "", holds = "";
  };
  const std::string long_line = "wait 10 " + std::string(5000, '9') + "\n";
  const std::vector<Case> cases = {
      {"a NUL before a file name", "wait 10\nshot \0a.png\n"s, "", 2,
       "lumiere: script line 2: shot \\x00a.png: the file name holds a control character (\\x00)\n", {}},
      {"a NUL inside a file name", "wait 10\nshot @/a\0b.png\n"s, "", 2,
       "lumiere: script line 2: shot @/a\\x00b.png: the file name holds a control character (\\x00)\n", {}},
      {"a control character in a file name", "text @/t\x01.txt\n", "", 2,
       "lumiere: script line 1: text @/t\\x01.txt: the file name holds a control character (\\x01)\n", {}},
      {"a folder as a file name", "state @/\n", "", 2,
       "lumiere: script line 1: state @/: '@/' names a folder, not a file\n", {}},
      {"a byte order mark and CR LF line ends", "\xEF\xBB\xBFwait 4000\r\nstate @/s.json\r\n", "", 0, "",
       {"s.json"}, "s.json", "\"screen\": \"MainMenu\""},
      {"CR line ends", "wait 4000\rkey 2\rwait 1500\rstate @/s.json\r", "", 0, "", {"s.json"}, "s.json",
       "\"screen\": \"Chapter2Menu\""},
      {"Latin-1", "wait 4000\nkey \xE9\n", "", 2,
       "lumiere: script line 2: key \\xE9: not UTF-8 text (byte 0xE9 at column 5); save the script as UTF-8\n", {}},
      {"UTF-16", "\xFF\xFEw\0a\0i\0t\0 \0001\0\n\0"s, "", 2,
       "lumiere: script line 1: \\xFF\\xFEw\\x00a\\x00i\\x00t\\x00 \\x001\\x00: not UTF-8 text (UTF-16); save the "
       "script as UTF-8\n",
       {}},
      {"an invisible character in a key", "key a\u200B\n", "", 2,
       "lumiere: script line 1: key a\\u200B: unknown key 'a\\u200B'\n", {}},
      {"a misspelt key", "key Ecs\n", "", 2, "lumiere: script line 1: key Ecs: unknown key 'Ecs' (did you mean 'Esc'?)\n",
       {}},
      {"a misspelt command", "wait 10\nshoot @/a.png\n", "", 2,
       "lumiere: script line 2: shoot @/a.png: unknown command 'shoot' (did you mean 'shot'?)\n", {}},
      {"the window's and the page's key names, in any case",
       "wait 4000\nkey 2\nwait 1500\nkey 4\nwait 1500\nkey ARROWRIGHT\nwait 100\nkey right\nwait 100\nkey Escape\n"
       "wait 1500\nstate @/s.json\n",
       "", 0, "", {"s.json"}, "s.json", "\"screen\": \"Chapter2Menu\""},
      {"comments at the end of lines", "wait 4000 # the title\nkey 2 # chapter 2\nwait 1500\nstate @/s.json # the menu\n",
       "", 0, "", {"s.json"}, "s.json", "\"screen\": \"Chapter2Menu\""},
      {"a click beyond the screen", "wait 10\nclick 640 10\n", "", 2,
       "lumiere: script line 2: click 640 10: a click must be on the screen: X from 0 to 639, Y from 0 to 479\n", {}},
      {"a line no script has", long_line, "", 2,
       "lumiere: script line 1: wait 10 99999999: a line longer than 4096 bytes (is this a script?)\n", {}},
      {"an output over the script", "wait 10\nstate @/script.txt\n", "", 2,
       "lumiere: script line 2: state @/script.txt: the file is the script of this run\n", {}, "script.txt",
       "wait 10\nstate "},
      {"an output over a picture", "wait 10\nshot @/pics/titrlumi.gif\n", "--pictures @/pics", 2,
       "lumiere: script line 2: shot @/pics/titrlumi.gif: the file is a picture of the run\n", {}, "pics/titrlumi.gif",
       "GIF8"},
      {"an output over the recording", "gif @/r.txt\nwait 10\n", "--record @/r.txt", 2,
       "lumiere: script line 1: gif @/r.txt: the file is the recording of this run (--record)\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome r = RunScript(c.script, c.options);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, At(c.err));
    EXPECT_EQ(Left(), c.left);
    if (!c.file.empty()) {
      EXPECT_NE(Read(c.file).find(c.holds), std::string::npos) << Read(c.file).substr(0, 200);
    }
    for (const std::string& name : Left()) fs::remove_all(dir_ / name);
  }
}

// Starts that cannot work: refused with one line and their status before
// anything is written; what the user had stays as it was.
TEST_F(Hostile, FailingStartsSayWhyAndLeaveTheFilesAsTheyWere) {
  const bool root = ::geteuid() == 0;
  // A folder no one may write in: /sys refuses even root.
  const std::string locked = root ? "/sys" : "@/locked";
  const std::string script = "--headless --script @/ok.txt --pictures @/pics ";
  std::string zeros;  // an endless file's first bytes, escaped
  for (int i = 0; i < 16; ++i) zeros += "\\x00";
  struct Case {
    const char* what;
    std::string args;
    int status;
    std::string err;
    std::vector<std::string> left;  // besides ok.txt, old.txt and bad.txt
    std::string prefix = "";
  };
  const std::vector<Case> cases = {
      {"a folder as the script", "--headless --script @/pics", 2,
       "lumiere: cannot read the script @/pics: it is a folder\n", {}},
      {"an endless file as the script", "--headless --script /dev/zero", 2,
       "lumiere: script line 1: " + zeros + ": a line longer than 4096 bytes (is this a script?)\n",
       {}},
      {"an endless file replayed", "--replay /dev/zero", 2,
       "lumiere: script line 1: " + zeros + ": a line longer than 4096 bytes (is this a script?)\n",
       {}},
      {"a script over 64 MiB", "--headless --script @/huge.txt", 2,
       "lumiere: cannot read the script @/huge.txt: it is larger than 64 MiB\n", {"huge.txt"}},
      {"a bad script and a recording to replace", "--headless --script @/bad.txt --record @/old.txt --force", 2,
       "lumiere: script line 1: jump: unknown command 'jump'\n", {}},
      {"a bad script and a new recording", "--headless --script @/bad.txt --record @/new.txt", 2,
       "lumiere: script line 1: jump: unknown command 'jump'\n", {}},
      {"an animated picture into a locked folder", script + "--gif " + locked + "/x.gif", 1,
       "lumiere: cannot write " + locked + "/x.gif: Permission denied\n", {}},
      {"a recording into a locked folder", script + "--record " + locked + "/x.txt", 1,
       "lumiere: cannot record to " + locked + "/x.txt: Permission denied\n", {}},
      {"an empty --gif", script + "--gif \"\"", 2, "lumiere: option --gif needs a value, not an empty one\n", {}},
      {"an empty --record", script + "--record \"\"", 2, "lumiere: option --record needs a value, not an empty one\n",
       {}},
      {"a folder as --gif", script + "--gif @/pics", 2, "lumiere: option --gif needs a file name, and @/pics is a folder\n",
       {}},
      {"--gif over the script", script + "--gif @/ok.txt", 2,
       "lumiere: option --gif @/ok.txt: the file is the script of this run\n", {}},
      {"--gif over the recording", script + "--record @/r.txt --gif @/r.txt", 2,
       "lumiere: option --gif @/r.txt: the file is the recording of this run (--record)\n", {}},
      {"--record over the replayed script", "--replay @/ok.txt --record @/ok.txt --force", 2,
       "lumiere: option --record @/ok.txt: the file is the script this run replays\n", {}},
      {"--pointer with nothing to draw it in", script + "--pointer", 2,
       "lumiere: option --pointer does nothing without --gif FILE or a gif line in the script\n", {}},
      {"--scale headless", script + "--scale 2", 2, "lumiere: option --scale works only with the window\n", {}},
      {"a second --gif", script + "--gif @/a.gif --gif @/b.gif", 2, "lumiere: option --gif is given twice\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("ok.txt", At("wait 4000\nstate @/s.json\n"));
    Write("old.txt", "the teacher's recording\n");
    Write("bad.txt", "jump\n");
    if (std::string(c.what) == "a script over 64 MiB") {
      std::ofstream(dir_ / "huge.txt") << "wait 10\n";
      fs::resize_file(dir_ / "huge.txt", (64u << 20) + 1);
    }
    if (!root) {
      fs::create_directories(dir_ / "locked");
      fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    }
    const Outcome r = Lumiere(c.args, c.prefix);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, At(c.err));
    EXPECT_LT(r.seconds, 5.0);
    std::vector<std::string> left;
    for (const std::string& name : Left()) {
      if (name != "ok.txt" && name != "old.txt" && name != "bad.txt" && name != "locked") left.push_back(name);
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(Read("ok.txt"), At("wait 4000\nstate @/s.json\n"));
    EXPECT_EQ(Read("old.txt"), "the teacher's recording\n");
    for (const std::string& name : left) fs::remove(dir_ / name);
  }
}

// A button held in the diverging mirror redraws the scene at every second
// of program time: eleven days of it cost no time once nothing changes (the
// run's processor time: other work on a loaded machine stretches the real one).
TEST_F(Hostile, AHeldButtonMakesAWaitOfElevenDaysTakeNoTime) {
  const Outcome r = RunScript(
      "wait 4000\nkey 2\nwait 1500\nkey 3\nwait 2500\nmove 300 200\npress left\nwait 1000000000\nrelease left\n"
      "wait 100\nstate @/s.json\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_LT(r.cpuSeconds, 1.0) << r.seconds << " s of real time";
  const std::string state = Read("s.json");
  EXPECT_NE(state.find("\"screen\": \"DivergingMirrorScreen\""), std::string::npos);
  EXPECT_NE(state.find("\"time_ms\": 1000008100"), std::string::npos);
  EXPECT_NE(state.find("\"objX\": 300,"), std::string::npos) << state;
}

// A recording on a disk that fills up: the file ends on a whole line (it
// still replays), the run says so and ends with status 1.
TEST_F(Hostile, ARecordingCutByAFullDiskEndsOnAWholeLine) {
  std::string script = "wait 4000\n";
  for (int i = 0; i < 200; ++i) script += "key 2\nwait 1500\nkey 6\nwait 1500\n";
  const Outcome r = RunScript(script, "--record @/r.txt", "trap \"\" XFSZ; ulimit -f 1;");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, At("lumiere: cannot write @/r.txt: File too large; the recording stops here\n"));
  const std::string recorded = Read("r.txt");
  ASSERT_FALSE(recorded.empty());
  EXPECT_LE(recorded.size(), 1024u);
  EXPECT_EQ(recorded.back(), '\n') << recorded.substr(recorded.size() - std::min<size_t>(recorded.size(), 20));
  Script parsed;
  ScriptError error;
  std::istringstream in(recorded);
  EXPECT_TRUE(ParseScript(in, parsed, error)) << ScriptErrorMessage(error);
}

// A file replaced by an output line is a new file with the old one's mode;
// temporary files that a killed run left beside it go, others stay.
TEST_F(Hostile, AReplacedFileKeepsItsModeAndTheTemporariesOfKilledRunsGo) {
  Write("s.json", "secret");
  fs::permissions(dir_ / "s.json", fs::perms::owner_read | fs::perms::owner_write);
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = ".s.json." + std::to_string(gone) + "-0.tmp";
  const std::string running = ".s.json." + std::to_string(::getpid()) + "-7.tmp";  // this test is alive
  const std::string other = ".t.json." + std::to_string(gone) + "-0.tmp";
  for (const std::string& name : {stale, running, other}) Write(name, "{\"cut\": ");
  const Outcome r = RunScript("wait 10\nstate @/s.json\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(Read("s.json").find("\"screen\""), std::string::npos);
  EXPECT_EQ(fs::status(dir_ / "s.json").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  std::vector<std::string> expected = {running, other, "s.json"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Left(), expected);
}

// Peak memory of a script of 800,000 lines (the pointer moved over the
// menu every millisecond): the script is parsed into a compact form, never
// held as text.
TEST_F(Hostile, AnEightHundredThousandLineScriptTakesLittleMemory) {
  if (testing::kAddressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory";
  std::string text;
  text.reserve(800'000 * 12);
  for (int i = 0; i < 400'000 - 1; ++i) {
    text += "move " + std::to_string(100 + i % 300) + " " + std::to_string(100 + i % 200) + "\nwait 1\n";
  }
  text += "wait 1\nstate @/s.json\n";
  Write("script.txt", At(text));
  text = {};
  int status = -1;
  const long peak_kib = testing::PeakResidentKiB(
      {LUMIERE_BINARY, "--headless", "--script", At("@/script.txt"), "--pictures", LUMIERE_SOURCE_DIR "/pictures"},
      status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(Read("s.json").find("\"screen\": \"MainMenu\""), std::string::npos);
  ASSERT_GT(peak_kib, 0);
  EXPECT_LT(peak_kib, 45 * 1024) << "KiB";  // 90 MiB when each line took 100 bytes and the text was kept
}

}  // namespace
}  // namespace lumiere
