// The diverging lens of chapter 2: its optics without pixels, with the object
// on the lens and at F2, then what the drawing step shows for each position.
#include <cmath>

#include "session/text_readback.h"
#include "mirrors_lenses/lens_optics.h"
#include "mirrors_lenses/screens.h"
#include "diagram_checks.h"
#include "lens_label_checks.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::Surface;
using testing::ExpectLensLabels;
using testing::LabelCase;
using testing::TextAt;

struct OpticsCase {
  int16_t objX, objY;
  ImagePoint image;
  bool inField;
};

TEST(DivergingLensOptics, ThinLensRelationGivesTheImage) {
  const OpticsCase cases[] = {
      {200, 140, {360, 188}, true},      // start: upright, a fifth of the height, between F1 and the lens
      {1, 20, {356, 180}, true},         // far left: near F1
      {100, 380, {357, 226}, true},      // below the axis
      {420, 140, {433, 100}, true},      // virtual object between the lens and F2
      {430, 300, {475, 450}, false},     // below the field
      {449, 140, {2850, -2800}, false},  // one pixel short of F2
      {2, 312, {356, 212}, true},        // 212.5 rounds to even
  };
  for (const OpticsCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "object (" << c.objX << ", " << c.objY << ")");
    const DivergingLensOptics o = DivergingLensImage(c.objX, c.objY);
    EXPECT_EQ(o.image, c.image);
    EXPECT_EQ(InField(o.image), c.inField);
    EXPECT_EQ(o.objDist, c.objX - 400);
    EXPECT_EQ(o.objHeight, c.objY - 200);
    EXPECT_EQ(o.focalLength, 50.0f);
  }
}

TEST(DivergingLensOptics, ObjectOnTheLensIsItsOwnImage) {
  for (int16_t objY : {20, 140, 201, 380}) {
    SCOPED_TRACE(objY);
    const DivergingLensOptics o = DivergingLensImage(400, objY);
    EXPECT_EQ(o.image, (ImagePoint{400, objY}));
    EXPECT_FALSE(std::isnan(o.imageHeight));
  }
  // The same as the formula's image just beside the lens.
  EXPECT_EQ(DivergingLensImage(399, 140).image, (ImagePoint{399, 141}));
  EXPECT_EQ(DivergingLensImage(401, 140).image, (ImagePoint{401, 139}));
}

TEST(DivergingLensOptics, ObjectAtF2HasItsImageFarRightOnTheRayThroughTheCentre) {
  for (int16_t objY : {20, 140, 201, 380}) {
    SCOPED_TRACE(objY);
    const DivergingLensOptics o = DivergingLensImage(450, objY);
    EXPECT_EQ(o.imageDist, -2450.0f);
    EXPECT_EQ(o.image.x, 2850);
    EXPECT_FALSE(InField(o.image));
    EXPECT_EQ((o.image.y - 200) * (450 - 400), (objY - 200) * (o.image.x - 400));
  }
}

// The diverging lens drawn for one object position on a bare screen, with
// the imageDist an earlier drawing or screen left.
struct Drawn : testing::Diagram {
  explicit Drawn(int16_t objX, int16_t objY, float previousImageDist = 0) {
    s.g.objX = objX;
    s.g.objY = objY;
    s.g.divergingLens.imageDist = previousImageDist;
    Draw(DrawDivergingLens);
  }
};

TEST(DivergingLensScreen, LabelsBarsAndSpecialCasesFollowTheObject) {
  const LabelCase cases[] = {
      {200, 140, "Objet réel", "Image virtuelle", false, false, true},
      {1, 20, "Objet réel", "Image virtuelle", true, false, true},
      {4, 20, "Objet réel", "Image virtuelle", false, false, true},
      {400, 140, "Objet réel", "Image virtuelle", false, false, true},
      // A virtual object up to F2 has its image right of the lens: real.
      {420, 140, "Objet virtuel", "Image réelle", false, false, true},
      {430, 300, "Objet virtuel", "Image réelle", false, false, false},
      {448, 190, "Objet virtuel", "Image réelle", false, false, false},
      {449, 140, "Objet virtuel", "Image réelle", false, true, false},
      {450, 140, "Objet virtuel", "Image réelle", false, true, false},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "object (" << c.objX << ", " << c.objY << ")");
    const Drawn d(c.objX, c.objY, 40.0f);
    ExpectLensLabels(d, c);
  }
}

TEST(DivergingLensScreen, ObjectAtF2DoesNotReuseAnEarlierImageDistance) {
  // imageDist 40 is what the start position leaves; it would put an image in the field.
  const Drawn d(450, 140, 40.0f);
  EXPECT_EQ(d.s.g.divergingLens.imageDist, -2450.0f);
  EXPECT_EQ(d.s.g.imageX, 2850);
  EXPECT_EQ(d.s.g.imageY, -2740);
  EXPECT_EQ(d.s.g.divergingLens.objDist, 50.0f);
  EXPECT_EQ(d.Count(12), 0);
}

TEST(DivergingLensScreen, ClickFarRightPutsTheObjectOnF2) {
  const HeadlessResult r = testing::RunScreen(ScreenId::DivergingLensScreen, "click 630 140\nwait 1500\nstate a\n");
  ASSERT_EQ(r.captures.size(), 1u);
  const Capture& c = r.captures[0];
  EXPECT_EQ(c.screen, ScreenId::DivergingLensScreen);
  EXPECT_EQ(c.globals.objX, 450);
  EXPECT_EQ(c.globals.imageX, 2850);
  EXPECT_EQ(TextAt(c.text, 4, 62, 14), "Objet au Foyer");
  EXPECT_EQ(TextAt(c.text, 15, 25, 19), "Image hors du champ");
  EXPECT_EQ(testing::PixelOf(c.frame, 451, 170), 14);
}

TEST(DivergingLensScreen, ObjectOnTheLensDrawsTheImageOnIt) {
  const Drawn d(400, 140);
  EXPECT_EQ(d.s.g.imageX, 400);
  EXPECT_EQ(d.s.g.imageY, 140);
  EXPECT_EQ(d.Pixel(401, 141), 12);  // image bar over the object bar
  EXPECT_EQ(d.Pixel(403, 141), 14);
  EXPECT_EQ(d.Pixel(400, 250), 3);   // ray 5 runs down the lens
  EXPECT_EQ(d.Count(12), (2 * 61) + (2 * 37));  // the image bar and its legend sample
}

enum Ray { R1a, R1b, R1c, R2, R3, R4a, R4b, R5, R6a, R6b, R7, R10, R11, RtoF2, kRays };

struct RaysCase {
  int16_t objX, objY;
  ImagePoint image;
  const char* drawn;  // per ray: 'y' drawn, 'n' not, '-' lies on a drawn ray
};

TEST(DivergingLensScreen, RaysDrawnDependOnObjectAndField) {
  const RaysCase cases[] = {
      {200, 140, {360, 188}, "nyyyyyyyyyyynn"},
      {420, 140, {433, 100}, "y--yynny-nyyyn"},
      {100, 380, {357, 226}, "nyyyyyyyyyyynn"},
      {360, 140, {378, 167}, "nyyyy-nyyyyyyn"},  // between F1 and the lens
      {449, 140, {2850, -2800}, "y-y-y-nn---yyn"},
  };
  for (const RaysCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "object (" << c.objX << ", " << c.objY << ")");
    const Drawn d(c.objX, c.objY);
    ASSERT_EQ((ImagePoint{d.s.g.imageX, d.s.g.imageY}), c.image);
    const int ox = c.objX, oy = c.objY, ix = c.image.x, iy = c.image.y;
    const std::array<std::array<int, 4>, kRays> segments{{
        {0, oy, ox, oy}, {ox, oy, 400, oy}, {ox, oy, 400, 200}, {ix, iy, 400, oy}, {ix, iy, ox, oy},
        {ix, iy, 400, iy}, {400, iy, ox, oy}, {800 - ix, 401 - iy, 400, 200}, {400, oy, 450, 2 * oy - 200},
        {400, iy, 450, 2 * iy - 200}, {ix, iy, 450, iy}, {ix, iy, 350, 200}, {ox, oy, 350, 200},
        {400, oy, 450, 200}}};
    for (int r = 0; r < kRays; ++r) {
      SCOPED_TRACE(::testing::Message() << "ray " << r);
      const auto& s = segments[r];
      const double share = d.Share(s[0], s[1], s[2], s[3], 3);
      if (c.drawn[r] == 'y') {
        EXPECT_GT(share, 0.7);  // texts written afterwards may cover a part
      } else if (c.drawn[r] == 'n') {
        EXPECT_LT(share, 0.4);
      }
    }
  }
}

TEST(DivergingLensScreen, LimitsKeepTheObjectLeftOfF2) {
  struct Case {
    int16_t x, y, limitedX, limitedY;
  } cases[] = {{0, 200, 1, 201}, {-30, 5, 1, 20}, {639, 500, 450, 380}, {451, 199, 450, 199}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "object (" << c.x << ", " << c.y << ")");
    const Drawn d(c.x, c.y);
    EXPECT_EQ(d.s.g.objX, c.limitedX);
    EXPECT_EQ(d.s.g.objY, c.limitedY);
    EXPECT_EQ(d.Pixel(c.limitedX, (c.limitedY + 200) / 2), 14);
  }
}

TEST(DivergingLensScreen, FrameShowsLensWithInwardArrowheadsAndTexts) {
  const Drawn d(200, 140);
  EXPECT_EQ(d.s.g.elemX, 400);
  EXPECT_EQ(d.s.g.focus1X, 350);
  EXPECT_EQ(d.s.g.focus2X, 450);
  EXPECT_EQ(TextAt(d.text, 1, 26, 19), "LENTILLE DIVERGENTE");
  EXPECT_EQ(TextAt(d.text, 1, 55, 15), "Foyers F1 et F2");
  EXPECT_EQ(TextAt(d.text, 11, 1, 18), "Axe de la lentille");
  EXPECT_EQ(TextAt(d.text, 26, 5, 74), "Modifiez l'objet et sa place avec la souris ou avec les fleches du clavier");
  EXPECT_EQ(TextAt(d.text, 28, 20, 48), "Pour retour au MENU tapez une touche ou cliquez ");
  EXPECT_EQ(TextAt(d.text, 11, 56, 2), "F2");
  EXPECT_EQ(d.Pixel(300, 18), 3);
  EXPECT_EQ(d.Pixel(20, 200), 15);
  EXPECT_EQ(d.Pixel(400, 300), 15);
  EXPECT_EQ(d.Pixel(350, 197), 15);
  EXPECT_EQ(d.Pixel(450, 203), 15);
  Surface expected;
  expected.sv.MoveCursor(24, 50);
  expected.sv.PrintLine("/\\");
  expected.sv.MoveCursor(2, 50);
  expected.sv.PrintLine("\\/");
  expected.sv.FillBox(398, 379, 402, 21, 15);
  for (int y : {16, 24, 31, 368, 376, 383})
    for (int x = 392; x < 408; ++x) EXPECT_EQ(d.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace lumiere
