// The converging and the diverging mirror's screens are drawn alike: one
// table fixture for both. Each test file gives its mirror's figures
// (`CurvedMirror`) and its tables of cases; the checks are here.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "diagram_checks.h"
#include "test_support.h"

namespace lumiere::testing {

struct PixelColour {
  int x, y, colour;
};

struct CurvedMirror {
  void (*draw)(Services&, Globals&);
  int16_t mirrorX;             // elemX
  const char* title;           // row 1, from column 26
  int focusColumn;             // the "F" on row 12
  int noteColumn;              // "Objet à l'infini", "Objet au Foyer" on row 6
  std::vector<PixelColour> focalMark;  // pixels of the axis and the focal mark
  // The crescent between a circle (radius 220) and an ellipse (half-axes 205
  // and 225) centred on the axis, on one side of the circle's centre.
  double circleX, ellipseX;
  bool rightOfCentre;
  std::vector<int> coloursOverCrescent;  // what may be drawn over its fill
};

enum class Note { None, Infinity, Focus };

// An object position and what the screen shows for it.
struct ImageCase {
  int16_t x, y;            // the object as moved
  int16_t objX, objY;      // after the limits
  int16_t imageX, imageY;
  const char* object;
  const char* image;
  bool inField;
  Note note;
};

struct RayCheck {
  int x1, y1, x2, y2;
  bool shown;
};

struct RaysCase {
  int16_t x, y;
  std::vector<RayCheck> rays;
};

inline void DrawMirror(Diagram& d, const CurvedMirror& m, int16_t objX, int16_t objY) {
  d.s.g.objX = objX;
  d.s.g.objY = objY;
  d.Draw(m.draw);
}

inline void CheckImageLabelsAndBars(const CurvedMirror& m, const ImageCase& c) {
  SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
  Diagram d;
  DrawMirror(d, m, c.x, c.y);
  const Globals& g = d.s.g;
  EXPECT_EQ(g.objX, c.objX);
  EXPECT_EQ(g.objY, c.objY);
  EXPECT_EQ(g.imageX, c.imageX);
  EXPECT_EQ(g.imageY, c.imageY);
  EXPECT_EQ(g.elemX, m.mirrorX);
  EXPECT_EQ(TextAt(d.text, 2, 1, 13), Padded(c.object, 13));
  EXPECT_EQ(TextAt(d.text, 5, 1, 15), Padded(c.image, 15));
  const int objW = std::string(c.object) == "Objet réel" ? 3 : 1;
  const int imageW = std::string(c.image) == "Image virtuelle" ? 1 : 3;
  EXPECT_EQ(g.objBarW, objW);
  EXPECT_EQ(g.imageBarW, imageW);
  // The object bar, under the image bar where they meet, and the legend
  // samples, with their widths.
  const int midY = (c.objY + 200) / 2;
  const bool underImage = c.inField && c.objX >= c.imageX && c.objX <= c.imageX + imageW &&
                          midY >= std::min<int>(c.imageY, 200) && midY <= std::max<int>(c.imageY, 200);
  if (!underImage) {
    EXPECT_EQ(PixelOf(d.frame(), c.objX, midY), 14);
  }
  EXPECT_EQ(PixelOf(d.frame(), c.objX + objW, midY), c.objX + objW < 640 ? 14 : -1);
  EXPECT_NE(PixelOf(d.frame(), c.objX + objW + 1, midY), 14);
  EXPECT_EQ(PixelOf(d.frame(), 128 + objW, 20), 14);
  EXPECT_EQ(PixelOf(d.frame(), 129 + objW, 20), 0);
  EXPECT_EQ(PixelOf(d.frame(), 128 + imageW, 70), 12);
  EXPECT_EQ(PixelOf(d.frame(), 129 + imageW, 70), 0);
  // The image bar, or the notice that the image is out of the field.
  if (c.inField) {
    EXPECT_EQ(CountOutsideLegend(d.frame(), 12), (imageW + 1) * (std::abs(c.imageY - 200) + 1));
    EXPECT_EQ(PixelOf(d.frame(), c.imageX, (c.imageY + 200) / 2), 12);
    EXPECT_NE(TextAt(d.text, 15, 25, 19), "Image hors du champ");
  } else {
    EXPECT_EQ(CountOutsideLegend(d.frame(), 12), 0);
    EXPECT_EQ(TextAt(d.text, 15, 25, 19), "Image hors du champ");
  }
  const bool infinity = c.note == Note::Infinity, focus = c.note == Note::Focus;
  const int column = m.noteColumn;
  EXPECT_EQ(TextAt(d.text, 5, column + 2, 11) == "En principe", infinity || focus);
  EXPECT_EQ(TextAt(d.text, 6, column, 16) == "Objet à l'infini", infinity);
  EXPECT_EQ(TextAt(d.text, 7, column, 16) == "= image au Foyer", infinity);
  EXPECT_EQ(TextAt(d.text, 6, column, 14) == "Objet au Foyer", focus);
  EXPECT_EQ(TextAt(d.text, 7, column - 2, 18) == "= image à l'infini", focus);
}

inline void CheckHeadingsAndFixedTexts(const CurvedMirror& m) {
  Diagram d;
  DrawMirror(d, m, 200, 140);
  const std::string title = m.title;
  EXPECT_EQ(TextAt(d.text, 1, 26, static_cast<int>(title.size())), title);
  EXPECT_EQ(TextAt(d.text, 1, 60, 9), "F = Foyer");
  EXPECT_EQ(TextAt(d.text, 2, 60, 10), "Plan Focal");
  EXPECT_EQ(TextAt(d.text, 12, m.focusColumn, 1), "F");
  EXPECT_EQ(TextAt(d.text, 12, 1, 13), "Axe du miroir");
  EXPECT_EQ(TextAt(d.text, 26, 5, 62), "Modifiez l'objet avec la souris ou avec les fleches du clavier");
  EXPECT_EQ(TextAt(d.text, 27, 7, 56), "Pour retour au MENU tapez une touche ou cliquez à droite");
  // The title box, the axis and the focal mark.
  EXPECT_EQ(PixelOf(d.frame(), 260, 18), 3);
  EXPECT_EQ(PixelOf(d.frame(), 600, 200), 15);
  for (const PixelColour& p : m.focalMark) EXPECT_EQ(PixelOf(d.frame(), p.x, p.y), p.colour) << p.x << "," << p.y;
}

inline void CheckRays(const CurvedMirror& m, const RaysCase& c) {
  Diagram d;
  DrawMirror(d, m, c.x, c.y);
  for (const RayCheck& r : c.rays) {
    const double share = RayShare(d.frame(), r.x1, r.y1, r.x2, r.y2);
    if (r.shown) {
      EXPECT_GT(share, 0.75) << c.x << "," << c.y << ": " << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2;
    } else {
      EXPECT_LT(share, 0.5) << c.x << "," << c.y << ": " << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2;
    }
  }
}

inline bool InCrescent(const CurvedMirror& m, int x, int y, double margin) {
  const double dy = y - 200.0;
  const double fromCircle = 220.0 - std::hypot(x - m.circleX, dy);
  const double ex = (x - m.ellipseX) / 205.0, ey = dy / 225.0;
  const double fromEllipse = (std::sqrt(ex * ex + ey * ey) - 1.0) * 205.0;
  const bool onItsSide = m.rightOfCentre ? x > m.circleX : x < m.circleX;
  return onItsSide && fromCircle >= margin && fromEllipse >= margin;
}

// The fill (colour 11) lies in the crescent, and inside it only what may be
// drawn over it replaces the fill.
inline void CheckCrescentFill(const CurvedMirror& m, int16_t x, int16_t y) {
  Diagram d;
  DrawMirror(d, m, x, y);
  int inside = 0;
  for (int py = 0; py < 480; ++py)
    for (int px = 0; px < 640; ++px) {
      const int c = d.frame().At(px, py);
      if (c == 11) {
        ASSERT_TRUE(InCrescent(m, px, py, -1.5)) << px << "," << py;
        ++inside;
      } else if (InCrescent(m, px, py, 1.5)) {
        bool allowed = false;
        for (int over : m.coloursOverCrescent) allowed = allowed || c == over;
        ASSERT_TRUE(allowed) << px << "," << py << ": " << c;
      }
    }
  EXPECT_GT(inside, 3000);
}

}  // namespace lumiere::testing
