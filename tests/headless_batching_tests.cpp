// Script lines at the same moment: an output line after input lines is
// carried out at the very poll that takes those inputs in, so it sees them
// taken (pointer, buttons) but not yet acted on by the screen, and the inputs
// after it arrive in the same poll.
#include "test_support.h"

namespace lumiere {
namespace {

using testing::RunProgram;

// The converging lens at rest, then an arrow and a shot at the same moment:
// the shot is the lens before the object moves; the move shows at once after.
TEST(SameMomentLines, AShotAfterAnArrowShowsTheScreenBeforeItMoves) {
  const std::string lens = "wait 4500\nkey 2\nwait 1500\nkey 4\nwait 1500\n";
  const HeadlessResult r = RunProgram(lens + "shot rest.png\nkey Left\nshot same.png\nwait 1\nshot after.png\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 3u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::ConvergingLensScreen);
  EXPECT_EQ(r.captures[1].timeMs, r.captures[0].timeMs);
  EXPECT_EQ(r.captures[1].frame.pixels, r.captures[0].frame.pixels)
      << "the shot waited for the screen to act on the arrow";
  EXPECT_NE(r.captures[2].frame.pixels, r.captures[0].frame.pixels) << "the arrow was lost";
  EXPECT_EQ(r.captures[2].frame.pixels, RunProgram(lens + "key Left\nwait 1\nshot moved.png\n").captures.at(0).frame.pixels);
}

// Several inputs, then a state line, then more inputs, all at once: the state
// sees the earlier ones taken in (the pointer) and the screen not yet acting;
// the later ones come in the same poll, in order.
TEST(SameMomentLines, AStateAmongInputsSeesTheEarlierOnesTakenIn) {
  const HeadlessResult r =
      RunProgram("wait 4500\nkey 2\nmove 300 285\nstate a.json\nkey 4\nwait 3000\nstate b.json\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::MainMenu);
  EXPECT_NE(r.captures[0].state.find("\"pointerX\": 300"), std::string::npos) << r.captures[0].state;
  EXPECT_NE(r.captures[0].state.find("\"pointerY\": 285"), std::string::npos) << r.captures[0].state;
  EXPECT_EQ(r.captures[1].screen, ScreenId::ConvergingLensScreen) << "the digits were not taken in order";
}

}  // namespace
}  // namespace lumiere
