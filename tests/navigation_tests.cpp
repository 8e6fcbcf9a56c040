// The start, the main menu and the chapter menus, driven as a learner would.
#include "navigation/menu.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::Entry;
using testing::RunProgram;

// The title lasts three seconds: the main menu polls from 3000 ms on.
constexpr const char* kAtMainMenu = "wait 4000\n";

std::vector<ScreenId> Screens(const std::vector<Entry>& entries) {
  std::vector<ScreenId> ids;
  for (const Entry& e : entries) ids.push_back(e.screen);
  return ids;
}

TEST(MenuChoice, BandsAreExclusiveKeysMatchAndTheLastMatchWins) {
  struct Case {
    std::string key;
    int16_t buttons, y, previous, expected;
  };
  const Case cases[] = {
      {"", 1, 100, 0, 1},   {"", 1, 130, 0, 0},   {"", 1, 145, 4, 4},    {"", 1, 146, 4, 2},
      {"", 1, 435, 0, 5},   {"", 3, 100, 2, 2},   {"", 4, 100, 2, 2},    {"3", 0, 0, 1, 3},
      {"3", 1, 100, 0, 3},  {"9", 0, 0, 2, 2},    {std::string("\0K", 2), 0, 0, 4, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MenuChoice(kFiveItemRows, c.key, c.buttons, c.y, c.previous), c.expected)
        << "key '" << c.key << "' buttons " << c.buttons << " y " << c.y;
  }
  EXPECT_EQ(MenuChoice(kSixItemRows, "", 1, 84, 0), 0);
  EXPECT_EQ(MenuChoice(kSixItemRows, "", 1, 100, 0), 0);
  EXPECT_EQ(MenuChoice(kSixItemRows, "", 1, 465, 0), 6);
}

TEST(Navigation, TitleShowsThreeSecondsThenTheMainMenuWithThePointerAt250_180) {
  std::vector<Entry> entries;
  HeadlessResult r = RunProgram("wait 2900\nstate a\nwait 200\nstate b\n", true, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.captures[0].screen, ScreenId::Start);
  EXPECT_NE(r.captures[0].state.find("\"mode\": 13"), std::string::npos);
  EXPECT_NE(r.captures[0].state.find("\"pointerCounter\": -1"), std::string::npos);
  EXPECT_EQ(r.captures[1].screen, ScreenId::MainMenu);
  EXPECT_NE(r.captures[1].state.find("\"mode\": 12"), std::string::npos);
  EXPECT_NE(r.captures[1].state.find("\"pointerCounter\": 0"), std::string::npos);
  EXPECT_NE(r.captures[1].state.find("\"pointerX\": 250"), std::string::npos);
  EXPECT_NE(r.captures[1].state.find("\"pointerY\": 180"), std::string::npos);
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[1].timeMs, 3000);
}

TEST(Navigation, KeyTypedDuringTheTitleChoosesAtOnce) {
  std::vector<Entry> entries;
  HeadlessResult r = RunProgram("wait 1000\nkey 4\nwait 1500\n", true, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries[1].screen, ScreenId::MainMenu);
  EXPECT_EQ(entries[1].timeMs, 1000);
  EXPECT_EQ(entries[2].screen, ScreenId::Chapter4Menu);
  EXPECT_EQ(entries[2].timeMs, 2000);  // after the one-second highlight
  EXPECT_EQ(r.finalGlobals.mainChoice, 4);
}

TEST(Navigation, UnmatchedInputOpensChapterOneFirstThenRepeatsTheLastChoice) {
  std::vector<Entry> entries;
  // Clicks on the bounds (y = 130, 145) choose nothing: before any choice they
  // open the chapter 1 menu without a highlight. Once item 2 has been chosen, an
  // unmatched key repeats it, highlight included.
  HeadlessResult r = RunProgram(std::string(kAtMainMenu) +
                                    "click 300 130\nwait 1000\n"   // -> Chapter1Menu at 4000
                                    "key 5\nwait 1500\n"           // -> MainMenu at 6000
                                    "click 300 145\nwait 1500\n"   // bound: still no choice -> Chapter1Menu
                                    "key 5\nwait 1500\n"           // -> MainMenu
                                    "key 2\nwait 1500\n"           // -> Chapter2Menu
                                    "key 6\nwait 1500\n"           // -> MainMenu
                                    "key z\nwait 1500\n",          // repeats 2 -> Chapter2Menu
                                true, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<ScreenId> expected = {ScreenId::Start,        ScreenId::MainMenu,     ScreenId::Chapter1Menu,
                                          ScreenId::MainMenu,     ScreenId::Chapter1Menu, ScreenId::MainMenu,
                                          ScreenId::Chapter2Menu, ScreenId::MainMenu,     ScreenId::Chapter2Menu};
  EXPECT_EQ(Screens(entries), expected);
  EXPECT_EQ(entries[2].timeMs, 4000);  // no highlight pause on a choice-less exit
  // "z" comes 500 ms after the menu appeared; the repeated choice is highlighted for a second.
  EXPECT_EQ(entries[8].timeMs - entries[7].timeMs, 1500);
  EXPECT_EQ(r.finalGlobals.mainChoice, 2);
}

TEST(Navigation, ClickWithoutMovingChoosesTheItemUnderThePointer) {
  std::vector<Entry> entries;
  // The pointer stands at (250, 180) after every menu picture: item 2 of the
  // main menu, item 3 of the chapter 2 menu.
  HeadlessResult r = RunProgram(std::string(kAtMainMenu) +
                                    "press left\nwait 100\nrelease left\nwait 1500\n"
                                    "press left\nwait 100\nrelease left\nwait 1500\n",
                                true, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_GE(entries.size(), 4u);
  EXPECT_EQ(entries[2].screen, ScreenId::Chapter2Menu);
  EXPECT_EQ(entries[3].screen, ScreenId::DivergingMirrorScreen);
  EXPECT_EQ(r.finalGlobals.chapter2Choice, 3);
  EXPECT_EQ(r.finalGlobals.chapter4Choice, 0);
  EXPECT_EQ(r.finalGlobals.chapter1Choice, 0);
}

TEST(Navigation, AnInstantClickIsTakenByTheMenu) {
  // Press and release in one batch (a touchpad tap): the menu's next read
  // sees the button down. Left chooses item 2 under the pointer, right ends.
  std::vector<Entry> entries;
  HeadlessResult left = RunProgram(std::string(kAtMainMenu) + "press left\nrelease left\nwait 1500\n", true, &entries);
  ASSERT_EQ(left.status, 0) << left.error;
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries[2].screen, ScreenId::Chapter2Menu);
  EXPECT_EQ(entries[2].buttons, 1);
  HeadlessResult right = RunProgram(std::string(kAtMainMenu) + "press right\nrelease right\nwait 1500\n");
  ASSERT_EQ(right.status, 0) << right.error;
  EXPECT_TRUE(right.ended);
}

TEST(Navigation, ScreensAreEnteredOnAClearedScreenWithThePointerHidden) {
  std::vector<Entry> entries;
  HeadlessResult r = RunProgram(std::string(kAtMainMenu) +
                                    "key 4\nwait 1500\n"                  // chapter 4 menu
                                    "click 10 200\nwait 1500\n"           // item 3 by mouse: microscope
                                    "key Enter\nwait 1500\n"              // back to the chapter 4 menu
                                    "key 6\nwait 1500\nkey 3\nwait 1500\n",  // main menu, item 3: exercise
                                true, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  std::vector<Entry> demos;
  for (const Entry& e : entries)
    if (e.screen == ScreenId::MicroscopeScreen || e.screen == ScreenId::RayExercise) demos.push_back(e);
  ASSERT_EQ(demos.size(), 2u);
  EXPECT_EQ(demos[0].screen, ScreenId::MicroscopeScreen);
  EXPECT_EQ(demos[0].pointerCounter, -1);
  EXPECT_EQ(demos[0].mode, 12);
  EXPECT_EQ(demos[0].key, "");  // a mouse choice
  EXPECT_EQ(demos[0].buttons, 1);
  EXPECT_EQ(demos[1].screen, ScreenId::RayExercise);
  EXPECT_EQ(demos[1].pointerCounter, -1);
  EXPECT_EQ(demos[1].key, "3");  // a keyboard choice
  EXPECT_EQ(demos[1].buttons, 0);
}

TEST(Navigation, RightClickEndsTheProgramEvenWithAKeyWaiting) {
  HeadlessResult r = RunProgram(std::string(kAtMainMenu) + "key 2\npress right\nwait 2000\nstate s\n");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.finalGlobals.mainChoice, 0);
  EXPECT_EQ(r.captures[0].timeMs, 4000);
  EXPECT_TRUE(r.captures[0].ended);
}

TEST(Navigation, ChapterMenuWithoutAChoiceEndsTheProgram) {
  for (const char* key : {"7", "Esc", "Left"}) {
    HeadlessResult r = RunProgram(std::string(kAtMainMenu) + "key 2\nwait 1500\nkey " + key + "\nwait 2000\n");
    EXPECT_TRUE(r.ended) << key;
    EXPECT_EQ(r.lastScreen, ScreenId::Chapter2Menu) << key;
  }
}

TEST(Navigation, ChapterMenuRepeatsItsPreviousChoiceOnAnUnmatchedKey) {
  std::vector<Entry> entries;
  HeadlessResult r = RunProgram(std::string(kAtMainMenu) +
                                    "key 2\nwait 1500\nkey 4\nwait 1500\n"  // converging lens
                                    "key q\nwait 100\n"                     // leaves to the chapter 2 menu
                                    "key 9\nwait 1500\n",                   // repeats item 4
                                true, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  int lens_visits = 0;
  for (const Entry& e : entries) lens_visits += e.screen == ScreenId::ConvergingLensScreen;
  EXPECT_EQ(lens_visits, 2);
  EXPECT_FALSE(r.ended);
}

TEST(Navigation, EachMenuItemStartsItsScreen) {
  struct Case {
    const char* keys;  // main menu item, then the chapter menu's item
    ScreenId screen;
  };
  const Case cases[] = {
      {"1 1", ScreenId::PathOfLightScreen},      {"1 2", ScreenId::RainbowScreen},
      {"1 3", ScreenId::YoungSlitsScreen},       {"1 4", ScreenId::SpectrumScreen},
      {"2 1", ScreenId::PlaneMirrorScreen},      {"2 2", ScreenId::ConvergingMirrorScreen},
      {"2 3", ScreenId::DivergingMirrorScreen},  {"2 4", ScreenId::ConvergingLensScreen},
      {"2 5", ScreenId::DivergingLensScreen},    {"3", ScreenId::RayExercise},
      {"4 1", ScreenId::RightPrismScreen},       {"4 2", ScreenId::EyeScreen},
      {"4 3", ScreenId::MicroscopeScreen},       {"4 4", ScreenId::ZoomScreen},
      {"4 5", ScreenId::GalileanTelescopeScreen},
  };
  for (const Case& c : cases) {
    const std::string keys = c.keys;
    std::string script = std::string(kAtMainMenu) + "key " + keys.substr(0, 1) + "\nwait 1500\n";
    if (keys.size() > 1) script += "key " + keys.substr(2) + "\nwait 1500\n";
    std::vector<Entry> entries;
    HeadlessResult r = RunProgram(script, true, &entries);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(entries.back().screen, c.screen) << c.keys;
  }
}

TEST(Navigation, KeyDuringTheHighlightEndsItAndIsReadByTheNextScreen) {
  std::vector<Entry> entries;
  HeadlessResult r = RunProgram(std::string(kAtMainMenu) + "key 2\nwait 500\nkey x\nwait 2000\n", true, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries[2].screen, ScreenId::Chapter2Menu);
  EXPECT_EQ(entries[2].timeMs, 4500);
  EXPECT_TRUE(r.ended);  // "x" matched nothing in a menu never chosen in
}

TEST(Navigation, QuitItemAndChapterMenusLastItem) {
  std::vector<Entry> entries;
  HeadlessResult r = RunProgram(std::string(kAtMainMenu) + "key 1\nwait 1500\nkey 5\nwait 1500\nkey 5\nwait 3000\n",
                                true, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<ScreenId> expected = {ScreenId::Start, ScreenId::MainMenu, ScreenId::Chapter1Menu,
                                          ScreenId::MainMenu};
  EXPECT_EQ(Screens(entries), expected);
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.finalGlobals.chapter1Choice, 5);
  EXPECT_EQ(r.finalGlobals.mainChoice, 5);
  // The quit item is highlighted for a second before the end.
  EXPECT_EQ(testing::PixelOf(r.finalFrame, 60, 400), 3);
}

TEST(Navigation, AClickStillHeldFromTheLastScreenIsNotTakenByTheMenu) {
  // A right click leaves the telescope; held while the pointer moves, it must
  // not end the program in the chapter 4 menu, nor a left one choose an item.
  for (const char* button : {"right", "left"}) {
    std::string script = std::string(kAtMainMenu) + "key 4\nwait 1500\nkey 5\nwait 1500\npress " + button + "\n";
    for (int i = 0; i < 10; ++i) script += "wait 10\nmove 300 " + std::to_string(300 + i) + "\n";
    script += std::string("release ") + button + "\nwait 500\nstate s\n";
    HeadlessResult r = RunProgram(script);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_FALSE(r.ended) << button;
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].screen, ScreenId::Chapter4Menu) << button;
    EXPECT_EQ(r.captures[0].globals.chapter4Choice, 5) << button;
  }
}

TEST(Navigation, WithoutAMouseTheProgramEndsAtOnceInTextMode) {
  std::vector<Entry> entries;
  HeadlessResult r = RunProgram("wait 5000\nkey 1\nstate s\n", false, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(entries.size(), 1u);
  ASSERT_EQ(r.captures.size(), 1u);
  EXPECT_NE(r.captures[0].state.find("\"mode\": 0"), std::string::npos);
  EXPECT_EQ(r.captures[0].timeMs, 0);
}

}  // namespace
}  // namespace lumiere
