// What both lens screens show for one object position: the object and image
// labels, the bars and legend samples, the special texts, and the image bar
// only in the field. Both screens draw these with one labels step.
#pragma once

#include <string>

#include "diagram_checks.h"

namespace lumiere::testing {

struct LabelCase {
  int16_t objX, objY;
  const char* objLabel;
  const char* imageLabel;
  bool atInfinity, atFocus, inField;
};

inline void ExpectLensLabels(const Diagram& d, const LabelCase& c) {
  const std::string objLabel = c.objLabel, imageLabel = c.imageLabel;
  // From column 2: an object at the left edge covers the first letter.
  EXPECT_EQ("O" + TextAt(d.text, 2, 2, 12).substr(0, objLabel.size() - 1), objLabel);
  EXPECT_EQ(TextAt(d.text, 5, 1, 15).substr(0, imageLabel.size()), imageLabel);
  const bool realObject = objLabel == "Objet réel";
  const bool realImage = imageLabel == "Image réelle";
  EXPECT_EQ(d.s.g.objBarW, realObject ? 3 : 1);
  EXPECT_EQ(d.s.g.imageBarW, realImage ? 3 : 1);
  // The object bar (yellow) and its legend sample, 4 or 2 pixels wide.
  const int objMid = (c.objY + 200) / 2;
  EXPECT_EQ(d.Pixel(c.objX + (realObject ? 3 : 1), objMid), 14);
  EXPECT_NE(d.Pixel(c.objX + (realObject ? 4 : 2), objMid), 14);
  EXPECT_EQ(d.Pixel(131, 20) == 14, realObject);
  EXPECT_EQ(TextAt(d.text, 7, 60, 16) == "Objet à l'infini", c.atInfinity);
  EXPECT_EQ(TextAt(d.text, 9, 60, 16) == "= image au Foyer", c.atInfinity);
  EXPECT_EQ(TextAt(d.text, 4, 62, 14) == "Objet au Foyer", c.atFocus);
  EXPECT_EQ(TextAt(d.text, 5, 60, 18) == "= image à l'infini", c.atFocus);
  EXPECT_EQ(TextAt(d.text, 15, 25, 19) == "Image hors du champ", !c.inField);
  // The image bar (light red) and its legend sample only in the field.
  if (c.inField) {
    EXPECT_EQ(d.Pixel(d.s.g.imageX + 1, (d.s.g.imageY + 200) / 2), 12);
    EXPECT_EQ(d.Pixel(128 + d.s.g.imageBarW, 70), 12);
    EXPECT_EQ(d.Pixel(131, 70) == 12, realImage);
  } else {
    EXPECT_EQ(d.Count(12), 0);
  }
}

}  // namespace lumiere::testing
