// The start, the main menu and the chapter menus, driven as a learner would.
#include "test_support.h"

namespace lumiere {
namespace {

using testing::RunProgram;

TEST(Navigation, KeyChoosesChapterTwoAndItsMenuStartsTheLens) {
  HeadlessResult r = RunProgram("wait 4000\nkey 2\nwait 1500\nstate a\nkey 4\nwait 1500\nstate b\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::Chapter2Menu);
  EXPECT_EQ(r.captures[0].globals.mainChoice, 2);
  EXPECT_EQ(r.captures[1].screen, ScreenId::ConvergingLensScreen);
  EXPECT_EQ(r.captures[1].globals.chapter2Choice, 4);
  EXPECT_EQ(r.captures[1].globals.chapter4Choice, 0);
}

}  // namespace
}  // namespace lumiere
