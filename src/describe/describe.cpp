#include "describe/describe.h"

#include <array>

#include "describe/describers.h"
#include "describe/wording.h"

namespace lumiere {
namespace {

using Describer = std::string (*)(const ScreenView&);

#define LUMIERE_SCREEN_DESCRIBER(name, link, label, describer) describer,
#define LUMIERE_ITEM_DESCRIBER(name, menu, item, link, label, describer) describer,
constexpr std::array<Describer, kScreenCount> kDescribers{
    LUMIERE_SCREENS(LUMIERE_SCREEN_DESCRIBER, LUMIERE_ITEM_DESCRIBER)};
#undef LUMIERE_SCREEN_DESCRIBER
#undef LUMIERE_ITEM_DESCRIBER

}  // namespace

std::string Describe(const ScreenView& view) {
  const SpokenEdition spoken(view.sv.text_edition());
  return kDescribers[static_cast<size_t>(view.screen)](view);
}

std::string_view AxisSide(int y) {
  if (y < 200) return Say("au-dessus de l'axe");
  if (y > 200) return Say("au-dessous de l'axe");
  return Say("sur l'axe");
}

std::string SizeAndSense(double ratio) {
  std::string text(ratio < 0 ? SayIn("image", "renversée") : SayIn("image", "droite"));
  const double size = ratio < 0 ? -ratio : ratio;
  if (size > 1.05) {
    text += SayF(", agrandie : %s fois la taille de l'objet", {Readable(size)});
  } else if (size < 0.95) {
    text += SayF(", réduite : %s fois la taille de l'objet", {Readable(size)});
  } else {
    text += Say(", de même taille que l'objet");
  }
  return text;
}

}  // namespace lumiere
