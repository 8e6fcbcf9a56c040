// The diverging-mirror screen: where the image of each object position lies,
// what the labels say, which rays and bars show, the crescent, and the limits
// that keep the object off the focal point.
#include <cmath>
#include <string>
#include <vector>

#include "session/text_readback.h"
#include "mirrors_lenses/mirror_optics.h"
#include "mirrors_lenses/screens.h"
#include "diagram_checks.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::CountOutsideLegend;
using testing::Padded;
using testing::PixelOf;
using testing::RayShare;
using testing::RunScreen;
using testing::Surface;
using testing::TextAt;

using Drawn = testing::Diagram;

void Draw(Drawn& d, int16_t objX, int16_t objY) {
  d.s.g.objX = objX;
  d.s.g.objY = objY;
  d.Draw(DrawDivergingMirror);
}

enum class Note { None, Infinity, Focus };

TEST(DivergingMirror, ImageLabelsAndBarsForEachKindOfPosition) {
  struct Case {
    int16_t x, y;        // the object as moved
    int16_t objX, objY;  // after the limits
    int16_t imageX, imageY;
    const char* object;
    const char* image;
    bool inField;
    Note note;
  };
  const Case cases[] = {
      {200, 140, 200, 140, 341, 166, "Objet réel", "Image virtuelle", true, Note::None},
      {3, 120, 3, 120, 375, 176, "Objet réel", "Image virtuelle", true, Note::Infinity},
      {0, 100, 3, 120, 375, 176, "Objet réel", "Image virtuelle", true, Note::Infinity},
      {4, 120, 4, 120, 375, 176, "Objet réel", "Image virtuelle", true, Note::None},
      // The factor 120.00001 in single precision: 177.4999981 rounds to 177,
      // where 120 would give 177.5 and so 178.
      {10, 125, 10, 125, 374, 177, "Objet réel", "Image virtuelle", true, Note::None},
      {290, 150, 290, 150, 290, 150, "Objet réel", "Image virtuelle", true, Note::None},
      {350, 250, 350, 250, 170, 300, "Objet virtuel", "Image réelle", true, Note::None},
      {401, 140, 401, 140, -1190, -600, "Objet virtuel", "Image réelle", false, Note::Focus},
      {410, 140, 411, 140, 14810, 7400, "Objet virtuel", "Image réelle", false, Note::None},
      {500, 260, 500, 260, 570, 120, "Objet virtuel", "Image virtuelle", true, Note::None},
      {700, 200, 639, 201, 473, 199, "Objet virtuel", "Image virtuelle", true, Note::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Drawn d;
    Draw(d, c.x, c.y);
    const Globals& g = d.s.g;
    EXPECT_EQ(g.objX, c.objX);
    EXPECT_EQ(g.objY, c.objY);
    EXPECT_EQ(g.imageX, c.imageX);
    EXPECT_EQ(g.imageY, c.imageY);
    EXPECT_EQ(g.elemX, 295);
    EXPECT_EQ(TextAt(d.text, 2, 1, 13), Padded(c.object, 13));
    EXPECT_EQ(TextAt(d.text, 5, 1, 15), Padded(c.image, 15));
    const int objW = std::string(c.object) == "Objet réel" ? 3 : 1;
    const int imageW = std::string(c.image) == "Image virtuelle" ? 1 : 3;
    EXPECT_EQ(g.objBarW, objW);
    EXPECT_EQ(g.imageBarW, imageW);
    // Object bar (under the image bar where they meet) and legend samples.
    const int midY = (c.objY + 200) / 2;
    EXPECT_EQ(PixelOf(d.frame(), c.objX + objW, midY), c.objX + objW < 640 ? 14 : -1);
    EXPECT_NE(PixelOf(d.frame(), c.objX + objW + 1, midY), 14);
    EXPECT_EQ(PixelOf(d.frame(), 128 + objW, 20), 14);
    EXPECT_EQ(PixelOf(d.frame(), 129 + objW, 20), 0);
    EXPECT_EQ(PixelOf(d.frame(), 128 + imageW, 70), 12);
    EXPECT_EQ(PixelOf(d.frame(), 129 + imageW, 70), 0);
    if (c.inField) {
      EXPECT_EQ(CountOutsideLegend(d.frame(), 12), (imageW + 1) * (std::abs(c.imageY - 200) + 1));
      EXPECT_NE(TextAt(d.text, 15, 25, 19), "Image hors du champ");
    } else {
      EXPECT_EQ(CountOutsideLegend(d.frame(), 12), 0);
      EXPECT_EQ(TextAt(d.text, 15, 25, 19), "Image hors du champ");
    }
    const bool infinity = c.note == Note::Infinity, focus = c.note == Note::Focus;
    EXPECT_EQ(TextAt(d.text, 5, 62, 11) == "En principe", infinity || focus);
    EXPECT_EQ(TextAt(d.text, 6, 60, 16) == "Objet à l'infini", infinity);
    EXPECT_EQ(TextAt(d.text, 7, 60, 16) == "= image au Foyer", infinity);
    EXPECT_EQ(TextAt(d.text, 6, 60, 14) == "Objet au Foyer", focus);
    EXPECT_EQ(TextAt(d.text, 7, 58, 18) == "= image à l'infini", focus);
  }
}

// Just beyond F (411 to 414) the image lies behind the mirror: virtual. The
// course's texts call it real up to 414; the corrected edition does not.
TEST(DivergingMirror, TheCorrectedEditionCallsTheImageBeyondFVirtual) {
  for (const int16_t x : {409, 411, 414, 415}) {
    SCOPED_TRACE(x);
    Drawn original, corrected;
    Draw(original, x, 140);
    corrected.s.sv.SetTextEdition(TextEdition::Corrected);
    Draw(corrected, x, 140);
    EXPECT_EQ(corrected.s.g.imageX > 290, x > 410);  // behind the mirror beyond F, in front before
    EXPECT_EQ(TextAt(original.text, 5, 1, 15), Padded(x < 415 ? "Image réelle" : "Image virtuelle", 15));
    EXPECT_EQ(TextAt(corrected.text, 5, 1, 15), Padded(x < 410 ? "Image réelle" : "Image virtuelle", 15));
    EXPECT_EQ(corrected.s.g.imageBarW, x < 410 ? 3 : 1);
    EXPECT_EQ(PixelOf(corrected.frame(), 129 + corrected.s.g.imageBarW, 70), 0);  // the legend's thin bar
  }
}

TEST(DivergingMirror, HeadingsAndFixedTexts) {
  Drawn d;
  Draw(d, 200, 140);
  EXPECT_EQ(TextAt(d.text, 1, 26, 16), "MIROIR DIVERGENT");
  EXPECT_EQ(TextAt(d.text, 1, 60, 9), "F = Foyer");
  EXPECT_EQ(TextAt(d.text, 2, 60, 10), "Plan Focal");
  EXPECT_EQ(TextAt(d.text, 12, 55, 1), "F");
  EXPECT_EQ(TextAt(d.text, 12, 1, 13), "Axe du miroir");
  EXPECT_EQ(TextAt(d.text, 26, 5, 62), "Modifiez l'objet avec la souris ou avec les fleches du clavier");
  EXPECT_EQ(TextAt(d.text, 27, 7, 56), "Pour retour au MENU tapez une touche ou cliquez à droite");
  EXPECT_EQ(PixelOf(d.frame(), 260, 18), 3);
  EXPECT_EQ(PixelOf(d.frame(), 600, 200), 15);
  EXPECT_EQ(PixelOf(d.frame(), 410, 204), 15);  // focal mark, radius 4
  EXPECT_EQ(PixelOf(d.frame(), 410, 202), 0);
}

TEST(DivergingMirror, RaysFollowTheObjectAndImage) {
  struct Ray {
    int x1, y1, x2, y2;
    bool shown;
  };
  struct Case {
    int16_t x, y;
    std::vector<Ray> rays;
  };
  const Case cases[] = {
      {200, 140,
       {{200, 140, 295, 140, true}, {200, 140, 295, 200, true}, {341, 166, 295, 166, true},
        {295, 166, 200, 140, true}, {200, 140, 415, 200, true}, {105, 320, 295, 200, true},
        {295, 140, 410, 200, true}, {341, 166, 415, 200, true}, {341, 166, 295, 200, true},
        {341, 166, 295, 140, true}}},
      // The image's tip at 120: rays 3a and 3b are left out.
      {500, 260,
       {{570, 120, 295, 120, false}, {295, 120, 500, 260, false}, {500, 260, 295, 260, true},
        {705, 80, 295, 200, true}, {570, 120, 415, 200, true}, {570, 120, 295, 260, true}}},
      // A far image: its rays are clipped at the screen edge.
      {401, 140, {{-1190, -600, 415, 200, true}, {-1190, -600, 295, 200, true}, {-1190, -600, 295, 140, true}}},
  };
  for (const Case& c : cases) {
    Drawn d;
    Draw(d, c.x, c.y);
    for (const Ray& r : c.rays) {
      const double share = RayShare(d.frame(), r.x1, r.y1, r.x2, r.y2);
      if (r.shown) {
        EXPECT_GT(share, 0.75) << c.x << "," << c.y << ": " << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2;
      } else {
        EXPECT_LT(share, 0.5) << c.x << "," << c.y << ": " << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2;
      }
    }
  }
}

// Rays 4 and 7 end on the axis at 415, ray 6 at F (410): the ray pixels
// replace the axis there.
TEST(DivergingMirror, RaysEndOnTheAxisAtFAndBesideIt) {
  Drawn d;
  Draw(d, 200, 140);
  EXPECT_EQ(PixelOf(d.frame(), 410, 200), 3);
  EXPECT_EQ(PixelOf(d.frame(), 415, 200), 3);
  for (int px : {411, 412, 416, 417}) EXPECT_NE(PixelOf(d.frame(), px, 200), 3) << px;
}

// The crescent between the circle (514, 200) r 220 and the ellipse (512, 200)
// half-axes 205 and 225, left of the centres.
bool InCrescent(int x, int y, double margin) {
  const double dy = y - 200.0;
  const double fromCircle = 220.0 - std::hypot(x - 514.0, dy);
  const double ex = (x - 512.0) / 205.0, ey = dy / 225.0;
  const double fromEllipse = (std::sqrt(ex * ex + ey * ey) - 1.0) * 205.0;
  return x < 514 && fromCircle >= margin && fromEllipse >= margin;
}

TEST(DivergingMirror, TheFillColoursTheCrescentOnly) {
  for (auto [x, y] : {std::pair<int16_t, int16_t>{200, 140}, {350, 250}, {3, 120}}) {
    Drawn d;
    Draw(d, x, y);
    int inside = 0;
    for (int py = 0; py < 480; ++py)
      for (int px = 0; px < 640; ++px) {
        const int c = d.frame().At(px, py);
        if (c == 11) {
          ASSERT_TRUE(InCrescent(px, py, -1.5)) << px << "," << py;
          ++inside;
        } else if (InCrescent(px, py, 1.5)) {
          ASSERT_TRUE(c == 3 || c == 14) << px << "," << py << ": " << c;  // rays, the object bar
        }
      }
    EXPECT_GT(inside, 3000);
  }
}

TEST(DivergingMirror, OpticsStoreTheSinglePrecisionReals) {
  const DivergingMirrorImage m = DivergingMirrorImageOf(200, 140);
  EXPECT_EQ(m.imageShift, static_cast<float>(90.0 / 210.0 * static_cast<double>(120.00001f)));
  EXPECT_EQ(m.imageLift, static_cast<float>(60.0 / 210.0 * static_cast<double>(120.00001f)));
  // The mirror formula 1/p + 1/q = 1/f about the vertex 290, F at 410.
  for (int16_t x : {3, 100, 200, 289, 300, 350, 409, 411, 500, 639}) {
    const DivergingMirrorImage i = DivergingMirrorImageOf(x, 150);
    const double p = 290.0 - x, q = -i.imageShift;
    if (p != 0) {
      EXPECT_NEAR(1 / p + 1 / q, -1 / 120.0, 1e-6) << x;
    }
  }
  Drawn d;
  Draw(d, 200, 140);
  EXPECT_EQ(d.s.g.divergingMirror.imageShift, m.imageShift);
  EXPECT_EQ(d.s.g.divergingMirror.imageLift, m.imageLift);
}

TEST(DivergingMirror, ClicksAndArrowsKeepTheObjectOffTheFocalPoint) {
  const std::string script =
      "click 404 140\nwait 1500\nkey Right\nwait 100\nstate a\n"
      "key Left\nwait 100\nstate b\n"
      "click 0 150\nwait 1500\nstate c\n";
  HeadlessResult r = RunScreen(ScreenId::DivergingMirrorScreen, script);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 3u);
  const Capture& a = r.captures[0];
  EXPECT_EQ(a.globals.objX, 411);
  EXPECT_EQ(a.globals.moveDir, 1);
  EXPECT_GT(a.globals.imageX, 639);
  EXPECT_GT(a.globals.imageY, 399);
  EXPECT_EQ(TextAt(a.text, 15, 25, 19), "Image hors du champ");
  EXPECT_EQ(CountOutsideLegend(a.frame, 12), 0);
  const Capture& b = r.captures[1];
  EXPECT_EQ(b.globals.objX, 405);
  EXPECT_EQ(b.globals.moveDir, -1);
  EXPECT_EQ(TextAt(b.text, 6, 60, 14), "Objet au Foyer");
  const Capture& c = r.captures[2];
  EXPECT_EQ(c.globals.objX, 3);
  EXPECT_EQ(TextAt(c.text, 6, 60, 16), "Objet à l'infini");
  EXPECT_EQ(PixelOf(c.frame, 3, 175), 14);
}

}  // namespace
}  // namespace lumiere
