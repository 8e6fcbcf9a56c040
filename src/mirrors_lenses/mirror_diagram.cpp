#include "mirrors_lenses/mirror_diagram.h"

#include "services/image_point.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;

void DrawMirrorScene(Services& sv, const MirrorLayout& layout) {
  sv.FillBox(200, 3, 320, 20, 3);
  sv.DrawLine(0, kAxisY, 639, kAxisY, 15);
  sv.DrawCircle(layout.focusMarkX, kAxisY, 4, 15);
  sv.PrintAt(12, layout.focusLabelColumn, "F"_cp);
  sv.PrintAt(1, 26, layout.title);
  sv.PrintAt(1, 60, "F = Foyer"_cp);
  sv.PrintAt(2, 60, "Plan Focal"_cp);
  sv.DrawCircle(layout.circleCentreX, kAxisY, 220, 11, layout.arcStart, layout.arcEnd);
  sv.DrawCircle(layout.ellipseCentreX, kAxisY, 225, 11, layout.arcStart, layout.arcEnd, 1.1);
  sv.FloodFill(layout.fillSeedX, kAxisY, 11, 11);
  sv.PrintAt(12, 1, "Axe du miroir"_cp);
  sv.PrintAt(26, 5, "Modifiez l'objet avec la souris ou avec les fleches du clavier"_cp);
  sv.PrintAt(27, 7, "Pour retour au MENU tapez une touche ou cliquez à droite"_cp);
}

void DrawMirrorLabelsAndBars(Services& sv, Globals& g, const MirrorLayout& layout, MirrorLabels labels) {
  const bool virtualObject = labels.virtualObject, realImage = labels.realImage;
  sv.PrintAt(2, 1, virtualObject ? "Objet virtuel"_cp : "Objet réel"_cp);
  g.objBarW = virtualObject ? 1 : 3;
  sv.FillBox(g.objX, g.objY, g.objX + g.objBarW, kAxisY, 14);
  sv.PrintAt(5, 1, realImage ? "Image réelle"_cp : "Image virtuelle"_cp);
  g.imageBarW = realImage ? 3 : 1;
  if (InField(g.imageX, g.imageY)) {
    sv.FillBox(g.imageX, g.imageY, g.imageX + g.imageBarW, kAxisY, 12);
  } else {
    sv.PrintAt(15, 25, "Image hors du champ"_cp);
  }
  sv.FillBox(128, 4, 128 + g.objBarW, 40, 14);
  sv.FillBox(128, 50, 128 + g.imageBarW, 86, 12);
  const int c = layout.specialColumn;
  if (g.objX < 4) {
    sv.PrintAt(5, c, "En principe"_cp);
    sv.PrintAt(6, c - 2, "Objet à l'infini"_cp);
    sv.PrintAt(7, c - 2, "= image au Foyer"_cp);
  }
  if (labels.atFocus) {
    sv.PrintAt(5, c, "En principe"_cp);
    sv.PrintAt(6, c - 2, "Objet au Foyer"_cp);
    sv.PrintAt(7, c - 4, "= image à l'infini"_cp);
  }
}

}  // namespace lumiere
