// Links to a screen: each screen's short name, and starting the program at
// it as a learner coming through the menus would find it.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "session/state_dump.h"
#include "test_support.h"

namespace lumiere {
namespace {

// Both the name and the digits point at string literals, so the rows stay valid for the whole run.
// `keys` is empty for the title and the main menu, which are reached without typing.
struct Link {
  ScreenId screen;
  std::string_view name;
  std::string_view keys;  // the digits typed in the menus to get there
};

// The names teachers type, and the way a learner takes to each screen.
constexpr Link kLinks[] = {
    {ScreenId::Start, "titre", ""},
    {ScreenId::MainMenu, "menu", ""},
    {ScreenId::Chapter1Menu, "chapitre-1", "1"},
    {ScreenId::Chapter2Menu, "chapitre-2", "2"},
    {ScreenId::Chapter4Menu, "chapitre-4", "4"},
    {ScreenId::PathOfLightScreen, "trajet-lumiere", "11"},
    {ScreenId::RainbowScreen, "arc-en-ciel", "12"},
    {ScreenId::YoungSlitsScreen, "fentes-young", "13"},
    {ScreenId::SpectrumScreen, "spectre", "14"},
    {ScreenId::PlaneMirrorScreen, "miroir-plan", "21"},
    {ScreenId::ConvergingMirrorScreen, "miroir-convergent", "22"},
    {ScreenId::DivergingMirrorScreen, "miroir-divergent", "23"},
    {ScreenId::ConvergingLensScreen, "lentille-convergente", "24"},
    {ScreenId::DivergingLensScreen, "lentille-divergente", "25"},
    {ScreenId::RayExercise, "exercice", "3"},
    {ScreenId::RightPrismScreen, "prisme", "41"},
    {ScreenId::EyeScreen, "oeil", "42"},
    {ScreenId::MicroscopeScreen, "microscope", "43"},
    {ScreenId::ZoomScreen, "zoom", "44"},
    {ScreenId::GalileanTelescopeScreen, "lunette", "45"},
};

TEST(LinkNames, EachScreenHasTheNameTeachersTypeAndOnlyThoseNamesAreKnown) {
  // A screen without a row in `kLinks` stops the test here; the loops over the table, in this test
  // and the ones below, could not notice it.
  ASSERT_EQ(std::size(kLinks), static_cast<size_t>(kScreenCount));
  for (const Link& link : kLinks) {
    EXPECT_EQ(LinkName(link.screen), link.name);
    EXPECT_EQ(ScreenOfLinkName(link.name), std::optional(link.screen)) << link.name;
  }
  // Matching is exact: no change of case, no prefix, no œ for oe, no trimmed spaces. "chapitre-3"
  // is unknown because key 3 opens the exercise directly, without a chapter menu.
  for (std::string_view unknown : {"", "Lentille-Convergente", "lentille", "œil", " oeil", "oeil ", "chapitre-3"}) {
    EXPECT_EQ(ScreenOfLinkName(unknown), std::nullopt) << unknown;
  }
}

// What a run saw at the screen's first entry, 1.5 s later, and after an
// Escape and 3 s more (wherever the screen then went).
struct Seen {
  // The entry pair is filled from the `onEnter` callback, the rest from the script's captures; a
  // moment that was not reached leaves its string empty.
  std::string entryState;
  Frame entryFrame;
  std::string settledState, leftState;
  Frame settledFrame;
};

// The state and the shot share the name "settled", so they can only be told apart by their kind.
constexpr const char* kAfterEntry = "wait 1500\nstate settled\nshot settled\nkey Esc\nwait 3000\nstate left\n";

// With `link` null the program starts at the title and `script` must lead to `screen`; with a link
// the script begins on the screen itself.
Seen RunToScreen(ScreenId screen, const std::string& script, std::optional<ScreenId> link) {
  Seen seen;
  bool entered = false;
  HeadlessOptions options;
  options.picturesFolder = testing::PicturesFolder();
  options.linkScreen = link;
  options.onEnter = [&](ScreenId id, Services& sv, Globals& g) {
    // Only the first entry counts: after the Escape the run may enter the same screen again, which
    // would overwrite what was seen.
    if (entered || id != screen) return;
    entered = true;
    seen.entryState = StateJson(sv, g, id, false);
    seen.entryFrame = sv.frame();
  };
  const HeadlessResult r = RunHeadless(script, options);
  // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(entered);
  for (const Capture& c : r.captures) {
    if (c.path == "settled" && c.kind == ScriptOutput::Kind::State) seen.settledState = c.state;
    if (c.path == "settled" && c.kind == ScriptOutput::Kind::Shot) seen.settledFrame = c.frame;
    if (c.path == "left") seen.leftState = c.state;
  }
  return seen;
}

// The learner's way: the title's three seconds, then each digit as its menu
// waits for it and each highlight's second.
std::string ThroughTheMenus(const Link& link) {
  // The title is entered at once, so even the three seconds would put the run past it.
  if (link.screen == ScreenId::Start) return "";
  std::string script = "wait 3000\n";
  // For "45": wait 3000, key 4, wait 1000, key 5, wait 1000. The last second is needed too, so
  // that the 1.5 s of `kAfterEntry` start near the screen's entry in both runs.
  for (char digit : link.keys) script += std::string("key ") + digit + "\nwait 1000\n";
  return script;
}

TEST(LinkedStart, EveryScreenStartsAsThroughTheMenusAndLeavesTheSameWay) {
  for (const Link& link : kLinks) {
    SCOPED_TRACE(std::string(link.name));
    const Seen menus = RunToScreen(link.screen, ThroughTheMenus(link) + kAfterEntry, std::nullopt);
    const Seen linked = RunToScreen(link.screen, kAfterEntry, link.screen);
    EXPECT_EQ(linked.entryState, menus.entryState);
    EXPECT_TRUE(linked.entryFrame.pixels == menus.entryFrame.pixels);
    EXPECT_EQ(linked.settledState, menus.settledState);
    EXPECT_TRUE(linked.settledFrame.pixels == menus.settledFrame.pixels);
    EXPECT_EQ(linked.leftState, menus.leftState);
    // Two empty strings would compare equal above; this shows that the runs got as far as the last
    // capture.
    EXPECT_FALSE(linked.leftState.empty());
  }
}

// The program itself: a file of `args`'s output and its status.
struct Ran {
  // The exit code, or -1 when the program did not end by exiting, for example on a signal.
  int status;
  std::string out, err;
};

// Files of the test's own name: the tests may run side by side.
std::string TestFile(const std::string& what) {
  return ::testing::TempDir() + "links_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
         what;
}

Ran RunLumiere(const std::string& args) {
  const std::string out = TestFile("out.txt"), err = TestFile("err.txt");
  // The shell splits `args` into options and empties both files first, so a second call in the
  // same test reads only its own output.
  const std::string command = std::string(LUMIERE_BINARY) + " " + args + " >" + out + " 2>" + err;
  const int raw = std::system(command.c_str());
  // A file that cannot be opened reads as an empty string.
  auto read = [](const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  };
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(out), read(err)};
}

TEST(LinkedStart, UnknownNameIsOneLineListingTheNamesAndStatusTwo) {
  for (const char* option : {"--ecran", "--screen"}) {
    const Ran ran = RunLumiere(std::string("--headless --script /dev/null ") + option + " lentile");
    EXPECT_EQ(ran.status, 2) << option;
    // The first line break is also the last character, hence one line. Empty output would pass as
    // well (npos equals 0 - 1 in size_t), but the searches for the names below would then fail.
    EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << ran.err;
    for (const Link& link : kLinks) EXPECT_NE(ran.err.find(std::string(link.name)), std::string::npos) << link.name;
    // No valid name contains "lentile", so finding it means the message repeats the word typed.
    EXPECT_NE(ran.err.find("lentile"), std::string::npos);
  }
  // The option with no name after it ends with the same status.
  EXPECT_EQ(RunLumiere("--headless --script /dev/null --ecran").status, 2);
}

TEST(LinkedStart, HelpListsEveryNameAndARecordingSaysHowToReplayItFromItsScreen) {
  const Ran help = RunLumiere("--help");
  ASSERT_EQ(help.status, 0);
  for (const Link& link : kLinks) {
    // The two spaces before and the one after match a name set as a list entry, not as part of a
    // longer name or of a sentence.
    EXPECT_NE(help.out.find("  " + std::string(link.name) + " "), std::string::npos) << link.name;
  }
  const std::string script = TestFile("script.txt"), state_file = TestFile("state.json");
  const std::string recordFile = TestFile("record.txt");
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the program reads it.
  std::ofstream(script) << "wait 500\nkey Left\nwait 500\nstate " << state_file << "\n";
  // A recording left by an earlier run must not pass for this one's.
  std::filesystem::remove(recordFile);
  const Ran ran = RunLumiere("--headless --screen oeil --pictures " + testing::PicturesFolder() + " --script " +
                             script + " --record " + recordFile);
  ASSERT_EQ(ran.status, 0) << ran.err;
  std::stringstream record, state;
  record << std::ifstream(recordFile).rdbuf();
  state << std::ifstream(state_file).rdbuf();
  // The run was started with `--screen`, yet the recording names `--ecran`.
  EXPECT_NE(record.str().find("# replay: lumiere --headless --script FILE --ecran oeil, or lumiere --replay FILE "
                              "--ecran oeil in the window\n"),
            std::string::npos)
      << record.str();
  EXPECT_NE(state.str().find("\"screen\": \"EyeScreen\""), std::string::npos);
  // The linked start leaves the menu choice as typing 4 then 2 would.
  EXPECT_NE(state.str().find("\"chapter4Choice\": 2,"), std::string::npos);
}

}  // namespace
}  // namespace lumiere
