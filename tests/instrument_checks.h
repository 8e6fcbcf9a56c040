// The Galilean telescope and the microscope are entered, left and refocused
// alike: one table fixture for both. Each test file gives its instrument
// (`Instrument`) and its tables of cases; the checks are here.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace lumiere::testing {

struct Instrument {
  ScreenId screen;
  char menuKey;                   // its item in the chapter 4 menu
  int16_t Globals::*position;     // what the arrows move
  int16_t entryPosition;          // set again at each entry
  int labelRow, labelColumn;      // "IMAGE NETTE" or "IMAGE FLOUE"
};

// An input on the instrument's screen and the screen it leads to.
struct ExitCase {
  const char* input;
  ScreenId next;
};

// Each input ends the screen for the chapter 4 menu or leaves it as it was:
// the position is never moved and the program never ends.
inline void CheckExits(const Instrument& m, const std::vector<ExitCase>& cases) {
  for (const ExitCase& k : cases) {
    HeadlessResult r = RunScreen(m.screen, std::string(k.input) + "\nwait 300\nstate s\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.captures[0].screen, k.next) << k.input;
    EXPECT_EQ(r.captures[0].globals.*m.position, m.entryPosition) << k.input;
    EXPECT_FALSE(r.captures[0].ended) << k.input;
  }
}

// From the chapter 4 menu: `moves` on the screen, then `leave`, then the
// screen again from the menu, which starts at its entry position.
struct MenuRoundTrip {
  std::string moves;
  const char* leave;
  const char* labelAfterMoves;  // as many letters as given: rays may cross the end of the label
  const char* labelAtEntry;
};

inline void CheckFromTheMenuAndBack(const Instrument& m, const MenuRoundTrip& trip) {
  const std::string item = std::string("key ") + m.menuKey + "\nwait 1500\n";
  std::vector<Entry> entries;
  HeadlessResult r = RunProgram("wait 4000\nkey 4\nwait 1500\n" + item + trip.moves + "state a\n" + trip.leave +
                                    "\nwait 1500\n" + item + "state b\n",
                                true, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  std::vector<ScreenId> screens;
  for (const auto& e : entries) screens.push_back(e.screen);
  const std::vector<ScreenId> expected = {ScreenId::Start,        ScreenId::MainMenu, ScreenId::Chapter4Menu,
                                          m.screen,               ScreenId::Chapter4Menu, m.screen};
  EXPECT_EQ(screens, expected);
  ASSERT_EQ(r.captures.size(), 2u);
  const std::string after = trip.labelAfterMoves, entry = trip.labelAtEntry;
  EXPECT_EQ(TextAt(r.captures[0].text, m.labelRow, m.labelColumn, static_cast<int>(after.size())), after);
  EXPECT_EQ(r.captures[1].globals.*m.position, m.entryPosition);
  EXPECT_EQ(TextAt(r.captures[1].text, m.labelRow, m.labelColumn, static_cast<int>(entry.size())), entry);
}

}  // namespace lumiere::testing
