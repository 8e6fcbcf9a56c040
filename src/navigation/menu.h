// What the four menus share: the item table, the choice rule, the polling
// loop and the highlight.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

struct MenuItem {
  char key;             // the digit that chooses it
  int16_t bandLow;      // a left click chooses it when bandLow < y < bandHigh
  int16_t bandHigh;
  int16_t boxTop;       // highlight box (41, boxTop) - (93, boxBottom), colour 3
  int16_t boxBottom;
};

// The choice after one pass: the last item matched by a left click alone in
// its band or by its key, else `previous` (the remembered choice).
int16_t MenuChoice(std::span<const MenuItem> items, std::string_view key, int16_t buttons,
                   int16_t y, int16_t previous);

// Shows the picture, polls until a key or a button, ends the program on the
// right button alone, then hides the pointer. Returns the updated choice.
int16_t RunMenuLoop(Services& sv, Globals& g, std::string_view picture_cp437,
                    std::span<const MenuItem> items, int16_t choice);

// The screen an item leads to, entered: a menu sets up its own picture;
// any other screen starts on a cleared screen in mode 12.
ScreenId StartFromMenu(Services& sv, ScreenId next);

// Fills the item's highlight box in colour 3 and pauses one second.
void HighlightItem(Services& sv, const MenuItem& item);

// Rows and boxes shared by the chapter 2 and chapter 4 menus.
inline constexpr MenuItem kSixItemRows[6] = {
    {'1', 23, 84, 26, 75},     {'2', 100, 160, 103, 151}, {'3', 177, 237, 180, 228},
    {'4', 255, 315, 258, 306}, {'5', 330, 390, 333, 381}, {'6', 406, 466, 409, 457},
};

// Rows and boxes of the main menu and the chapter 1 menu.
inline constexpr MenuItem kFiveItemRows[5] = {
    {'1', 70, 130, 73, 121},   {'2', 145, 205, 148, 196}, {'3', 223, 283, 226, 274},
    {'4', 300, 360, 303, 351}, {'5', 376, 436, 379, 427},
};

// Each menu's rows: one per screen it starts and, last, the row that goes
// back to the main menu (on the main menu: quits). Empty for a screen that
// is no menu.
constexpr std::span<const MenuItem> MenuRows(ScreenId menu) {
  switch (menu) {
    case ScreenId::MainMenu:
    case ScreenId::Chapter1Menu: return kFiveItemRows;
    case ScreenId::Chapter2Menu:
    case ScreenId::Chapter4Menu: return kSixItemRows;
    default: return {};
  }
}

constexpr bool EveryMenuHasOneRowMoreThanItsScreens() {
  for (const ScreenEntry& e : kScreenEntries) {
    const size_t screens = static_cast<size_t>(MenuItemCount(e.id));
    if (MenuRows(e.id).size() != (screens == 0 ? 0 : screens + 1)) return false;
  }
  return true;
}
static_assert(EveryMenuHasOneRowMoreThanItsScreens(),
              "a menu needs one row per screen it starts and one more to go back (MenuRows)");

}  // namespace lumiere
