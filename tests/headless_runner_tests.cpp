// The real binary run headless on scripts: output files, errors, the end.
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <png.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// `status` is the exit status, or -1 when the command did not exit normally; `err` is all that was
// written to stderr.
struct RunResult {
  int status = 0;
  std::string err;
};

// Each test works in a temporary folder named after the process and the test, so tests running
// side by side do not share files. The folder goes away with all its contents in TearDown, which
// also runs after a failed ASSERT.
class HeadlessRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lumiere_e2e_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs the program through the shell and waits for it to end. `extra` comes after the default
  // --pictures, which lets a test give that option again. The script and the stderr file are
  // overwritten by each call, so a test must use one result's files before the next run.
  RunResult Run(const std::string& script, const std::string& extra = "") {
    const std::string script_path = Path("script.txt");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program opens it.
    std::ofstream(script_path) << script;
    const std::string err_path = Path("stderr.txt");
    const std::string command = std::string(LUMIERE_BINARY) + " --headless --script " + script_path +
                                " --pictures " LUMIERE_SOURCE_DIR "/pictures " + extra + " 2>" + err_path;
    const int raw = std::system(command.c_str());
    RunResult r;
    // std::system returns a wait status, not an exit status, so it has to be unpacked. The -1
    // matches no status a test expects.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream err;
    // Inserting an empty buffer only sets the fail bit of `err`; str() still returns "", so a
    // silent run gives an empty string.
    err << std::ifstream(err_path).rdbuf();
    r.err = err.str();
    return r;
  }

  // A file that was never written reads as "", so a missing output shows up as a failed comparison
  // in the test and not as an exception.
  std::string Read(const std::string& name) const {
    std::stringstream s;
    s << std::ifstream(Path(name)).rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(HeadlessRunner, WritesTheDescriptionAsOneUtf8Line) {
  const RunResult r = Run("wait 4000\ndescribe " + Path("menu.txt") + "\nkey 5\nwait 2000\ndescribe " +
                          Path("after.txt") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string menu = Read("menu.txt");
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(menu.rfind("Menu principal. ", 0), 0u) << menu;
  EXPECT_NE(menu.find("5 : Quitter."), std::string::npos);
  // The first newline is also the last character, so there is exactly one line and it is
  // terminated.
  EXPECT_EQ(menu.find('\n'), menu.size() - 1);
  // The program ended on item 5: the line after it describes the final screen.
  EXPECT_NE(Read("after.txt").find("Choix : 5, Quitter."), std::string::npos);
}

TEST_F(HeadlessRunner, WritesShotTextAndStateAtTheirTime) {
  // No wait stands between the three output lines, so all of them belong to the moment 4000.
  const RunResult r = Run("wait 4000\nshot " + Path("menu.png") + "\ntext " + Path("menu.txt") +
                          "\nstate " + Path("menu.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string state = Read("menu.json");
  EXPECT_NE(state.find("\"screen\": \"MainMenu\""), std::string::npos);
  EXPECT_NE(state.find("\"time_ms\": 4000"), std::string::npos);
  EXPECT_NE(state.find("\"pointerX\": 250"), std::string::npos);
  EXPECT_NE(state.find("\"pointerCounter\": 0"), std::string::npos);
  EXPECT_NE(state.find("\"key\": \"\""), std::string::npos);
  // 30 rows of 80 cells
  const std::string text = Read("menu.txt");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30);
  // a real 640 x 480 PNG
  std::FILE* f = std::fopen(Path("menu.png").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  png_image image{};
  // libpng refuses the image unless the version is set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_stdio(&image, f));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  // Only the header is read, and png_image_finish_read is never called, so the reader has to be
  // released here.
  png_image_free(&image);
  std::fclose(f);
}

TEST_F(HeadlessRunner, OutputsAfterTheEndSeeTheFinalStateWithEndedTrue) {
  // Key 5 comes at 4000 and the program ends at 5000. Key 1, at 7000, is therefore too late to
  // change mainChoice, and the state carries the time of the end, not that of its own line.
  const RunResult r = Run("wait 4000\nkey 5\nwait 3000\nkey 1\nstate " + Path("end.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string state = Read("end.json");
  EXPECT_NE(state.find("\"ended\": true"), std::string::npos);
  EXPECT_NE(state.find("\"mainChoice\": 5"), std::string::npos);
  EXPECT_NE(state.find("\"time_ms\": 5000"), std::string::npos);
}

TEST_F(HeadlessRunner, KeyStringsAreJsonEscaped) {
  // An arrow in the main menu repeats the last choice: its key string stays in
  // `key` during the one-second highlight.
  const RunResult r =
      Run("wait 4000\nkey 2\nwait 1500\nkey 6\nwait 1500\nkey Left\nwait 500\nstate " + Path("k.json") + "\n");
  // The state is taken 500 ms after the arrow, halfway through the highlight. The key string is a
  // zero byte followed by K; the doubled backslash below looks for the six-character escape in the
  // file, not for the byte itself.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(Read("k.json").find("\"key\": \"\\u0000K\""), std::string::npos);
}

TEST_F(HeadlessRunner, NoMouseEndsAtOnceInTextMode) {
  // The program has ended before the first script line, yet the line is still carried out, on the
  // final state at time 0.
  const RunResult r = Run("state " + Path("s.json") + "\n", "--no-mouse");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string state = Read("s.json");
  EXPECT_NE(state.find("\"mode\": 0"), std::string::npos);
  EXPECT_NE(state.find("\"ended\": true"), std::string::npos);
  EXPECT_NE(state.find("\"time_ms\": 0"), std::string::npos);
}

TEST_F(HeadlessRunner, BadScriptLinesExitTwoNamingTheLine) {
  struct Case {
    const char* script;
    const char* expected;
  };
  // Line numbers count comments and blank lines too: in the third case the faulty line is the
  // third of the file but the first command.
  const Case cases[] = {
      {"wait 10\njump 3\n", "line 2: jump 3: unknown command 'jump'"},
      {"key Banana\n", "line 1: key Banana: unknown key 'Banana'"},
      {"# comment\n\nmove 10\n", "line 3: move 10:"},
      {"wait soon\n", "line 1: wait soon:"},
      {"click 1 2 sideways\n", "unknown button 'sideways'"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

TEST_F(HeadlessRunner, OptionsHelpVersionAndErrors) {
  // Run always adds --headless and a script, so it cannot test these command lines; here the
  // arguments are passed bare and only the exit status is kept.
  auto status_of = [](const std::string& args) {
    const int raw = std::system((std::string(LUMIERE_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  EXPECT_EQ(status_of("--help"), 0);
  EXPECT_EQ(status_of("--version"), 0);
  EXPECT_EQ(status_of("--frobnicate"), 2);
  EXPECT_EQ(status_of("--headless"), 2);
  EXPECT_EQ(status_of("--scale zero"), 2);
  EXPECT_EQ(status_of("--pictures"), 2);
}

// The path of light's first message, in each edition the command line chooses.
TEST_F(HeadlessRunner, TheCorrectedEditionIsOneOptionAway) {
  const std::string script = "wait 4000\nkey 1\nwait 1500\nkey 1\nwait 1500\ntext " + Path("t.txt") + "\nstate " +
                             Path("s.json") + "\n";
  struct Case {
    const char *options, *shown, *edition;
  };
  // The options with a French and an English name must behave alike. In the last row both kinds
  // are given, and English wins over the corrected text.
  const Case cases[] = {
      {"", "il y a REFLECTION TOTALE", "original"},
      {"--texte-corrige", "le RAYON est RÉFLÉCHI", "corrected"},
      {"--corrected-text", "le RAYON est RÉFLÉCHI", "corrected"},
      {"--langue fr", "il y a REFLECTION TOTALE", "original"},
      {"--language fr --texte-corrige", "le RAYON est RÉFLÉCHI", "corrected"},
      {"--langue en", "THE RAY IS REFLECTED", "english"},
      {"--language en", "THE RAY IS REFLECTED", "english"},
      {"--texte-corrige --langue en", "THE RAY IS REFLECTED", "english"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(script, c.options);
    ASSERT_EQ(r.status, 0) << c.options << ": " << r.err;
    const std::string text = Read("t.txt");
    EXPECT_NE(text.find(c.shown), std::string::npos) << c.options << "\n" << text;
    // The closing quote and comma are part of the search, so the whole value has to match.
    EXPECT_NE(Read("s.json").find("\"textEdition\": \"" + std::string(c.edition) + "\","), std::string::npos)
        << c.options;
  }
}

TEST_F(HeadlessRunner, AnUnknownLanguageNamesTheEditionsOnOneLine) {
  std::ofstream(Path("script.txt")) << "wait 100\n";
  // The shell turns '' into an empty argument, while the last entry has no argument at all. "EN"
  // shows that the names are case-sensitive.
  for (const char* option : {"--langue de", "--language EN", "--langue ''", "--langue"}) {
    const std::string command = std::string(LUMIERE_BINARY) + " --headless --script " + Path("script.txt") + " " +
                                option + " 2>" + Path("err.txt");
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << option;
    EXPECT_EQ(WEXITSTATUS(raw), 2) << option;
    const std::string err = Read("err.txt");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << option << ": " << err;
    // A missing or empty value is named as such; a wrong one gets the editions.
    if (std::string(option) != "--langue" && std::string(option) != "--langue ''") {
      EXPECT_NE(err.find("fr (français), en (English)"), std::string::npos) << err;
    }
  }
}

TEST_F(HeadlessRunner, MissingPictureIsReportedOnceAndTheMenuStillAnswers) {
  // The --pictures given here follows the one Run adds and must take its place. The script enters
  // chapter 2, leaves it with 6 and enters it again, so a message repeated on the second visit
  // would be counted.
  const RunResult r = Run("wait 4000\nkey 2\nwait 1500\nkey 6\nwait 1500\nkey 2\nwait 1500\nstate " +
                              Path("s.json") + "\n",
                          "--pictures " + Path("nowhere"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(Read("s.json").find("\"screen\": \"Chapter2Menu\""), std::string::npos);
  size_t count = 0;
  // Each search starts one character past the previous match, so every mention of the name in
  // stderr is counted.
  for (size_t at = r.err.find("lum0.gif"); at != std::string::npos; at = r.err.find("lum0.gif", at + 1)) ++count;
  EXPECT_EQ(count, 1u) << r.err;
  EXPECT_NE(r.err.find("file not found"), std::string::npos);
}


TEST_F(HeadlessRunner, APictureNotFoundNamesEveryFolderLookedIn) {
  // The program copied where no pictures lie beside it: it looks beside
  // itself, in the share folder next to its bin/, then under the configured
  // prefix, and says so.
  fs::create_directories(Path("bin"));
  fs::copy_file(LUMIERE_BINARY, Path("bin/lumiere"));
  std::ofstream(Path("script.txt")) << "wait 1000\n";
  // No --pictures is given, unlike in Run, so the program has to fall back on its own search. It
  // is started by its path in the copied bin/, from which the first two folders of the message
  // follow.
  const int raw = std::system((Path("bin/lumiere") + " --headless --script " + Path("script.txt") + " 2>" +
                               Path("stderr.txt")).c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  const std::string err = Read("stderr.txt");
  if (err.empty()) GTEST_SKIP() << "the pictures are installed under the configured prefix";
  const std::string start = "lumiere: picture titrlumi.gif not shown: file not found in " + Path("bin/pictures") +
                            ", " + Path("share/lumiere/pictures") + ", ";
  EXPECT_EQ(err.substr(0, start.size()), start);
  const std::string end = "/share/lumiere/pictures\n";  // under the configured prefix
  // The configured prefix is not known to the test, so the message is checked at both ends only;
  // being longer than the two together means that something stands between them.
  EXPECT_GT(err.size(), start.size() + end.size()) << err;
  // std::min keeps the subtraction from wrapping below zero when the message is shorter than
  // `end`, where substr would throw and hide the real text.
  EXPECT_EQ(err.substr(err.size() - std::min(err.size(), end.size())), end) << err;
}

// The names of the files in `dir`, sorted.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  // The order of a directory iterator is unspecified, hence the sort before lists are compared.
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(HeadlessRunner, AFailedWriteIsOneLineNamingTheFileAndItsCauseAndEndsWithOne) {
  struct Place {
    std::string path;
    const char* cause;
  };
  std::vector<Place> places = {{Path("missing/out"), "No such file or directory"}};
  // /dev/full can be opened, but writing to it fails, so it tests an error that comes after the
  // opening. It is left out on systems that lack it.
  if (::access("/dev/full", W_OK) == 0) places.push_back({"/dev/full", "No space left on device"});
  // Permission bits do not stop root, so the locked folder is of use only to an ordinary user;
  // root gets a path in /sys instead.
  if (::geteuid() != 0) {
    fs::create_directories(Path("locked"));
    fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    places.push_back({Path("locked/out"), "Permission denied"});
  } else if (fs::is_directory("/sys") && ::access("/sys/lumiere_out", F_OK) != 0) {
    places.push_back({"/sys/lumiere_out", "Permission denied"});  // refused even to root
  }
  for (const Place& place : places) {
    for (const char* command : {"shot", "text", "state"}) {
      SCOPED_TRACE(std::string(command) + " " + place.path);
      // The state line after the failing one shows that the run goes on, although the exit status
      // must still be 1.
      const RunResult r = Run("wait 4000\n" + std::string(command) + " " + place.path + "\nstate " +
                              Path("after.json") + "\n");
      EXPECT_EQ(r.status, 1);
      // Comparing the whole of stderr also rules out a second message.
      EXPECT_EQ(r.err, "lumiere: cannot write " + place.path + ": " + place.cause + "\n");
      EXPECT_NE(Read("after.json").find("MainMenu"), std::string::npos) << "the later lines still run";
    }
  }
  if (fs::exists(Path("locked"))) {
    // Write permission has to come back before the folder is removed, and the folder must be gone
    // before the listing below, which expects just three files.
    fs::permissions(Path("locked"), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(Path("locked")));
    fs::remove(Path("locked"));
  }
  EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"after.json", "script.txt", "stderr.txt"}))
      << "no partial or temporary file";
}

TEST_F(HeadlessRunner, AWriteCutShortLeavesTheOldFileWhole) {
  // A file size limit of 2 KiB stops each write part way, as a full disk does.
  for (const char* command : {"shot", "text", "state"}) {
    SCOPED_TRACE(command);
    // The old contents are put back before each command, so that a file emptied or half
    // overwritten would differ from "old".
    std::ofstream(Path("out")) << "old";
    const std::string script_path = Path("script.txt");
    std::ofstream(script_path) << "wait 4000\n" << command << " " << Path("out") << "\n";
    // Going over the limit raises SIGXFSZ, which would kill the program. Ignored signals stay
    // ignored across exec, so the trap turns this into a failed write that the program can report.
    const std::string shell = "trap '' XFSZ; ulimit -f 4; " + std::string(LUMIERE_BINARY) + " --headless --script " +
                              script_path + " --pictures " LUMIERE_SOURCE_DIR "/pictures 2>" + Path("stderr.txt");
    const int raw = std::system(shell.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_EQ(Read("stderr.txt"), "lumiere: cannot write " + Path("out") + ": File too large\n");
    EXPECT_EQ(Read("out"), "old");
    EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"out", "script.txt", "stderr.txt"}));
  }
}

// The status stays at -1 when the child could not be started or waited for, so a failed
// measurement cannot pass for a run that took no time.
struct Usage {
  int status = -1;
  double cpuSeconds = 0;
};

// Runs the program on `script_path` as a child process and measures it.
Usage Measure(const std::string& script_path) {
  // The program is started without a shell so that wait4 returns the usage of this one child. If
  // exec fails, the child leaves by _exit with 127, without running the cleanup of the test
  // program it was forked from.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(LUMIERE_BINARY, LUMIERE_BINARY, "--headless", "--script", script_path.c_str(), "--pictures",
            LUMIERE_SOURCE_DIR "/pictures", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  Usage usage;
  int raw = 0;
  rusage r{};
  if (pid < 0 || ::wait4(pid, &raw, 0, &r) != pid) return usage;
  usage.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  // User and system time are added; unlike elapsed time, the sum leaves out the time spent waiting
  // for other processes.
  usage.cpuSeconds = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                      static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  return usage;
}

TEST_F(HeadlessRunner, TenThousandOutputLinesRunInFlatMemoryAndLinearTime) {
  // Mostly state lines, with texts and shots among them, on the chapter 1
  // menu; the same files are written over and over.
  auto script = [&](int lines) {
    std::string text = "wait 4000\nkey 1\nwait 1500\n";
    // Multiples of 250 give a shot, the other multiples of 50 a text, and the rest a state. 2,000
    // lines hold 8 shots, 32 texts and 1,960 states, and 10,000 hold five times each, so the two
    // runs differ in length but not in mix.
    for (int i = 0; i < lines; ++i) {
      if (i % 250 == 0) text += "shot " + Path("o.png") + "\n";
      else if (i % 50 == 0) text += "text " + Path("o.txt") + "\n";
      else text += "state " + Path("o.json") + "\n";
    }
    const std::string path = Path("lines" + std::to_string(lines) + ".txt");
    std::ofstream(path) << text;
    return path;
  };
  // The limit at the end, 9 times this run plus 0.2 s, lies well above the factor of 5 for linear
  // growth and below the 25 of quadratic growth; the constant absorbs noise when this run is very
  // short.
  const Usage small = Measure(script(2'000));
  const Usage large = Measure(script(10'000));
  ASSERT_EQ(small.status, 0);
  ASSERT_EQ(large.status, 0);
  EXPECT_NE(Read("o.json").find("Chapter1Menu"), std::string::npos);
  // The address sanitizer adds memory of its own, so the limit of 32 MiB is checked only without
  // it.
  if (!lumiere::testing::kAddressSanitizer) {
    // The child's own peak: its rusage would carry this test binary's.
    int status = -1;
    const long peak_kib = lumiere::testing::PeakResidentKiB(
        {LUMIERE_BINARY, "--headless", "--script", script(10'000), "--pictures", LUMIERE_SOURCE_DIR "/pictures"},
        status);
    EXPECT_EQ(status, 0);
    EXPECT_GT(peak_kib, 0);
    EXPECT_LT(peak_kib, 32 * 1024) << "peak memory in KiB";
  }
  // Five times the lines: about five times the time (twenty-five if quadratic).
  EXPECT_LT(large.cpuSeconds, 9 * small.cpuSeconds + 0.2)
      << "2,000 lines: " << small.cpuSeconds << " s, 10,000 lines: " << large.cpuSeconds << " s";
}

}  // namespace
