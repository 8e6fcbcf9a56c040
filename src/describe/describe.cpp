/*
 * Routes a screen view to its describer through a table indexed by screen identifier, and supplies
 * phrases on position and size that the describers share. The wording goes through Say and its
 * variants, under the edition Describe sets up first.
 */
#include "describe/describe.h"

#include <array>
#include <cmath>

#include "describe/describers.h"
#include "describe/wording.h"
#include "services/scene.h"

namespace lumiere {

using scene::kAxisY;

namespace {

using Describer = std::string (*)(const ScreenView&);

#define LUMIERE_SCREEN_DESCRIBER(name, link, label, describer) describer,
#define LUMIERE_ITEM_DESCRIBER(name, menu, item, link, label, describer) describer,
// LUMIERE_SCREENS expands to one describer per screen; its order must follow ScreenId, since
// Describe indexes without a check.
constexpr std::array<Describer, kScreenCount> kDescribers{
    LUMIERE_SCREENS(LUMIERE_SCREEN_DESCRIBER, LUMIERE_ITEM_DESCRIBER)};
#undef LUMIERE_SCREEN_DESCRIBER
#undef LUMIERE_ITEM_DESCRIBER

}  // namespace

std::string Describe(const ScreenView& view) {
  // Must be a named local: it has to outlive the describer call below.
  const SpokenEdition spoken(view.sv.textEdition());
  return kDescribers[static_cast<size_t>(view.screen)](view);
}

// Screen y grows downwards, so a smaller y is above the axis.
std::string_view AxisSide(int y) {
  if (y < kAxisY) return Say("au-dessus de l'axe");
  if (y > kAxisY) return Say("au-dessous de l'axe");
  return Say("sur l'axe");
}

// Ratios from 0.95 to 1.05 inclusive count as the same size.
std::string Size(double size, std::string_view of) {
  if (size > 1.05) return SayF("agrandie : %s fois la taille de %s", {Readable(size), of});
  if (size < 0.95) return SayF("réduite : %s fois la taille de %s", {Readable(size), of});
  return SayF("de même taille que %s", {of});
}

// The sign gives the sense, the magnitude the size: -0.4 reads as inverted, then reduced.
std::string SizeAndSense(double ratio) {
  return std::string(ratio < 0 ? SayIn("image", "renversée") : SayIn("image", "droite")) + ", " +
         Size(std::fabs(ratio), Say("l'objet"));
}

}  // namespace lumiere
