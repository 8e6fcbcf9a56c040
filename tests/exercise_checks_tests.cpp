// The exercise's checks as the page hears of them: each "+" once, with its
// result, the visit's first success marked as solving it, a new visit
// counted afresh.
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "session/exercise_checks.h"
#include "session/screen_table.h"
#include "session/script.h"
#include "test_support.h"

namespace lumiere {
namespace {

using Check = std::pair<bool, bool>;  // correct, solved

std::vector<Check> ChecksHeard(const std::string& script_text) {
  std::istringstream in(script_text);
  Script script;
  ScriptError error;
  EXPECT_TRUE(ParseScript(in, script, error)) << error.line << ": " << error.reason;
  HeadlessBackend backend(std::move(script.events), script.endUs, true, [](const ScriptOutput&) {});
  Globals g;
  ScreenId current = ScreenId::Start;
  std::vector<Check> heard;
  ExerciseCheckWatch watch(backend, current, g, [&heard](bool correct, bool solved) {
    heard.emplace_back(correct, solved);
  });
  Services sv(watch);
  sv.SetPictureFolders({testing::PicturesFolder()});
  try {
    RunScreens(sv, g, current);
  } catch (const ProgramExit&) {
  }
  return heard;
}

TEST(ExerciseCheckWatch, HearsEachCheckWithItsResultAndTheFirstSuccessOfAVisit) {
  std::ifstream solving(LUMIERE_SOURCE_DIR "/examples/exercise_solved.txt");
  std::stringstream script;
  script << solving.rdbuf();
  // Solved (one wrong check, then a right one); "+" again; back to the main
  // menu and into the exercise again, where a "+" without rays fails.
  script << "key +\nwait 1500\nkey Esc\nwait 1500\nkey 3\nwait 1500\nkey +\nwait 500\n";
  const std::vector<Check> heard = ChecksHeard(script.str());
  EXPECT_EQ(heard, (std::vector<Check>{{false, false}, {true, true}, {true, false}, {false, false}}));
}

TEST(ExerciseCheckWatch, HearsNothingFromOtherScreensNorFromTheExercisesOtherKeys) {
  const char* const kScripts[] = {
      // The zoom's "+" zooms in.
      "wait 4000\nkey 4\nwait 1500\nkey 4\nwait 1500\nkey +\nwait 500\nkey +\nwait 500\n",
      // In the exercise "*", the arrows and "-" check nothing.
      "wait 4000\nkey 3\nwait 1500\nkey *\nwait 20\nkey Right\nwait 20\nkey *\nwait 20\nkey -\nwait 20\n",
  };
  for (const char* script : kScripts) EXPECT_TRUE(ChecksHeard(script).empty()) << script;
}

}  // namespace
}  // namespace lumiere
