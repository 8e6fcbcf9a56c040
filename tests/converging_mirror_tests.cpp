// The converging-mirror screen: where the image of each object position
// lies, what the labels say, which rays and bars show, the crescent, and how
// the object steps over the mirror's band.
#include <cmath>
#include <string>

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

void Draw(Drawn& d, int16_t objX, int16_t objY, int16_t moveDir = 0) {
  d.s.g.objX = objX;
  d.s.g.objY = objY;
  d.s.g.moveDir = moveDir;
  d.Draw(DrawConvergingMirror);
}

enum class Note { None, Infinity, Focus };

TEST(ConvergingMirror, ImageLabelsAndBarsForEachKindOfPosition) {
  struct Case {
    int16_t x, y;            // the object as moved
    int16_t objX, objY;      // after the limits
    int16_t imageX, imageY;
    const char* object;
    const char* image;
    bool inField;
    Note note;
  };
  const Case cases[] = {
      {200, 140, 200, 140, 179, 264, "Objet réel", "Image réelle", true, Note::None},
      // imageDrop = 36.5 exactly: 236.5 rounds to the even 236 (and 244.5
      // to 244 below).
      {1, 120, 1, 120, 277, 236, "Objet réel", "Image réelle", true, Note::Infinity},
      {-40, 60, 1, 120, 277, 236, "Objet réel", "Image réelle", true, Note::Infinity},
      {300, 150, 300, 150, -162, 360, "Objet réel", "Image réelle", false, Note::None},
      {400, 150, 400, 150, 862, 40, "Objet réel", "Image virtuelle", false, Note::None},
      {600, 250, 600, 250, 452, 232, "Objet virtuel", "Image réelle", true, Note::None},
      {700, 300, 639, 280, 439, 244, "Objet virtuel", "Image réelle", true, Note::None},
      {341, 140, 341, 140, -500, 519, "Objet réel", "Image réelle", false, Note::Focus},
      {351, 140, 351, 140, 25950, -9400, "Objet réel", "Image virtuelle", false, Note::Focus},
      {250, 200, 250, 201, 94, 198, "Objet réel", "Image réelle", true, Note::None},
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
    EXPECT_EQ(g.elemX, 495);
    EXPECT_EQ(TextAt(d.text, 2, 1, 13), Padded(c.object, 13));
    EXPECT_EQ(TextAt(d.text, 5, 1, 15), Padded(c.image, 15));
    const int objW = std::string(c.object) == "Objet réel" ? 3 : 1;
    const int imageW = std::string(c.image) == "Image virtuelle" ? 1 : 3;
    EXPECT_EQ(g.objBarW, objW);
    EXPECT_EQ(g.imageBarW, imageW);
    // Object bar and legend samples, with their widths.
    const int midY = (c.objY + 200) / 2;
    EXPECT_EQ(PixelOf(d.frame(), c.objX, midY), 14);
    if (c.objX + objW < 640) {
      EXPECT_EQ(PixelOf(d.frame(), c.objX + objW, midY), 14);
    }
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
    EXPECT_EQ(TextAt(d.text, 5, 27, 11) == "En principe", infinity || focus);
    EXPECT_EQ(TextAt(d.text, 6, 25, 16) == "Objet à l'infini", infinity);
    EXPECT_EQ(TextAt(d.text, 7, 25, 16) == "= image au Foyer", infinity);
    EXPECT_EQ(TextAt(d.text, 6, 25, 14) == "Objet au Foyer", focus);
    EXPECT_EQ(TextAt(d.text, 7, 23, 18) == "= image à l'infini", focus);
  }
}

TEST(ConvergingMirror, HeadingsAndFixedTexts) {
  Drawn d;
  Draw(d, 200, 140);
  EXPECT_EQ(TextAt(d.text, 1, 26, 17), "MIROIR CONVERGENT");
  EXPECT_EQ(TextAt(d.text, 1, 60, 9), "F = Foyer");
  EXPECT_EQ(TextAt(d.text, 2, 60, 10), "Plan Focal");
  EXPECT_EQ(TextAt(d.text, 12, 44, 1), "F");
  EXPECT_EQ(TextAt(d.text, 12, 1, 13), "Axe du miroir");
  EXPECT_EQ(TextAt(d.text, 26, 5, 62), "Modifiez l'objet avec la souris ou avec les fleches du clavier");
  EXPECT_EQ(TextAt(d.text, 27, 7, 56), "Pour retour au MENU tapez une touche ou cliquez à droite");
  // Title box, axis and the focal mark at 340 (not 350).
  EXPECT_EQ(PixelOf(d.frame(), 260, 18), 3);
  EXPECT_EQ(PixelOf(d.frame(), 600, 200), 15);
  EXPECT_EQ(PixelOf(d.frame(), 344, 200), 15);
  EXPECT_EQ(PixelOf(d.frame(), 340, 196), 15);
  EXPECT_EQ(PixelOf(d.frame(), 340, 198), 0);
}

TEST(ConvergingMirror, RaysFollowTheObjectAndImage) {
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
       {{200, 140, 495, 140, true}, {200, 140, 495, 200, true}, {179, 264, 495, 264, true},
        {495, 264, 200, 140, true}, {179, 264, 495, 200, true}, {179, 264, 200, 140, true},
        {179, 264, 338, 200, false}, {0, 140, 180, 140, false}}},
      // Virtual object: the incoming ray runs from the left edge; the image
      // ray through the vertex comes from the point symmetric about it.
      {600, 250,
       {{0, 250, 600, 250, true}, {600, 250, 495, 200, false}, {538, 168, 452, 232, true},
        {452, 232, 338, 200, true}, {452, 232, 495, 200, true}, {452, 232, 600, 250, false}}},
      // Between the focal point and the mirror: image behind the mirror.
      {400, 150,
       {{400, 150, 495, 150, true}, {400, 150, 495, 200, true}, {128, 360, 862, 40, true},
        {862, 40, 338, 200, true}, {862, 40, 400, 150, false}}},
      // Far image: its rays are clipped at the screen edge.
      {351, 140, {{25950, -9400, 338, 200, true}, {-24960, 9800, 25950, -9400, true}}},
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

// Rays 3b and 4a end on the axis at 338, beside the focal mark at 340: the
// ray pixel replaces the axis there and only there.
TEST(ConvergingMirror, FocalRaysEndOnTheAxisAt338) {
  for (auto [x, y] : {std::pair<int16_t, int16_t>{600, 250}, {400, 150}}) {
    Drawn d;
    Draw(d, x, y);
    EXPECT_EQ(PixelOf(d.frame(), 338, 200), 3) << x;
    for (int px : {336, 337, 341, 342}) EXPECT_NE(PixelOf(d.frame(), px, 200), 3) << x << ": " << px;
  }
  Drawn d;  // object left of the focal point: no ray to 338
  Draw(d, 200, 140);
  EXPECT_EQ(PixelOf(d.frame(), 338, 200), 15);
}

// The crescent between the circle (290, 200) r 220 and the ellipse (292, 200)
// half-axes 205 and 225, right of the centres.
bool InCrescent(int x, int y, double margin) {
  const double dy = y - 200.0;
  const double fromCircle = 220.0 - std::hypot(x - 290.0, dy);
  const double ex = (x - 292.0) / 205.0, ey = dy / 225.0;
  const double fromEllipse = (std::sqrt(ex * ex + ey * ey) - 1.0) * 205.0;
  return x > 290 && fromCircle >= margin && fromEllipse >= margin;
}

TEST(ConvergingMirror, TheFillColoursTheCrescentOnly) {
  for (auto [x, y] : {std::pair<int16_t, int16_t>{200, 140}, {600, 250}, {1, 280}}) {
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
          ASSERT_EQ(c, 3) << px << "," << py;  // only a ray crosses the crescent
        }
      }
    EXPECT_GT(inside, 3000);
  }
}

TEST(ConvergingMirror, OpticsAreSinglePrecisionAndNeverBelowMinusFiveHundred) {
  const ConvergingMirrorImage m = ConvergingMirrorImageOf(1, 120);
  EXPECT_EQ(m.imageNum, 965.5f);
  EXPECT_EQ(m.imageDen, 3.49f);
  EXPECT_EQ(m.imageDrop, 36.5f);
  for (int16_t x = 1; x < 350; ++x) EXPECT_GE(ConvergingMirrorImageOf(x, 120).imageX, -500) << x;
  // Newton's relation about x = 350 with f = 160, before rounding.
  for (int16_t x : {1, 100, 200, 300, 400, 450, 600, 639}) {
    const ConvergingMirrorImage i = ConvergingMirrorImageOf(x, 150);
    EXPECT_NEAR((350.0 - x) * (350.0 - i.imageNum / i.imageDen), 160.0 * 160.0, 1.0) << x;
  }
  // Drawing stores the reals in the program-wide variables.
  Drawn d;
  Draw(d, 1, 120);
  EXPECT_EQ(d.s.g.convergingMirror.imageNum, 965.5f);
  EXPECT_EQ(d.s.g.convergingMirror.imageDen, 3.49f);
  EXPECT_EQ(d.s.g.convergingMirror.imageDrop, 36.5f);
}

// The object at the focal point: the image is at infinity. It is shown as
// the position one pixel right shows it (far behind the mirror, nearly
// parallel rays, "Image virtuelle", out of the field), whatever was drawn
// before, so no earlier image is left on the screen.
TEST(ConvergingMirror, ObjectAtTheFocalPointShowsNoEarlierImage) {
  const std::string script = "click 350 150\nwait 1500\nshot a\nclick 600 250\nwait 1500\nclick 350 150\nwait 1500\nshot b\n";
  HeadlessResult r = RunScreen(ScreenId::ConvergingMirrorScreen, script);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 2u);
  for (const Capture& c : r.captures) {
    EXPECT_EQ(c.globals.objX, 350);
    EXPECT_EQ(c.globals.convergingMirror.imageDen, 0.0f);
    EXPECT_EQ(c.globals.imageX, 25950);
    EXPECT_EQ(c.globals.imageY, -7800);
    EXPECT_EQ(CountOutsideLegend(c.frame, 12), 0);  // no image bar, stale or not
    EXPECT_EQ(TextAt(c.text, 15, 25, 19), "Image hors du champ");
    EXPECT_EQ(TextAt(c.text, 6, 25, 14), "Objet au Foyer");
    EXPECT_EQ(TextAt(c.text, 7, 23, 18), "= image à l'infini");
    EXPECT_EQ(TextAt(c.text, 5, 1, 15), "Image virtuelle");
    EXPECT_GT(RayShare(c.frame, 25950, -7800, 338, 200), 0.85);
    EXPECT_GT(RayShare(c.frame, 25950, -7800, 495, 200), 0.85);
    EXPECT_LT(RayShare(c.frame, 25950, -7800, 350, 150), 0.5);  // no ray from the image to the object
  }
  EXPECT_EQ(r.captures[0].frame.pixels, r.captures[1].frame.pixels);
}

TEST(ConvergingMirror, ArrowsStepOverTheMirrorBand) {
  const std::string script =
      "click 476 140\nwait 1500\nkey Right\nwait 100\nstate a\n"
      "click 526 140\nwait 1500\nkey Left\nwait 100\nstate b\n";
  HeadlessResult r = RunScreen(ScreenId::ConvergingMirrorScreen, script);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].globals.objX, 532);
  EXPECT_EQ(r.captures[0].globals.moveDir, 1);
  EXPECT_EQ(PixelOf(r.captures[0].frame, 532, 170), 14);
  EXPECT_EQ(r.captures[1].globals.objX, 470);
  EXPECT_EQ(r.captures[1].globals.moveDir, -1);
  EXPECT_EQ(PixelOf(r.captures[1].frame, 473, 170), 14);
}

TEST(ConvergingMirror, ClicksAtTheBandEdgesAreTaken) {
  struct Case {
    const char* script;
    int16_t objX;
  };
  const Case cases[] = {
      {"click 480 150\nwait 1500\nstate s\n", 480},
      {"click 480 150\nwait 1500\nclick 500 170\nwait 1500\nstate s\n", 480},  // inside: ignored
      {"click 520 150\nwait 1500\nstate s\n", 520},                            // moveDir still 0
      {"key Right\nwait 100\nclick 520 150\nwait 1500\nstate s\n", 520},
      {"key Left\nwait 100\nclick 520 150\nwait 1500\nstate s\n", 470},
  };
  for (const Case& c : cases) {
    HeadlessResult r = RunScreen(ScreenId::ConvergingMirrorScreen, c.script);
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].globals.objX, c.objX) << c.script;
    EXPECT_EQ(r.captures[0].globals.objY, 150) << c.script;
  }
}

// moveDir is program-wide: a left arrow in the diverging mirror still makes
// the converging mirror move a click at 520 on to 470.
TEST(ConvergingMirror, DirectionRecordedInTheDivergingMirrorApplies) {
  const std::string script =
      "key Left\nkey a\nwait 1500\nkey 2\nwait 1500\nclick 520 150\nwait 1500\nstate s\n";
  HeadlessResult r = RunScreen(ScreenId::DivergingMirrorScreen, script);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 1u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::ConvergingMirrorScreen);
  EXPECT_EQ(r.captures[0].globals.moveDir, -1);
  EXPECT_EQ(r.captures[0].globals.objX, 470);
}

}  // namespace
}  // namespace lumiere
