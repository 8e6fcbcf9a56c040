/*
 * Runs one menu, keeps the answer in the caller's `choice` and turns it into the next screen.
 */
#include "navigation/chapter_menu.h"

namespace lumiere {

ScreenId RunChapterMenu(Services& sv, Globals& g, std::string_view picture_cp437,
                        std::span<const MenuItem> items, std::span<const ScreenId> screens,
                        int16_t& choice) {
  choice = RunMenuLoop(sv, g, picture_cp437, items, choice);
  // EndProgram throws, so the index below is reached only with a choice from 1 to items.size().
  if (choice < 1 || choice > static_cast<int16_t>(items.size())) sv.EndProgram();
  HighlightItem(sv, items[choice - 1]);
  if (choice > static_cast<int16_t>(screens.size())) return ScreenId::MainMenu;
  return StartFromMenu(sv, screens[choice - 1]);
}

}  // namespace lumiere
