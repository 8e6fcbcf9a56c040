// One describer per screen, grouped by chapter; Describe picks one by the
// screen's identifier. Shared phrases live here too.
#pragma once

#include <string>
#include <string_view>

#include "describe/describe.h"

namespace lumiere {

// Each screen's describer, named in its line of LUMIERE_SCREENS and defined
// in the file of its chapter: describe_menus.cpp, describe_light_waves.cpp,
// describe_mirrors_lenses.cpp, describe_exercise.cpp, describe_instruments.cpp.
#define LUMIERE_SCREEN_DESCRIBER(name, link, label, describer) std::string describer(const ScreenView& view);
#define LUMIERE_ITEM_DESCRIBER(name, menu, item, link, label, describer) \
  std::string describer(const ScreenView& view);
LUMIERE_SCREENS(LUMIERE_SCREEN_DESCRIBER, LUMIERE_ITEM_DESCRIBER)
#undef LUMIERE_SCREEN_DESCRIBER
#undef LUMIERE_ITEM_DESCRIBER

// pictures.cpp: one sentence on what a picture shows, in the spoken
// edition (its labels as that edition's picture writes them); empty for a
// file that is not one of the course's pictures.
std::string_view PictureSentence(std::string_view file);

// "au-dessus de l'axe", "au-dessous de l'axe" or "sur l'axe"; the axis is y = 200.
std::string_view AxisSide(int y);

// "renversée, réduite : 0,3 fois la taille de l'objet" for an image whose
// height (from the axis) is `ratio` times the object's.
std::string SizeAndSense(double ratio);
// "agrandie : 6,3 fois la taille de l'image intermédiaire", "de même taille que …"
// for an image `size` times as high as `of` (said in the spoken language).
std::string Size(double size, std::string_view of);

}  // namespace lumiere
