// The converging lens of chapter 2: its optics without pixels, then what the
// drawing step shows (labels, bars, rays, limits) for the positions that matter.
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

TEST(ConvergingLensOptics, ImageIsTheIntersectionOfTheConstructionRays) {
  const OpticsCase cases[] = {
      {200, 140, {467, 220}, true},      // start: real, inverted, a third of the height
      {300, 260, {500, 140}, true},      // twice the focal length
      {1, 20, {457, 226}, true},         // far left: just beyond F2
      {380, 100, {367, 33}, true},       // between F1 and the lens: virtual, left of the lens
      {500, 300, {434, 233}, true},      // virtual object
      {400, 140, {400, 140}, true},      // on the lens: the image is the object
      {349, 140, {2950, 3200}, false},   // just left of F1
      {351, 140, {-2050, -2800}, false}, // just right of F1
      // Reals stored as float, arithmetic in double: storing every partial
      // result as float would give 458 here.
      {1, 140, {457, 209}, true},
      // Near ties (258.50000885, 222.49999736): rounding a partial result to float tips them.
      {250, 83, {475, 259}, true},
      {130, 101, {461, 222}, true},
  };
  for (const OpticsCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "object (" << c.objX << ", " << c.objY << ")");
    const auto image = ConvergingLensRayIntersection(c.objX, c.objY);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(*image, c.image);
    EXPECT_EQ(ConvergingLensImage(c.objX, c.objY), c.image);
    EXPECT_EQ(InField(c.image), c.inField);
  }
}

TEST(ConvergingLensOptics, ObjectAtF1HasItsImageFarOutOnTheRayThroughTheCentre) {
  for (int16_t objY : {20, 140, 199, 201, 380}) {
    SCOPED_TRACE(objY);
    EXPECT_FALSE(ConvergingLensRayIntersection(350, objY).has_value());  // the two rays are parallel
    const ImagePoint image = ConvergingLensImage(350, objY);
    EXPECT_FALSE(InField(image));
    EXPECT_EQ(image.x, -2050);  // 49 focal lengths left of the lens, the virtual side
    // On the line from the tip through the lens centre (400, 200).
    EXPECT_EQ((image.y - 200) * (350 - 400), (objY - 200) * (image.x - 400));
  }
}

TEST(ConvergingLensOptics, FieldIsStrictOnAllFourSides) {
  EXPECT_TRUE(InField({1, 1}));
  EXPECT_TRUE(InField({638, 398}));
  EXPECT_FALSE(InField({0, 200}));
  EXPECT_FALSE(InField({639, 200}));
  EXPECT_FALSE(InField({300, 0}));
  EXPECT_FALSE(InField({300, 399}));
}

// The converging lens drawn for one object position on a bare screen.
struct Drawn : testing::Diagram {
  explicit Drawn(int16_t objX, int16_t objY, ImagePoint previousImage = {}) {
    s.g.objX = objX;
    s.g.objY = objY;
    s.g.imageX = previousImage.x;
    s.g.imageY = previousImage.y;
    Draw(DrawConvergingLens);
  }
};

TEST(ConvergingLensScreen, LabelsBarsAndSpecialCasesFollowTheObject) {
  const LabelCase cases[] = {
      {200, 140, "Objet réel", "Image réelle", false, false, true},
      {1, 20, "Objet réel", "Image réelle", true, false, true},
      {4, 20, "Objet réel", "Image réelle", false, false, true},
      {380, 100, "Objet réel", "Image virtuelle", false, false, true},
      {500, 300, "Objet virtuel", "Image réelle", false, false, true},
      {400, 140, "Objet réel", "Image virtuelle", false, false, true},
      {349, 140, "Objet réel", "Image réelle", false, true, false},
      {350, 140, "Objet réel", "Image virtuelle", false, true, false},
      {351, 140, "Objet réel", "Image virtuelle", false, true, false},
      {352, 140, "Objet réel", "Image virtuelle", false, false, false},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "object (" << c.objX << ", " << c.objY << ")");
    // A stale image in the field, as another screen may leave it.
    const Drawn d(c.objX, c.objY, {300, 150});
    ExpectLensLabels(d, c);
  }
}

TEST(ConvergingLensScreen, ObjectAtF1ShowsNoImageWhateverWasLeftBefore) {
  const Drawn d(350, 140, {467, 220});
  EXPECT_EQ(d.s.g.imageX, -2050);
  EXPECT_EQ(d.s.g.imageY, -2740);
  EXPECT_EQ(d.Count(12), 0);
  // Only the rays that need no image: 1b, 1c and the one to F2.
  EXPECT_GT(d.Share(350, 140, 400, 140, 3), 0.9);
  EXPECT_GT(d.Share(350, 140, 400, 200, 3), 0.9);
  EXPECT_GT(d.Share(400, 140, 450, 200, 3), 0.9);
  EXPECT_LT(d.Share(467, 220, 400, 220, 3), 0.3);  // rays of the stale image
  EXPECT_LT(d.Share(467, 220, 350, 140, 3), 0.3);
}

// The rays of the construction for an object and its image.
enum Ray { R1a, R1b, R1c, R2, R3, R4a, R4b, R5, R6, kRays };

struct RaysCase {
  int16_t objX, objY;
  ImagePoint image;
  const char* drawn;  // per ray: 'y' drawn, 'n' not, '-' lies on a drawn ray
};

TEST(ConvergingLensScreen, RaysDrawnDependOnObjectAndField) {
  const RaysCase cases[] = {
      {200, 140, {467, 220}, "nyyyyyyyy"},
      {380, 100, {367, 33}, "nyynynnyy"},
      // Object, centre and image on one line; the image on the ray to F2.
      {500, 300, {434, 233}, "y---ynnyy"},
      {349, 140, {2950, 3200}, "nyynnnnny"},
  };
  for (const RaysCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "object (" << c.objX << ", " << c.objY << ")");
    const Drawn d(c.objX, c.objY);
    ASSERT_EQ((ImagePoint{d.s.g.imageX, d.s.g.imageY}), c.image);
    const int ox = c.objX, oy = c.objY, ix = c.image.x, iy = c.image.y;
    const std::array<std::array<int, 4>, kRays> segments{{
        {0, oy, ox, oy}, {ox, oy, 400, oy}, {ox, oy, 400, 200}, {ix, iy, 400, oy}, {ix, iy, ox, oy},
        {ix, iy, 400, iy}, {400, iy, ox, oy}, {ix, iy, 400, 200}, {400, oy, 450, 200}}};
    for (int r = 0; r < kRays; ++r) {
      SCOPED_TRACE(::testing::Message() << "ray " << r);
      const auto& s = segments[r];
      const double share = d.Share(s[0], s[1], s[2], s[3], 3);
      if (c.drawn[r] == 'y') {
        EXPECT_GT(share, 0.8);
      } else if (c.drawn[r] == 'n') {
        EXPECT_LT(share, 0.4);
      }
    }
  }
}

TEST(ConvergingLensScreen, LimitsAreStoredBack) {
  struct Case {
    int16_t x, y, limitedX, limitedY;
  } cases[] = {{0, 200, 1, 201}, {-30, 5, 1, 20}, {700, 500, 639, 380}, {639, 199, 639, 199}, {1, 20, 1, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "object (" << c.x << ", " << c.y << ")");
    const Drawn d(c.x, c.y);
    EXPECT_EQ(d.s.g.objX, c.limitedX);
    EXPECT_EQ(d.s.g.objY, c.limitedY);
    EXPECT_EQ(d.Pixel(c.limitedX, (c.limitedY + 200) / 2), 14);
  }
}

TEST(ConvergingLensScreen, FrameShowsLensFocalPointsAndTexts) {
  const Drawn d(200, 140);
  EXPECT_EQ(d.s.g.elemX, 400);
  EXPECT_EQ(d.s.g.focus1X, 350);
  EXPECT_EQ(d.s.g.focus2X, 450);
  EXPECT_EQ(TextAt(d.text, 1, 26, 20), "LENTILLE CONVERGENTE");
  EXPECT_EQ(TextAt(d.text, 1, 55, 15), "Foyers F1 et F2");
  EXPECT_EQ(TextAt(d.text, 11, 1, 18), "Axe de la lentille");
  EXPECT_EQ(TextAt(d.text, 26, 5, 74), "Modifiez l'objet et sa place avec la souris ou avec les fleches du clavier");
  EXPECT_EQ(TextAt(d.text, 28, 13, 56), "Pour retour au MENU tapez une touche ou cliquez à droite");
  EXPECT_EQ(TextAt(d.text, 11, 56, 2), "F2");
  EXPECT_EQ(d.Pixel(300, 18), 3);   // title box below the title text
  EXPECT_EQ(d.Pixel(20, 200), 15);  // axis
  EXPECT_EQ(d.Pixel(400, 300), 15);  // lens
  EXPECT_EQ(d.Pixel(350, 197), 15);  // focal circles, radius 3
  EXPECT_EQ(d.Pixel(450, 203), 15);
  // Arrowheads pointing outwards: "/\" above, "\/" below, the lens over their middle.
  Surface expected;
  expected.sv.MoveCursor(24, 50);
  expected.sv.PrintLine("\\/");
  expected.sv.MoveCursor(2, 50);
  expected.sv.PrintLine("/\\");
  expected.sv.FillBox(398, 379, 402, 21, 15);
  for (int y : {16, 24, 31, 368, 376, 383})
    for (int x = 392; x < 408; ++x) EXPECT_EQ(d.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace lumiere
