// The rainbow screen: its three lines under the picture, the hidden pointer,
// and every way back to the chapter-1 menu.
#include "test_support.h"

namespace lumiere {
namespace {

using testing::RunProgram;
using testing::RunScreen;
using testing::TextRow;

// The whole row is compared, blanks included, so stray text beside a line or a shift by one column
// fails the test.
TEST(Rainbow, ThreeLinesUnderThePictureWithThePointerHidden) {
  HeadlessResult r = RunScreen(ScreenId::RainbowScreen, "wait 5000\nstate a\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 1u);
  const Capture& c = r.captures[0];
  EXPECT_EQ(c.screen, ScreenId::RainbowScreen) << "no input: the screen stays";
  EXPECT_EQ(TextRow(c.text, 24), "Les gouttelettes d'eau d'une averse constituent un prisme pour le soleil        ");
  EXPECT_EQ(TextRow(c.text, 25), "    Les nuages à l'horizon sont un écran où s'affiche l'arc-en-ciel             ");
  EXPECT_EQ(TextRow(c.text, 27), "         Cliquez ou tapez une touche  pour retourner au menu1                   ");
  // The comma closes the number in the searched text, so a counter of -10 or -12 cannot pass for
  // -1.
  EXPECT_NE(c.state.find("\"pointerCounter\": -1,"), std::string::npos);
  EXPECT_EQ(c.globals.pictureFile, "arenciel.gif");
}

TEST(Rainbow, AnyKeyOrButtonGoesBack) {
  // Every input gets its own run, so no case depends on where an earlier one left the program. The
  // last one presses both buttons without a release.
  for (const char* input : {"key a", "key Left", "key Esc", "click 100 100", "click 100 100 right",
                            "press left\npress right"}) {
    // The conversion to std::string is required: two plain character pointers cannot be joined
    // with +.
    HeadlessResult r = RunScreen(ScreenId::RainbowScreen, "wait 1000\n" + std::string(input) + "\nwait 50\nstate a\n");
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].screen, ScreenId::Chapter1Menu) << input;
  }
}

TEST(Rainbow, FromTheChapterMenuAndBack) {
  // Unlike RunScreen, this run reaches the rainbow through the menus, with keys 1 and 2. Capture a
  // precedes Space and b follows it, hence the order of the two checks.
  HeadlessResult r = RunProgram("wait 4000\nkey 1\nwait 1500\nkey 2\nwait 1100\nstate a\nkey Space\nwait 100\nstate b\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::RainbowScreen);
  EXPECT_EQ(r.captures[1].screen, ScreenId::Chapter1Menu);
}

}  // namespace
}  // namespace lumiere
