// The diverging-mirror screen: where the image of each object position lies,
// what the labels say, which rays and bars show, the crescent, and the limits
// that keep the object off the focal point.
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
using testing::Padded;
using testing::PixelOf;
using testing::RaysCase;
using testing::RunScreen;
using testing::TextAt;

using Drawn = testing::Diagram;

// The mirror at 295, its focal mark (radius 4) at 410, the crescent between
// the circle (514, 200) r 220 and the ellipse (512, 200), left of the centres.
const CurvedMirror kMirror{.draw = DrawDivergingMirror,
                           .mirrorX = 295,
                           .title = "MIROIR DIVERGENT",
                           .focusColumn = 55,
                           .noteColumn = 60,
                           .focalMark = {{410, 204, 15}, {410, 202, 0}},
                           .circleX = 514,
                           .ellipseX = 512,
                           .rightOfCentre = false,
                           .coloursOverCrescent = {3, 14}};  // rays, the object bar

void Draw(Drawn& d, int16_t objX, int16_t objY) { testing::DrawMirror(d, kMirror, objX, objY); }

TEST(DivergingMirror, ImageLabelsAndBarsForEachKindOfPosition) {
  const ImageCase cases[] = {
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
  for (const ImageCase& c : cases) testing::CheckImageLabelsAndBars(kMirror, c);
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

TEST(DivergingMirror, HeadingsAndFixedTexts) { testing::CheckHeadingsAndFixedTexts(kMirror); }

TEST(DivergingMirror, RaysFollowTheObjectAndImage) {
  const RaysCase cases[] = {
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
  for (const RaysCase& c : cases) testing::CheckRays(kMirror, c);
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

TEST(DivergingMirror, TheFillColoursTheCrescentOnly) {
  for (auto [x, y] : {std::pair<int16_t, int16_t>{200, 140}, {350, 250}, {3, 120}}) testing::CheckCrescentFill(kMirror, x, y);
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
