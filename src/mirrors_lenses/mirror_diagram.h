// The parts of the diagram that the converging and the diverging mirror
// share: the scene (title box, axis, focal mark, the crescent of two arcs
// and a fill, fixed texts) and the labels and bars of object and image. The
// rays differ and stay in each screen.
#pragma once

#include <string_view>

#include "services/globals.h"
#include "services/services.h"

namespace lumiere {

struct MirrorLayout {
  std::string_view title;      // row 1, column 26
  int focusMarkX;              // the focal circle on the axis
  int focusLabelColumn;        // "F" on row 12
  int circleCentreX;           // arc of radius 220
  int ellipseCentreX;          // arc of radius 225, aspect 1.1
  double arcStart, arcEnd;     // radians, counter-clockwise
  int fillSeedX;               // on the axis, inside the crescent
  int specialColumn;           // "En principe" on row 5; the lines under it start 2 and 4 columns left
};

void DrawMirrorScene(Services& sv, const MirrorLayout& layout);

// Labels of object and image, their bars, "Image hors du champ" when the
// image is out of the field, the legend samples (always), and the special
// texts at infinity and at the focal point. Sets objBarW and imageBarW.
// What the labels say about the object and its image at the object's place.
struct MirrorLabels {
  bool virtualObject;  // "Objet virtuel" and a thin bar, else "Objet réel"
  bool realImage;      // "Image réelle" and a thick bar, else "Image virtuelle"
  bool atFocus;        // the special texts of an object at the focal point
};

void DrawMirrorLabelsAndBars(Services& sv, Globals& g, const MirrorLayout& layout, MirrorLabels labels);

}  // namespace lumiere
