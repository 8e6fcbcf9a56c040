// The converging-mirror screen: where the image of each object position
// lies, what the labels say, which rays and bars show, the crescent, and how
// the object steps over the mirror's band.
#include <string>

#include "session/text_readback.h"
#include "mirrors_lenses/mirror_optics.h"
#include "mirrors_lenses/screens.h"
#include "curved_mirror_checks.h"
#include "diagram_checks.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::CountOutsideLegend;
using testing::CurvedMirror;
using testing::ImageCase;
using testing::Note;
using testing::PixelOf;
using testing::RayShare;
using testing::RaysCase;
using testing::RunScreen;
using testing::TextAt;

using Drawn = testing::Diagram;

// The mirror at 495, its focal mark at 340 (not 350), the crescent between
// the circle (290, 200) r 220 and the ellipse (292, 200), right of the centres.
const CurvedMirror kMirror{.draw = DrawConvergingMirror,
                           .mirrorX = 495,
                           .title = "MIROIR CONVERGENT",
                           .focusColumn = 44,
                           .noteColumn = 25,
                           .focalMark = {{344, 200, 15}, {340, 196, 15}, {340, 198, 0}},
                           .circleX = 290,
                           .ellipseX = 292,
                           .rightOfCentre = true,
                           .coloursOverCrescent = {3}};  // only a ray crosses the crescent

void Draw(Drawn& d, int16_t objX, int16_t objY) { testing::DrawMirror(d, kMirror, objX, objY); }

TEST(ConvergingMirror, ImageLabelsAndBarsForEachKindOfPosition) {
  const ImageCase cases[] = {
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
  for (const ImageCase& c : cases) testing::CheckImageLabelsAndBars(kMirror, c);
}

TEST(ConvergingMirror, HeadingsAndFixedTexts) { testing::CheckHeadingsAndFixedTexts(kMirror); }

TEST(ConvergingMirror, RaysFollowTheObjectAndImage) {
  const RaysCase cases[] = {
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
  for (const RaysCase& c : cases) testing::CheckRays(kMirror, c);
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

TEST(ConvergingMirror, TheFillColoursTheCrescentOnly) {
  for (auto [x, y] : {std::pair<int16_t, int16_t>{200, 140}, {600, 250}, {1, 280}}) testing::CheckCrescentFill(kMirror, x, y);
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
