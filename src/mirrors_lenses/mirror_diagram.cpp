/*
 * Draws what the two curved-mirror screens have in common, with positions and angles taken from a
 * layout and the wording chosen by flags from the caller. The scene goes first, on a cleared
 * screen; the caller then computes the image, stores it in g and draws its rays before asking for
 * labels and bars. The second step reads the object and image from g and leaves the two bar widths
 * there.
 */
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
  sv.PrintAt(1, 60, TR("F = Foyer"));
  // TRANSLATORS: max 11 columns
  sv.PrintAt(2, 60, TR("Plan Focal"));
  // Both arcs use colour 11, which is also the fill's border, so they must enclose the seed or the
  // fill spills over the screen. Aspect 1.1 narrows the second arc to about 225 / 1.1 = 205 pixels
  // across.
  sv.DrawCircle(layout.circleCentreX, kAxisY, 220, 11, layout.arcStart, layout.arcEnd);
  sv.DrawCircle(layout.ellipseCentreX, kAxisY, 225, 11, layout.arcStart, layout.arcEnd, 1.1);
  sv.FloodFill(layout.fillSeedX, kAxisY, 11, 11);
  sv.PrintAt(12, 1, TR("Axe du miroir"));
  sv.PrintAt(26, 5, TR("Modifiez l'objet avec la souris ou avec les fleches du clavier"));
  sv.PrintAt(27, 7, TR("Pour retour au MENU tapez une touche ou cliquez à droite"));
}

void DrawMirrorLabelsAndBars(Services& sv, Globals& g, const MirrorLayout& layout, MirrorLabels labels) {
  const bool virtualObject = labels.virtualObject, realImage = labels.realImage;
  sv.PrintAt(2, 1, virtualObject ? TR("Objet virtuel") : TR("Objet réel"));
  g.objBarW = virtualObject ? 1 : 3;
  sv.FillBox(g.objX, g.objY, g.objX + g.objBarW, kAxisY, 14);
  sv.PrintAt(5, 1, realImage ? TR("Image réelle") : TR("Image virtuelle"));
  g.imageBarW = realImage ? 3 : 1;
  if (InField(g.imageX, g.imageY)) {
    sv.FillBox(g.imageX, g.imageY, g.imageX + g.imageBarW, kAxisY, 12);
  } else {
    sv.PrintAt(15, 25, TR("Image hors du champ"));
  }
  // Both samples need the widths set above, so they cannot move ahead of the labels.
  sv.FillBox(128, 4, 128 + g.objBarW, 40, 14);
  sv.FillBox(128, 50, 128 + g.imageBarW, 86, 12);
  const int c = layout.specialColumn;
  if (g.objX < 4) {
    sv.PrintAt(5, c, TR("En principe"));
    sv.PrintAt(6, c - 2, TR("Objet à l'infini"));
    sv.PrintAt(7, c - 2, TR("= image au Foyer"));
  }
  // These texts share rows 5 to 7 with those for infinity, so atFocus must not be set while objX
  // is below 4.
  if (labels.atFocus) {
    sv.PrintAt(5, c, TR("En principe"));
    sv.PrintAt(6, c - 2, TR("Objet au Foyer"));
    sv.PrintAt(7, c - 4, TR("= image à l'infini"));
  }
}

}  // namespace lumiere
