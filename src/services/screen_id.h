// Screens are states: each screen is a function that runs until it leaves and
// returns the identifier of the next screen; the main loop calls that one. No
// screen calls another, so the stack never grows.
//
// LUMIERE_SCREENS is the one list of the screens. From it come the ScreenId
// enum, each screen function's declaration, the names the state dump shows,
// the link names, the French labels, the table of functions
// (session/screen_table.cpp), the table of describers (describe/describe.cpp)
// and the screens each menu starts. docs/architecture.md says what else a
// new screen takes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/cp437_text.h"

namespace lumiere {

class Services;
struct Globals;

// Each line is one screen: SCREEN(Name, link, label, describer) for a screen
// no menu starts, ITEM(Name, Menu, n, link, label, describer) for the screen
// that item n of the menu screen Menu starts. `link` is the screen's short name
// in a link (`--ecran`, the page's `#name`): lower case, no accent, no blank.
// `label` is what the screen is called in French (the page's canvas label),
// marked N_ for the catalogues.
// `describer` is the function of describe/ that tells what it shows; only
// describe/ expands that column. The order is the enum's.
#define LUMIERE_SCREENS(SCREEN, ITEM)                                                                    \
  SCREEN(Start, "titre", N_("Lumière, page de titre"), DescribeTitle)                                    \
  SCREEN(MainMenu, "menu", N_("Menu principal"), DescribeMainMenu)                                       \
  ITEM(Chapter1Menu, MainMenu, 1, "chapitre-1", N_("Menu : la lumière et les ondes"), DescribeChapter1Menu) \
  ITEM(Chapter2Menu, MainMenu, 2, "chapitre-2", N_("Menu : miroirs et lentilles"), DescribeChapter2Menu) \
  ITEM(Chapter4Menu, MainMenu, 4, "chapitre-4", N_("Menu : instruments d'optique"), DescribeChapter4Menu) \
  ITEM(PathOfLightScreen, Chapter1Menu, 1, "trajet-lumiere", N_("Le trajet d'un rayon lumineux"),        \
       DescribePathOfLight)                                                                              \
  ITEM(RainbowScreen, Chapter1Menu, 2, "arc-en-ciel", N_("L'arc-en-ciel"), DescribeRainbow)              \
  ITEM(YoungSlitsScreen, Chapter1Menu, 3, "fentes-young", N_("Les fentes de Young"), DescribeYoungSlits) \
  ITEM(SpectrumScreen, Chapter1Menu, 4, "spectre", N_("Le spectre électromagnétique"), DescribeSpectrum) \
  ITEM(PlaneMirrorScreen, Chapter2Menu, 1, "miroir-plan", N_("Miroir plan"), DescribePlaneMirror)        \
  ITEM(ConvergingLensScreen, Chapter2Menu, 4, "lentille-convergente", N_("Lentille convergente"),        \
       DescribeConvergingLens)                                                                           \
  ITEM(DivergingLensScreen, Chapter2Menu, 5, "lentille-divergente", N_("Lentille divergente"),           \
       DescribeDivergingLens)                                                                            \
  ITEM(ConvergingMirrorScreen, Chapter2Menu, 2, "miroir-convergent", N_("Miroir convergent"),            \
       DescribeConvergingMirror)                                                                         \
  ITEM(DivergingMirrorScreen, Chapter2Menu, 3, "miroir-divergent", N_("Miroir divergent"),               \
       DescribeDivergingMirror)                                                                          \
  ITEM(RayExercise, MainMenu, 3, "exercice", N_("Construction d'une image"), DescribeRayExercise)        \
  ITEM(ZoomScreen, Chapter4Menu, 4, "zoom", N_("Zoom à mise au point automatique"), DescribeZoom)        \
  ITEM(RightPrismScreen, Chapter4Menu, 1, "prisme", N_("Prisme à angle droit"), DescribeRightPrism)      \
  ITEM(EyeScreen, Chapter4Menu, 2, "oeil", N_("L'œil"), DescribeEye)                                     \
  ITEM(MicroscopeScreen, Chapter4Menu, 3, "microscope", N_("Microscope"), DescribeMicroscope)            \
  ITEM(GalileanTelescopeScreen, Chapter4Menu, 5, "lunette", N_("Lunette de Galilée"), DescribeGalileanTelescope)

#define LUMIERE_SCREEN_ENUM(name, link, label, describer) name,
#define LUMIERE_ITEM_ENUM(name, menu, item, link, label, describer) name,
enum class ScreenId : uint8_t { LUMIERE_SCREENS(LUMIERE_SCREEN_ENUM, LUMIERE_ITEM_ENUM) };
#undef LUMIERE_SCREEN_ENUM
#undef LUMIERE_ITEM_ENUM

#define LUMIERE_SCREEN_DECLARE(name, link, label, describer) ScreenId name(Services& sv, Globals& g);
#define LUMIERE_ITEM_DECLARE(name, menu, item, link, label, describer) ScreenId name(Services& sv, Globals& g);
LUMIERE_SCREENS(LUMIERE_SCREEN_DECLARE, LUMIERE_ITEM_DECLARE)
#undef LUMIERE_SCREEN_DECLARE
#undef LUMIERE_ITEM_DECLARE

using ScreenFunction = ScreenId (*)(Services&, Globals&);

struct ScreenEntry {
  ScreenId id;
  std::string_view name;  // as the state dump shows it
  ScreenId menu;          // the menu that starts it; the screen itself when none does
  int item;               // its item in that menu, from 1; 0 when no menu starts it
  std::string_view link;  // its name in a link
  std::string_view label; // its French name
};

#define LUMIERE_SCREEN_ENTRY(name, link, label, describer) {ScreenId::name, #name, ScreenId::name, 0, link, label},
#define LUMIERE_ITEM_ENTRY(name, menu, item, link, label, describer) \
  {ScreenId::name, #name, ScreenId::menu, item, link, label},
inline constexpr ScreenEntry kScreenEntries[] = {LUMIERE_SCREENS(LUMIERE_SCREEN_ENTRY, LUMIERE_ITEM_ENTRY)};
#undef LUMIERE_SCREEN_ENTRY
#undef LUMIERE_ITEM_ENTRY

inline constexpr int kScreenCount = static_cast<int>(std::size(kScreenEntries));

// The entry name of a screen, as the state dump shows it.
constexpr std::string_view ScreenName(ScreenId id) { return kScreenEntries[static_cast<size_t>(id)].name; }

// The screen's name in a link: `--ecran lentille-convergente`, `#lentille-convergente`.
constexpr std::string_view LinkName(ScreenId id) { return kScreenEntries[static_cast<size_t>(id)].link; }

// The screen a link name stands for; none for a name no screen has.
constexpr std::optional<ScreenId> ScreenOfLinkName(std::string_view link) {
  for (const ScreenEntry& e : kScreenEntries) {
    if (e.link == link) return e.id;
  }
  return std::nullopt;
}

// The link names in the list's order, separated by ", " (for messages).
inline std::string LinkNamesList() {
  std::string names;
  for (const ScreenEntry& e : kScreenEntries) names += (names.empty() ? "" : ", ") + std::string(e.link);
  return names;
}

// What the screen is called in French, for a learner who does not see the
// picture (the web page's canvas label).
constexpr std::string_view FrenchScreenName(ScreenId id) { return kScreenEntries[static_cast<size_t>(id)].label; }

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

// Link names are made of a-z, 0-9 and inner hyphens, and no two screens share one.
constexpr bool LinkNamesWellFormed() {
  for (const ScreenEntry& e : kScreenEntries) {
    if (e.link.empty() || e.link.front() == '-' || e.link.back() == '-') return false;
    for (char c : e.link) {
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    if (*ScreenOfLinkName(e.link) != e.id) return false;
  }
  return true;
}
static_assert(LinkNamesWellFormed(), "LUMIERE_SCREENS: link names must be distinct, in a-z, 0-9 and '-'");

}  // namespace lumiere
