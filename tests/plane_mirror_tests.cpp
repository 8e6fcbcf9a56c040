// The plane mirror of chapter 2: mirror image, labels following object and
// image, the fan of rays every 10 pixels, and the limits.
#include "session/text_readback.h"
#include "mirrors_lenses/screens.h"
#include "diagram_checks.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::Surface;
using testing::TextAt;

struct Drawn : testing::Diagram {
  Drawn(int16_t objX, int16_t objY) {
    s.g.objX = objX;
    s.g.objY = objY;
    Draw(DrawPlaneMirror);
  }
};

TEST(PlaneMirrorScreen, StartShowsRealObjectVirtualImageAndThirteenRays) {
  const Drawn d(260, 80);
  EXPECT_EQ(d.s.g.elemX, 400);
  EXPECT_EQ(d.s.g.imageX, 540);
  EXPECT_EQ(d.s.g.imageY, 80);
  EXPECT_EQ(TextAt(d.text, 4, 27, 12), " Objet réel ");
  EXPECT_EQ(TextAt(d.text, 14, 59, 17), " Image virtuelle ");
  // Object light red, 4 pixels wide; image yellow, 2 pixels wide.
  EXPECT_EQ(d.Pixel(263, 150), 12);
  EXPECT_EQ(d.Pixel(264, 150), 0);
  EXPECT_EQ(d.Pixel(541, 150), 14);
  EXPECT_EQ(d.Pixel(542, 150), 0);
  EXPECT_EQ(d.s.g.objBarW, 3);
  EXPECT_EQ(d.s.g.imageBarW, 1);
  // Each ray in the foreground colour: tip to mirror, mirror to image, and
  // the reflected ray in front of the mirror. Their exact midpoints:
  for (int rayY = 80; rayY <= 200; rayY += 10) {
    SCOPED_TRACE(rayY);
    EXPECT_EQ(d.Pixel(330, 40 + rayY / 2), 15);          // (260, 80) to (400, rayY)
    EXPECT_EQ(d.Pixel(470, 40 + rayY / 2), 15);          // (400, rayY) to (540, 80)
    EXPECT_EQ(d.Pixel(330, 3 * rayY / 2 - 40), 15);      // (540, 80) to (120, 3 rayY - 160)
  }
  EXPECT_EQ(d.Pixel(470, 145), 0);  // no fourteenth ray below the axis
  EXPECT_EQ(d.Pixel(330, 145), 0);
  EXPECT_EQ(d.Pixel(500, 80), 15);  // the line joining the tips through the mirror
}

TEST(PlaneMirrorScreen, ObjectBehindTheMirrorHasARealImageAndNoReflectedRays) {
  const Drawn d(500, 300);
  EXPECT_EQ(d.s.g.imageX, 300);
  EXPECT_EQ(d.s.g.imageY, 300);
  EXPECT_EQ(TextAt(d.text, 4, 57, 15), " Objet virtuel ");
  EXPECT_EQ(TextAt(d.text, 14, 29, 8), " Image r");  // the image bar covers column 38
  EXPECT_EQ(d.Pixel(501, 250), 12);
  EXPECT_EQ(d.Pixel(502, 250), 0);
  EXPECT_EQ(d.Pixel(303, 250), 14);
  for (int rayY = 300; rayY >= 200; rayY -= 10) {
    SCOPED_TRACE(rayY);
    EXPECT_EQ(d.Pixel(450, (300 + rayY) / 2), 15);
    EXPECT_EQ(d.Pixel(350, (300 + rayY) / 2), 15);
    // A reflected ray from (300, 300) through (400, rayY) would cross x = 450 here.
    if (rayY <= 260) {
      EXPECT_EQ(d.Pixel(450, 3 * rayY / 2 - 150), 0);
    }
  }
  EXPECT_EQ(d.Pixel(450, 247), 0);  // no twelfth ray
}

TEST(PlaneMirrorScreen, ObjectOnTheAxisDrawsOnlyTheFixedPart) {
  const Drawn d(300, 200);
  EXPECT_EQ(d.s.g.objY, 200);
  EXPECT_EQ(d.Count(12), 0);
  EXPECT_EQ(d.Count(14), 0);
  EXPECT_EQ(TextAt(d.text, 4, 1, 80), std::string(80, ' '));
  EXPECT_EQ(TextAt(d.text, 2, 45, 11), "MIROIR PLAN");
  EXPECT_EQ(TextAt(d.text, 11, 1, 18), "Axe du miroir plan");
  EXPECT_EQ(TextAt(d.text, 25, 15, 62), "Déplacez l'objet avec les flêches du clavier ou avec la souris");
  EXPECT_EQ(TextAt(d.text, 27, 13, 65), "Tapez une autre touche ou cliquez à droite pour retourner au MENU");
  for (int row = 6; row <= 21; ++row) EXPECT_EQ(TextAt(d.text, row, 50, 1), "V") << row;
  EXPECT_EQ(d.Pixel(402, 100), 15);  // mirror
  EXPECT_EQ(d.Pixel(402, 340), 0);
  EXPECT_EQ(d.Pixel(380, 38), 3);    // title box
  EXPECT_EQ(d.Pixel(10, 200), 15);   // axis
  // Above the texts, only the axis crosses the column between object and mirror.
  for (int y = 0; y < 380; ++y) {
    if (y != 200) {
      EXPECT_EQ(d.Pixel(350, y), 0) << y;
    }
  }
}

TEST(PlaneMirrorScreen, TwentyDownPressesFromTheStartBringTheObjectOntoTheAxis) {
  std::string script = "wait 50\n";
  for (int i = 0; i < 20; ++i) script += "key Down\nwait 20\n";
  script += "state a\n";
  const HeadlessResult r = testing::RunScreen(ScreenId::PlaneMirrorScreen, script);
  ASSERT_EQ(r.captures.size(), 1u);
  const Capture& c = r.captures[0];
  EXPECT_EQ(c.screen, ScreenId::PlaneMirrorScreen);
  EXPECT_EQ(c.globals.objX, 260);
  EXPECT_EQ(c.globals.objY, 200);
  int barPixels = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) barPixels += c.frame.At(x, y) == 12 || c.frame.At(x, y) == 14;
  EXPECT_EQ(barPixels, 0);
  EXPECT_EQ(TextAt(c.text, 2, 45, 11), "MIROIR PLAN");
  EXPECT_EQ(TextAt(c.text, 4, 1, 80), std::string(80, ' '));
  EXPECT_EQ(TextAt(c.text, 14, 1, 49), std::string(49, ' '));
}

TEST(PlaneMirrorScreen, ObjectOnTheMirrorIsVirtualAndItsOwnImage) {
  const Drawn d(400, 84);
  EXPECT_EQ(TextAt(d.text, 4, 45, 13), "Objet virtuel");
  EXPECT_EQ(TextAt(d.text, 14, 42, 9), "Image vir");  // the rays along the mirror cross column 51
  EXPECT_EQ(d.s.g.objBarW, 1);
  EXPECT_EQ(d.s.g.imageBarW, 1);
  EXPECT_EQ(d.s.g.imageX, 400);
  // The reflected rays run down the mirror line to 3 * 194 - 168.
  EXPECT_EQ(d.Pixel(400, 410), 15);
  EXPECT_EQ(d.Pixel(400, 420), 0);
}

TEST(PlaneMirrorScreen, FanStopsShortOfTheAxisWhenTheHeightIsNotAMultipleOfTen) {
  const Drawn d(260, 84);
  EXPECT_EQ(d.Pixel(470, (194 + 84) / 2), 15);  // last ray meets the mirror at 194
  EXPECT_EQ(d.Pixel(470, (204 + 84) / 2), 0);
}

TEST(PlaneMirrorScreen, LabelsFollowTheObjectUpToTheLimits) {
  const Drawn right(580, 100);
  EXPECT_EQ(TextAt(right.text, 4, 67, 14), " Objet virtuel");  // fills the row to column 80
  EXPECT_EQ(TextAt(right.text, 14, 19, 14), " Image réelle ");
  const Drawn left(210, 100);
  EXPECT_EQ(TextAt(left.text, 4, 20, 12), " Objet réel ");
  EXPECT_EQ(TextAt(left.text, 14, 66, 15), "Image virtuelle");
}

TEST(PlaneMirrorScreen, LimitsAreStoredBack) {
  struct Case {
    int16_t x, y, limitedX, limitedY;
  } cases[] = {{0, 0, 210, 80}, {700, 500, 580, 330}, {300, 200, 300, 200}, {10, 470, 210, 330}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "object (" << c.x << ", " << c.y << ")");
    const Drawn d(c.x, c.y);
    EXPECT_EQ(d.s.g.objX, c.limitedX);
    EXPECT_EQ(d.s.g.objY, c.limitedY);
  }
}

}  // namespace
}  // namespace lumiere
