// The title and the four menus: the picture, every item with its digit, and
// the item chosen (highlighted) or remembered from an earlier visit.
#include <array>
#include <span>

#include "describe/describers.h"
#include "describe/wording.h"
#include "navigation/menu.h"

namespace lumiere {
namespace {

// Builds the spoken text of the title screen and of the four menus. Each menu function hands its
// title, its item words and its own remembered choice to DescribeMenu, which checks the item count
// at compile time and adds the menu's rows. DescribeMenuText then reads the screen's pixels to
// decide between saying just the choice made and reading out the whole menu.
struct MenuText {
  std::string_view title;
  std::span<const std::string_view> items;  // item i + 1
  std::span<const MenuItem> rows;           // where each item's highlight box is
};

// The menu loop has ended and the item's box is filled in colour 3.
bool Highlighted(const Services& sv, const MenuItem& row) {
  // One point on the box's top row and one on its bottom row must both match, so colour 3 at a
  // single point is not enough.
  return sv.GetPixel(41, row.boxTop) == 3 && sv.GetPixel(93, row.boxBottom) == 3;
}

std::string DescribeMenuText(const ScreenView& view, const MenuText& menu, int16_t choice) {
  Sentences s;
  s.Add(Say(menu.title));
  // Choices count from 1: with five items 1 to 5 pass, while 0 or 6 counts as no choice and is
  // never used as an index.
  const bool chosen = choice >= 1 && choice <= static_cast<int>(menu.items.size());
  const std::string item =
      chosen ? std::to_string(choice) + ", " + std::string(Say(menu.items[static_cast<size_t>(choice - 1)])) : "";
  // `chosen` is tested first because it keeps the index into `rows` in range. Choice 2 reads
  // rows[1], and a highlighted box ends the description here, without picture or list.
  if (chosen && Highlighted(view.sv, menu.rows[static_cast<size_t>(choice - 1)])) {
    s.Add(SayF("Choix : %s", {item}));
    return s.str();
  }
  s.Add(PictureSentence(view.g.pictureFile));
  for (size_t i = 0; i < menu.items.size(); ++i) {
    s.Add(SayF("%s : %s", {std::to_string(i + 1), Say(menu.items[i])}));
  }
  s.Add(SayF("Tapez un chiffre de 1 à %s ou cliquez sur une ligne ; un clic droit quitte le programme",
             {std::to_string(menu.items.size())}));
  if (chosen) s.Add(SayF("Dernier choix : %s", {item}));
  return s.str();
}

// The menu's words, one per row of the menu (the build fails on a row without words).
template <ScreenId Menu, size_t N>
std::string DescribeMenu(const ScreenView& view, std::string_view title, const std::array<std::string_view, N>& items,
                         int16_t choice) {
  // DescribeMenuText checks the choice against the items only, then indexes the rows with it;
  // equal counts keep that access in bounds.
  static_assert(N == MenuRows(Menu).size(), "a menu's description needs one item's words per row");
  return DescribeMenuText(view, {title, items, MenuRows(Menu)}, choice);
}

}  // namespace

std::string DescribeTitle(const ScreenView& view) {
  Sentences s;
  s.Add(Say("Écran de titre"));
  s.Add(PictureSentence(view.g.pictureFile));
  // The delay is part of the sentence, not read from `view`, so a change of timing must be made
  // here too.
  s.Add(Say("Le menu principal s'ouvre dans trois secondes"));
  return s.str();
}

std::string DescribeMainMenu(const ScreenView& view) {
  // Order matters: the entry at index i is announced with digit i + 1 and paired with row i.
  static constexpr std::array<std::string_view, 5> kItems{
      N_("La lumière et les ondes"), N_("Miroirs et lentilles"), N_("Construction d'une image"), N_("Instruments d'optique"),
      N_("Quitter")};
  return DescribeMenu<ScreenId::MainMenu>(view, N_("Menu principal"), kItems, view.g.mainChoice);
}

std::string DescribeChapter1Menu(const ScreenView& view) {
  static constexpr std::array<std::string_view, 5> kItems{
      N_("Le trajet de la lumière"), N_("L'arc-en-ciel"), N_("Les fentes de Young"), N_("Le spectre électromagnétique"),
      N_("Retour au menu principal")};
  return DescribeMenu<ScreenId::Chapter1Menu>(view, N_("Chapitre 1 : la lumière et les ondes"), kItems,
                                              view.g.chapter1Choice);
}

std::string DescribeChapter2Menu(const ScreenView& view) {
  // With six items the closing hint says 1 to 6, taken from the array's size.
  static constexpr std::array<std::string_view, 6> kItems{
      N_("Miroir plan"), N_("Miroir convergent"), N_("Miroir divergent"), N_("Lentille convergente"), N_("Lentille divergente"),
      N_("Retour au menu principal")};
  return DescribeMenu<ScreenId::Chapter2Menu>(view, N_("Chapitre 2 : miroirs et lentilles"), kItems,
                                              view.g.chapter2Choice);
}

std::string DescribeChapter4Menu(const ScreenView& view) {
  static constexpr std::array<std::string_view, 6> kItems{
      N_("Le prisme à angle droit"), N_("L'œil"), N_("Le microscope"), N_("Zoom et mise au point"), N_("La lunette de Galilée"),
      N_("Retour au menu principal")};
  return DescribeMenu<ScreenId::Chapter4Menu>(view, N_("Chapitre 4 : instruments d'optique"), kItems,
                                              view.g.chapter4Choice);
}

}  // namespace lumiere
