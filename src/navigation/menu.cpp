/*
 * Turns polled keys and clicks into an item number counted from 1, with the previous number as the
 * fallback. RunMenuLoop applies MenuChoice to the input; its callers then highlight the item and
 * enter its screen.
 */
#include "navigation/menu.h"

#include "services/key_read.h"
#include "services/picture.h"

namespace lumiere {

int16_t MenuChoice(std::span<const MenuItem> items, std::string_view key, int16_t buttons,
                   int16_t y, int16_t previous) {
  int16_t choice = previous;
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    // Both bounds are excluded: a band of 70 to 130 takes y from 71 to 129.
    const bool clicked = buttons == 1 && item.bandLow < y && y < item.bandHigh;
    const bool typed = key.size() == 1 && key[0] == item.key;
    if (clicked || typed) choice = static_cast<int16_t>(i + 1);
  }
  return choice;
}

int16_t RunMenuLoop(Services& sv, Globals& g, std::string_view picture_cp437,
                    std::span<const MenuItem> items, int16_t choice) {
  g.pictureFile = std::string(picture_cp437);
  sv.SetScreenMode(12);
  ShowPicture(sv, g);
  PollUntilKeyOrButton(sv, g, g.mouseX, g.mouseY, PollOrder::KeyFirst, [&] {
    if (g.buttons == 2) sv.EndProgram();
    choice = MenuChoice(items, g.key, g.buttons, g.mouseY, choice);
  });
  sv.MouseHide();
  return choice;
}

ScreenId StartFromMenu(Services& sv, ScreenId next) {
  // A count of 0 means `next` is no menu; a menu sets its own mode in RunMenuLoop.
  if (MenuItemCount(next) == 0) {
    sv.SetScreenMode(12);
    sv.ClearScreen();
  }
  return next;
}

void HighlightItem(Services& sv, const MenuItem& item) {
  sv.FillBox(41, item.boxTop, 93, item.boxBottom, 3);
  sv.Pause(1);
}

}  // namespace lumiere
