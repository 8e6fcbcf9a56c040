// Screens are states: each screen is a function that runs until it leaves and
// returns the identifier of the next screen; the main loop calls that one. No
// screen calls another, so the stack never grows.
//
// LUMIERE_SCREENS is the one list of the screens. From it come the ScreenId
// enum, each screen function's declaration, the names the state dump shows,
// the table of functions (app/screen_table.cpp) and the screens each menu
// starts. A new screen is its own file defining `ScreenId Name(Services&,
// Globals&)`, one line here and, when a menu starts it, its row in that menu.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumiere {

class Services;
struct Globals;

// SCREEN(Name): a screen no menu starts. ITEM(Name, Menu, n): the screen that
// item n of the menu screen Menu starts. The order is the enum's.
#define LUMIERE_SCREENS(SCREEN, ITEM)                  \
  SCREEN(Start)                                        \
  SCREEN(MainMenu)                                     \
  ITEM(Chapter1Menu, MainMenu, 1)                      \
  ITEM(Chapter2Menu, MainMenu, 2)                      \
  ITEM(Chapter4Menu, MainMenu, 4)                      \
  ITEM(PathOfLightScreen, Chapter1Menu, 1)             \
  ITEM(RainbowScreen, Chapter1Menu, 2)                 \
  ITEM(YoungSlitsScreen, Chapter1Menu, 3)              \
  ITEM(SpectrumScreen, Chapter1Menu, 4)                \
  ITEM(PlaneMirrorScreen, Chapter2Menu, 1)             \
  ITEM(ConvergingLensScreen, Chapter2Menu, 4)          \
  ITEM(DivergingLensScreen, Chapter2Menu, 5)           \
  ITEM(ConvergingMirrorScreen, Chapter2Menu, 2)        \
  ITEM(DivergingMirrorScreen, Chapter2Menu, 3)         \
  ITEM(RayExercise, MainMenu, 3)                       \
  ITEM(ZoomScreen, Chapter4Menu, 4)                    \
  ITEM(RightPrismScreen, Chapter4Menu, 1)              \
  ITEM(EyeScreen, Chapter4Menu, 2)                     \
  ITEM(MicroscopeScreen, Chapter4Menu, 3)              \
  ITEM(GalileanTelescopeScreen, Chapter4Menu, 5)

#define LUMIERE_SCREEN_ENUM(name) name,
#define LUMIERE_ITEM_ENUM(name, menu, item) name,
enum class ScreenId : uint8_t { LUMIERE_SCREENS(LUMIERE_SCREEN_ENUM, LUMIERE_ITEM_ENUM) };
#undef LUMIERE_SCREEN_ENUM
#undef LUMIERE_ITEM_ENUM

#define LUMIERE_SCREEN_DECLARE(name) ScreenId name(Services& sv, Globals& g);
#define LUMIERE_ITEM_DECLARE(name, menu, item) LUMIERE_SCREEN_DECLARE(name)
LUMIERE_SCREENS(LUMIERE_SCREEN_DECLARE, LUMIERE_ITEM_DECLARE)
#undef LUMIERE_SCREEN_DECLARE
#undef LUMIERE_ITEM_DECLARE

using ScreenFunction = ScreenId (*)(Services&, Globals&);

struct ScreenEntry {
  ScreenId id;
  std::string_view name;  // as the state dump shows it
  ScreenId menu;          // the menu that starts it; the screen itself when none does
  int item;               // its item in that menu, from 1; 0 when no menu starts it
};

#define LUMIERE_SCREEN_ENTRY(name) {ScreenId::name, #name, ScreenId::name, 0},
#define LUMIERE_ITEM_ENTRY(name, menu, item) {ScreenId::name, #name, ScreenId::menu, item},
inline constexpr ScreenEntry kScreenEntries[] = {LUMIERE_SCREENS(LUMIERE_SCREEN_ENTRY, LUMIERE_ITEM_ENTRY)};
#undef LUMIERE_SCREEN_ENTRY
#undef LUMIERE_ITEM_ENTRY

inline constexpr int kScreenCount = static_cast<int>(std::size(kScreenEntries));

// The entry name of a screen, as the state dump shows it.
constexpr std::string_view ScreenName(ScreenId id) { return kScreenEntries[static_cast<size_t>(id)].name; }

// How many items of `menu` start a screen (0: `menu` is no menu).
constexpr int MenuItemCount(ScreenId menu) {
  int count = 0;
  for (const ScreenEntry& e : kScreenEntries) count += e.item > 0 && e.menu == menu;
  return count;
}

// The screens the menu starts, by item: element i is started by item i + 1.
template <ScreenId Menu>
constexpr std::array<ScreenId, MenuItemCount(Menu)> MenuScreens() {
  std::array<ScreenId, MenuItemCount(Menu)> screens{};
  for (const ScreenEntry& e : kScreenEntries) {
    if (e.item > 0 && e.menu == Menu) screens[static_cast<size_t>(e.item - 1)] = e.id;
  }
  return screens;
}

// Each menu's items are numbered 1, 2, ... without a gap or a repeat.
constexpr bool MenuItemsNumberedInOrder() {
  for (const ScreenEntry& e : kScreenEntries) {
    if (e.item == 0) continue;
    if (e.item > MenuItemCount(e.menu)) return false;
    for (const ScreenEntry& other : kScreenEntries) {
      if (&other != &e && other.menu == e.menu && other.item == e.item) return false;
    }
  }
  return true;
}
static_assert(MenuItemsNumberedInOrder(), "LUMIERE_SCREENS: a menu's items must be numbered 1..n");

}  // namespace lumiere
