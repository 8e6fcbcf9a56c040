// The demonstration replay in the window: without the teacher it goes
// through the headless run's screens to its state; the teacher's first key
// ends it there and the program goes on with the teacher's input.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "session/replay_backend.h"
#include "session/screen_table.h"
#include "session/state_dump.h"
#include "live_backend.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::KeyAt;
using testing::MoveAt;
using testing::TimedInput;

struct Played {
  std::vector<ScreenId> entered;
  Globals globals;
  std::string state;
  std::array<uint8_t, kMaxWidth * kMaxHeight> pixels{};
  bool live = false;
};

// The lens, then 30 arrows to the right, one every 100 ms from 7 s.
std::string LensSweep() {
  std::string script = "wait 4000\nkey 2\nwait 1500\nkey 4\nwait 1500\n";
  for (int i = 0; i < 30; ++i) script += "key Right\nwait 100\n";
  return script + "wait 1000\n";
}

// Replays `script_text` over a window whose own input is `teacher`, closed at `close_us`.
Played ReplayInWindow(const std::string& script_text, std::vector<TimedInput> teacher, int64_t close_us) {
  Script script;
  ScriptError error;
  std::istringstream in(script_text);
  EXPECT_TRUE(ParseScript(in, script, error)) << error.reason;
  testing::LiveBackend window(std::move(teacher), close_us);
  ReplayBackend replay(window, std::move(script.events), script.endUs);
  Services sv(replay);
  sv.SetPictureFolder(testing::PicturesFolder());
  Played played;
  ScreenId current = ScreenId::Start;
  try {
    RunScreens(sv, played.globals, current, [&](ScreenId id, Services&, Globals&) { played.entered.push_back(id); });
  } catch (const ProgramExit&) {
  }
  played.state = testing::StateWithoutTime(StateJson(sv, played.globals, current, false));
  played.pixels = sv.frame().pixels;
  played.live = replay.live();
  return played;
}

TEST(Replay, WithoutTheTeacherTheWindowGoesThroughTheHeadlessScreensToTheSameState) {
  // A move of the teacher's mouse does not end the replay.
  const Played played = ReplayInWindow(LensSweep(), {MoveAt(7'333'000, 5, 5)}, 14'000'000);
  std::vector<testing::Entry> entries;
  const HeadlessResult headless = testing::RunProgram(LensSweep(), true, &entries);
  ASSERT_EQ(headless.status, 0) << headless.error;
  ASSERT_EQ(played.entered.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(played.entered[i], entries[i].screen);
  EXPECT_EQ(played.globals.objX, 200 + 30 * 6);
  EXPECT_EQ(played.state, testing::StateWithoutTime(headless.finalState));
  EXPECT_TRUE(played.pixels == headless.finalFrame.pixels);
  EXPECT_TRUE(played.live) << "the window is the teacher's once the script has run out";
}

TEST(Replay, TeachersFirstKeyEndsTheReplayThereAndTheProgramGoesOnFromThatState) {
  // Eleven arrows (7.0 s to 8.0 s) have been replayed when the teacher types
  // a key; it is taken as the signal, not as input. Then the teacher's own
  // arrow moves the object on.
  const Played played =
      ReplayInWindow(LensSweep(), {KeyAt(8'050'000, "a"), KeyAt(8'600'000, "Right")}, 12'000'000);
  EXPECT_TRUE(played.live);
  EXPECT_EQ(played.entered.back(), ScreenId::ConvergingLensScreen);
  EXPECT_EQ(played.globals.objX, 200 + 11 * 6 + 6);

  // The same from the state a headless run of the script's first eleven
  // arrows reaches: the frame of one more arrow.
  std::string cut = "wait 4000\nkey 2\nwait 1500\nkey 4\nwait 1500\n";
  for (int i = 0; i < 12; ++i) cut += "key Right\nwait 100\n";
  const HeadlessResult headless = testing::RunProgram(cut);
  EXPECT_EQ(headless.finalGlobals.objX, played.globals.objX);
  EXPECT_TRUE(played.pixels == headless.finalFrame.pixels);
}

TEST(Replay, TeachersClickEndsTheReplayAndReleasesTheButtonsTheScriptHeld) {
  // The script holds the left button down in the lens (the object follows
  // it); the teacher's right click would leave the lens, but it is the signal.
  const std::string script =
      "wait 4000\nkey 2\nwait 1500\nkey 4\nwait 1500\nmove 100 150\npress left\nwait 5000\nrelease left\n";
  std::vector<TimedInput> teacher = {testing::ButtonAt(7'800'000, InputEvent::Kind::ButtonDown, 2)};
  const Played played = ReplayInWindow(script, teacher, 10'000'000);
  EXPECT_TRUE(played.live);
  EXPECT_EQ(played.entered.back(), ScreenId::ConvergingLensScreen);
  EXPECT_EQ(played.globals.objX, 100);
  EXPECT_EQ(played.globals.buttons, 0);
}

TEST(Replay, ABadScriptIsRefusedWithItsLineBeforeAnyWindowOpens) {
  const std::string path = ::testing::TempDir() + "bad_replay.txt";
  std::ofstream(path) << "wait 4000\nkey 2\nwiat 100\n";
  const std::string command = std::string(LUMIERE_BINARY) + " --replay " + path + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int raw = ::pclose(pipe);
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  EXPECT_EQ(out, "lumiere: script line 3: wiat 100: unknown command 'wiat' (did you mean 'wait'?)\n");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace lumiere
