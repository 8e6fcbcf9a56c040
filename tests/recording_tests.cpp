// The session recorder: a recorded session, window-like or headless,
// replays headless through the same screens to the same state and frame;
// moves are thinned to what the program could read; the file is usable while
// the session runs and is never overwritten without --force.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "session/recording_backend.h"
#include "session/screen_table.h"
#include "session/state_dump.h"
#include "live_backend.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::ButtonAt;
using testing::KeyAt;
using testing::MoveAt;
using testing::TimedInput;

constexpr auto kDown = InputEvent::Kind::ButtonDown;
constexpr auto kUp = InputEvent::Kind::ButtonUp;

struct Outcome {
  std::vector<ScreenId> entered;
  std::string state;  // without the time
  std::array<uint8_t, kMaxWidth * kMaxHeight> pixels{};
};

std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return text;
}

// Runs the program on `live` under the recorder until the window closes;
// returns the script written.
std::string RecordSession(testing::LiveBackend& live, Outcome& outcome) {
  std::FILE* file = std::tmpfile();
  {
    RecordingBackend recorder(live, file, "session", "# a test session\n");
    Services sv(recorder);
    sv.SetPictureFolder(testing::PicturesFolder());
    Globals g;
    ScreenId current = ScreenId::Start;
    try {
      RunScreens(sv, g, current, [&](ScreenId id, Services&, Globals&) { outcome.entered.push_back(id); });
    } catch (const ProgramExit&) {
    }
    outcome.state = testing::StateWithoutTime(StateJson(sv, g, current, !live.closed()));
    outcome.pixels = sv.frame().pixels;
  }
  std::string text = ReadAll(file);
  std::fclose(file);
  return text;
}

Outcome Replay(const std::string& script) {
  std::vector<testing::Entry> entries;
  HeadlessResult r = testing::RunProgram(script, true, &entries);
  EXPECT_EQ(r.status, 0) << r.error;
  Outcome outcome;
  for (const testing::Entry& e : entries) outcome.entered.push_back(e.screen);
  outcome.state = testing::StateWithoutTime(r.finalState);
  outcome.pixels = r.finalFrame.pixels;
  return outcome;
}

void ExpectSame(const Outcome& replayed, const Outcome& recorded) {
  EXPECT_EQ(replayed.entered, recorded.entered);
  EXPECT_EQ(replayed.state, recorded.state);
  EXPECT_TRUE(replayed.pixels == recorded.pixels) << "the last frames differ";
}

int CountLines(const std::string& text, const std::string& start) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0;
  return n;
}

// Keys a held arrow repeats, 33.3 ms apart from `from_us`.
void Repeat(std::vector<TimedInput>& input, int64_t from_us, const std::string& key, int count) {
  for (int i = 0; i < count; ++i) input.push_back(KeyAt(from_us + i * 33'333, key));
}

// A drag: press at (x0, y), a move every 1.7 ms (several between two polls),
// release at the end.
void Drag(std::vector<TimedInput>& input, int64_t from_us, int16_t x0, int16_t x1, int16_t y) {
  input.push_back(MoveAt(from_us, x0, y));
  input.push_back(ButtonAt(from_us + 300, kDown));
  int64_t t = from_us + 300;
  for (int16_t x = x0; x != x1; x = static_cast<int16_t>(x + (x1 > x0 ? 1 : -1))) {
    t += 1'700;
    input.push_back(MoveAt(t, x, y));
  }
  input.push_back(ButtonAt(t + 900, kUp));
}

// Menus, a demonstration with arrows, a click and a drag, back to the menu
// with a right click, the exercise with its keys; every moment off the
// millisecond grid, some input arriving while the program computes.
std::vector<TimedInput> WindowSession() {
  std::vector<TimedInput> input;
  input.push_back(KeyAt(3'500'123, "2"));             // the title's pause cut short
  for (int i = 0; i < 40; ++i) input.push_back(MoveAt(4'700'000 + i * 5'011, static_cast<int16_t>(100 + i), 300));
  input.push_back(KeyAt(5'200'777, "4"));             // chapter 2: converging lens
  Repeat(input, 6'900'051, "Left", 12);
  Repeat(input, 7'800'013, "Right", 5);
  input.push_back(MoveAt(8'600'450, 120, 150));
  input.push_back(ButtonAt(8'600'650, kDown));
  input.push_back(ButtonAt(8'700'020, kUp));
  Drag(input, 10'300'111, 150, 210, 160);
  input.push_back(MoveAt(11'600'000, 600, 400));
  input.push_back(ButtonAt(11'600'300, kDown, 2));  // back to the chapter menu
  input.push_back(ButtonAt(11'690'300, kUp, 2));
  input.push_back(KeyAt(13'200'900, "6"));           // the main menu
  input.push_back(KeyAt(14'900'500, "3"));           // the exercise
  input.push_back(KeyAt(16'500'070, "*"));
  Repeat(input, 16'600'000, "Right", 20);
  input.push_back(KeyAt(17'400'001, "*"));
  input.push_back(KeyAt(17'500'330, "-"));
  std::sort(input.begin(), input.end(), [](const TimedInput& a, const TimedInput& b) { return a.timeUs < b.timeUs; });
  return input;
}

TEST(Recording, WindowSessionReplaysHeadlessThroughTheSameScreensToTheSameStateAndFrame) {
  const std::vector<TimedInput> input = WindowSession();
  testing::LiveBackend live(input, 18'700'500);
  Outcome recorded;
  const std::string script = RecordSession(live, recorded);
  ASSERT_GE(recorded.entered.size(), 6u);
  EXPECT_EQ(recorded.entered.back(), ScreenId::RayExercise);

  ExpectSame(Replay(script), recorded);
  // The menu reads every move of the gesture over it (40 lines); the drag's
  // 61 moves come during the pause a click makes, which reads only the last.
  EXPECT_GE(CountLines(script, "move "), 40);
  EXPECT_LT(CountLines(script, "move "), 40 + 10);
  EXPECT_EQ(CountLines(script, "key "), 44);
  EXPECT_EQ(CountLines(script, "press "), 3);
  EXPECT_EQ(CountLines(script, "# a test session"), 1);
}

// SDL reports Shift going down before each capital or symbol typed: in a
// menu, which polls, that changes nothing and is not written; during the
// title's pause it ends the pause, is written and replays so.
TEST(Recording, ModifiersAreWrittenOnlyWhereTheyEndAPause) {
  std::vector<TimedInput> input = {KeyAt(1'200'000, "Shift"),  // the title's pause ends here
                                   KeyAt(3'000'000, "Shift"), KeyAt(3'000'400, "2"),
                                   KeyAt(5'000'000, "Shift"), KeyAt(5'000'300, "4")};
  testing::LiveBackend live(input, 7'000'000);
  Outcome recorded;
  const std::string script = RecordSession(live, recorded);
  EXPECT_EQ(recorded.entered.back(), ScreenId::ConvergingLensScreen);
  EXPECT_EQ(CountLines(script, "key Shift"), 1) << script;
  EXPECT_LT(script.find("key Shift"), script.find("key 2")) << "the one in the title's pause";
  ExpectSame(Replay(script), recorded);
}

// Seeded random sessions: keys (menu digits, arrows, the exercise's keys,
// others), clicks and drags anywhere, at moments that fall in the middle of
// the program's computations as well as in its waits.
TEST(Recording, RandomWindowSessionsReplayHeadlessToTheSameStateAndFrame) {
  // No "5" and no right click: the main menu would end the program.
  const std::vector<std::string> keys = {"1", "2", "3", "4", "6", "Left", "Right", "Up", "Down",
                                         "+", "-", "*", "a", "Esc", "Shift"};
  size_t screens_entered = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    std::vector<TimedInput> input;
    int64_t t = 3'000'000;
    for (int i = 0; i < 400; ++i) {
      t += std::uniform_int_distribution<int64_t>(50, 120'000)(random);
      const int kind = std::uniform_int_distribution<int>(0, 9)(random);
      const auto x = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 639)(random));
      const auto y = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 479)(random));
      if (kind < 6) {
        const std::string& key = keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random)];
        input.push_back(KeyAt(t, key));
      } else if (kind < 8) {
        input.push_back(MoveAt(t, x, y));
      } else {
        const uint8_t button = 1;
        input.push_back(MoveAt(t, x, y));
        input.push_back(ButtonAt(t + 333, kDown, button));
        input.push_back(MoveAt(t + 2'000, static_cast<int16_t>(x / 2), y));
        input.push_back(ButtonAt(t + 71'007, kUp, button));
        t += 71'007;
      }
    }
    testing::LiveBackend live(input, t + 200'000);
    Outcome recorded;
    const std::string script = RecordSession(live, recorded);
    ExpectSame(Replay(script), recorded);
    screens_entered += recorded.entered.size();
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      break;
    }
  }
  EXPECT_GE(screens_entered, 40u);
}

// What a program sees of its backend: each clock reading and each poll's
// events, in order.
std::vector<std::string> Drive(Backend& backend, unsigned seed) {
  std::vector<std::string> seen;
  std::mt19937 random(seed);
  // Keys and buttons in order, then where the pointer ended up.
  auto describe = [](const std::vector<InputEvent>& events) {
    std::string text = "poll", position;
    for (const InputEvent& e : events) {
      if (e.kind == InputEvent::Kind::MouseMove) {
        position = " at " + std::to_string(e.x) + "," + std::to_string(e.y);
      } else {
        text += " " + std::to_string(static_cast<int>(e.kind)) + ":" + e.key + ":" + std::to_string(e.button);
      }
    }
    return text + position;
  };
  try {
    for (int step = 0; step < 3000; ++step) {
      std::vector<InputEvent> events;
      switch (std::uniform_int_distribution<int>(0, 4)(random)) {
        case 0:
        case 1:
          backend.CollectEvents(events);
          seen.push_back(describe(events) + " @" + std::to_string(backend.NowUs()));
          break;
        case 2:
          backend.WaitUntil(backend.NowUs() + std::uniform_int_distribution<int64_t>(1, 40'000)(random));
          break;
        case 3:
          backend.WaitForInput();
          break;
        default:
          seen.push_back("now " + std::to_string(backend.NowUs()));
          break;
      }
    }
  } catch (const ProgramExit&) {
  }
  return seen;
}

TEST(Recording, EveryPollOfTheReplayGetsWhatThatPollGotAndEveryClockReadingIsTheSame) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed * 7919);
    std::vector<TimedInput> input;
    int64_t t = 0;
    for (int i = 0; i < 200; ++i) {
      t += std::uniform_int_distribution<int64_t>(1, 3'000)(random);
      input.push_back(i % 3 ? MoveAt(t, static_cast<int16_t>(i), 7) : KeyAt(t, i % 2 ? "a" : "Left"));
    }
    testing::LiveBackend live(input, t + 10'000);
    std::FILE* file = std::tmpfile();
    std::vector<std::string> recorded;
    {
      RecordingBackend recorder(live, file, "session", "");
      recorded = Drive(recorder, seed);
    }
    const std::string text = ReadAll(file);
    std::istringstream in(text);
    std::fclose(file);
    Script script;
    ScriptError error;
    ASSERT_TRUE(ParseScript(in, script, error)) << error.reason;
    HeadlessBackend headless(std::move(script.events), script.endUs, true, nullptr);
    const std::vector<std::string> replayed = Drive(headless, seed);
    // Up to the last input: after it, an idle wait of the replay jumps to
    // the end of the script at once while the window's rests a little.
    size_t last_input = 0;
    for (size_t i = 0; i < recorded.size(); ++i) {
      if (recorded[i].size() > 4 && recorded[i].rfind("poll", 0) == 0) last_input = i;
    }
    ASSERT_GT(last_input, 300u);
    for (size_t i = 0; i <= std::min(last_input, replayed.size() - 1); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "seed " << seed << ", step " << i;
    ASSERT_GT(replayed.size(), last_input) << "seed " << seed;
  }
}

TEST(Recording, WindowSessionClosedDuringAnAnimationStepReplaysToTheSameFrame) {
  // The path of light (chapter 1, item 1) animates on its own: the window
  // is closed between two steps.
  testing::LiveBackend live({KeyAt(3'200'400, "1"), KeyAt(4'700'900, "1")}, 7'333'333);
  Outcome recorded;
  const std::string script = RecordSession(live, recorded);
  ExpectSame(Replay(script), recorded);
}

TEST(Recording, RecordedHeadlessRunsReplayToThemselves) {
  const std::string examples = LUMIERE_SOURCE_DIR "/examples/";
  for (const std::string name : {"converging_lens_sweep.txt", "diverging_mirror_positions.txt", "exercise_solved.txt"}) {
    std::stringstream text;
    text << std::ifstream(examples + name).rdbuf();
    ASSERT_FALSE(text.str().empty()) << name;
    std::FILE* file = std::tmpfile();
    HeadlessOptions options;
    options.picturesFolder = testing::PicturesFolder();
    options.recordFile = file;
    options.recordPath = "recorded";
    std::vector<ScreenId> entered;
    options.onEnter = [&](ScreenId id, Services&, Globals&) { entered.push_back(id); };
    const HeadlessResult first = RunHeadless(text.str(), options);
    ASSERT_EQ(first.status, 0) << name << ": " << first.error;
    const std::string script = ReadAll(file);
    std::fclose(file);

    const Outcome replayed = Replay(script);
    EXPECT_EQ(replayed.entered, entered) << name;
    EXPECT_EQ(replayed.state, testing::StateWithoutTime(first.finalState)) << name;
    EXPECT_TRUE(replayed.pixels == first.finalFrame.pixels) << name;
    // Headless, the recording is the script's own input and time, line for line.
    EXPECT_EQ(testing::RunProgram(script).finalState, first.finalState) << name;
  }
}

TEST(Recording, SessionAtALinkedScreenStartsThereAndReplaysFromThere) {
  std::FILE* file = std::tmpfile();
  HeadlessOptions options;
  options.picturesFolder = testing::PicturesFolder();
  options.recordFile = file;
  options.recordPath = "recorded";
  options.linkScreen = ScreenId::DivergingMirrorScreen;
  const HeadlessResult first = RunHeadless("wait 700\nkey Right\nwait 300\nclick 150 120\nwait 900\n", options);
  ASSERT_EQ(first.status, 0) << first.error;
  const std::string script = ReadAll(file);
  std::fclose(file);
  EXPECT_EQ(script.rfind("wait 700\nkey Right\n", 0), 0u) << script;  // from the screen's entry

  options.recordFile = nullptr;
  const HeadlessResult replayed = RunHeadless(script, options);
  EXPECT_EQ(replayed.finalState, first.finalState);
  EXPECT_TRUE(replayed.finalFrame.pixels == first.finalFrame.pixels);
  EXPECT_EQ(first.lastScreen, ScreenId::DivergingMirrorScreen);
}

TEST(Recording, FileHoldsTheSessionSoFarWhileItRuns) {
  std::FILE* file = std::tmpfile();
  HeadlessOptions options;
  options.picturesFolder = testing::PicturesFolder();
  options.recordFile = file;
  options.recordPath = "recorded";
  std::string seen_at_lens;
  options.onEnter = [&](ScreenId id, Services&, Globals&) {
    if (id == ScreenId::ConvergingLensScreen) seen_at_lens = ReadAll(file);
  };
  RunHeadless("wait 4000\nkey 2\nwait 1500\nkey 4\nwait 2000\nkey Left\nwait 100\n", options);
  std::fclose(file);
  Script parsed;
  ScriptError error;
  std::istringstream in(seen_at_lens);
  ASSERT_TRUE(ParseScript(in, parsed, error)) << error.reason;
  EXPECT_NE(seen_at_lens.find("wait 4000\nkey 2\nwait 1500\nkey 4\n"), std::string::npos) << seen_at_lens;
  EXPECT_EQ(seen_at_lens.find("Left"), std::string::npos);
}

// A write cut short by the file size limit, in a file that cannot shrink (a
// memory file sealed against it): the line cut short stays, and the message
// says so, since a replay would read it.
TEST(Recording, ALastLineThatCannotBeCutOffIsSaid) {
  const int fd = ::memfd_create("recording", MFD_ALLOW_SEALING);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK), 0);
  std::FILE* file = ::fdopen(fd, "w");
  ASSERT_NE(file, nullptr);
  std::string header;
  for (int i = 0; i < 200; ++i) header += "# a header line of the recording\n";  // 6600 bytes
  rlimit before{}, limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  limit = before;
  limit.rlim_cur = 4096;  // the write stops inside a line
  const auto size_signal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  testing::LiveBackend live({}, 0);
  ::testing::internal::CaptureStderr();
  { RecordingBackend recorder(live, file, "cut.txt", header); }
  const std::string said = ::testing::internal::GetCapturedStderr();
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, size_signal);
  const std::string expected =
      "lumiere: cannot write cut.txt: File too large; the recording stops here, its last line incomplete (cannot cut "
      "it off: ";
  EXPECT_EQ(said.substr(0, expected.size()), expected) << said;
  EXPECT_TRUE(said.ends_with(")\n")) << said;
  std::fclose(file);
}

TEST(Recording, KeyTokensGiveBackTheirKeys) {
  for (const std::string token : {"1", "+", "*", "#", "é", "Enter", "Esc", "Space", "Left", "F10", "Del", "☺"}) {
    std::string key, back;
    ASSERT_TRUE(KeyFromToken(token, key)) << token;
    ASSERT_TRUE(TokenFromKey(key, back)) << token;
    EXPECT_EQ(back, token);
  }
  std::string token;
  EXPECT_TRUE(TokenFromKey("", token));
  EXPECT_EQ(token, "Shift");
  EXPECT_FALSE(TokenFromKey(std::string("\0\x01", 2), token));
}

TEST(Recording, ProgramRefusesToOverwriteARecordingWithoutForce) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("lumiere_record_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string script = (dir / "s.txt").string(), out = (dir / "rec.txt").string();
  std::ofstream(script) << "wait 4000\nkey 2\nwait 500\n";
  std::ofstream(out) << "keep me\n";
  const std::string run = std::string(LUMIERE_BINARY) + " --headless --script " + script +
                          " --pictures " LUMIERE_SOURCE_DIR "/pictures --record " + out;
  auto status = [](const std::string& command) {
    const int raw = std::system((command + " 2>/dev/null").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  auto read = [&] {
    std::stringstream s;
    s << std::ifstream(out).rdbuf();
    return s.str();
  };
  EXPECT_EQ(status(run), 1);
  EXPECT_EQ(read(), "keep me\n");
  EXPECT_EQ(status(run + " --force"), 0);
  const std::string recorded = read();
  EXPECT_EQ(recorded.rfind("# lumiere ", 0), 0u) << recorded;
  EXPECT_NE(recorded.find("# options: --headless --script"), std::string::npos);
  EXPECT_NE(recorded.find("\nwait 4000\nkey 2\nwait 500\n"), std::string::npos) << recorded;
  EXPECT_EQ(status(std::string(LUMIERE_BINARY) + " --force"), 2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumiere
