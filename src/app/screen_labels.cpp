/*
 * Turns a screen identifier into a fixed French title through a single switch, with no state; the
 * web page's code passes the title through Say for the current edition, then sets it as the canvas
 * label.
 */
#include "app/screen_labels.h"

namespace lumiere {

// The views point at string literals, so they stay valid for the whole program and callers need
// not copy them.
std::string_view FrenchScreenName(ScreenId id) {
  // With no default case, a compiler that checks enum switches can warn when a new screen has no
  // title here.
  switch (id) {
    case ScreenId::Start: return "Lumière, page de titre";
    case ScreenId::MainMenu: return "Menu principal";
    case ScreenId::Chapter1Menu: return "Menu : la lumière et les ondes";
    case ScreenId::Chapter2Menu: return "Menu : miroirs et lentilles";
    case ScreenId::Chapter4Menu: return "Menu : instruments d'optique";
    case ScreenId::PathOfLightScreen: return "Le trajet d'un rayon lumineux";
    case ScreenId::RainbowScreen: return "L'arc-en-ciel";
    case ScreenId::YoungSlitsScreen: return "Les fentes d'Young";
    case ScreenId::SpectrumScreen: return "Le spectre électromagnétique";
    case ScreenId::PlaneMirrorScreen: return "Miroir plan";
    case ScreenId::ConvergingLensScreen: return "Lentille convergente";
    case ScreenId::DivergingLensScreen: return "Lentille divergente";
    case ScreenId::ConvergingMirrorScreen: return "Miroir convergent";
    case ScreenId::DivergingMirrorScreen: return "Miroir divergent";
    case ScreenId::RayExercise: return "Construction d'une image";
    case ScreenId::ZoomScreen: return "Zoom à mise au point automatique";
    case ScreenId::RightPrismScreen: return "Prisme à angle droit";
    case ScreenId::EyeScreen: return "L'œil";
    case ScreenId::MicroscopeScreen: return "Microscope";
    case ScreenId::GalileanTelescopeScreen: return "Lunette de Galilée";
  }
  // Reached only by a value that matches no case; the label is then the course's name rather than
  // empty.
  return "Lumière";
}

}  // namespace lumiere
