// The thick ray and the framed panel shared by several screens.
#include "services/figures.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::Surface;

TEST(Figures, ThickRayIsNLinesShiftedDiagonallyWithoutTheBaseLine) {
  Surface s;
  DrawThickRay(s.sv, 0, 0, 10, 0, 14, 3);
  for (int k = 1; k <= 3; ++k) {
    for (int x = 0; x <= 14; ++x) {
      EXPECT_EQ(s.Pixel(x, k), (x >= k && x <= 10 + k) ? 14 : 0) << "x " << x << " row " << k;
    }
  }
  for (int x = 0; x <= 14; ++x) EXPECT_EQ(s.Pixel(x, 0), 0) << x;
  EXPECT_EQ(s.Pixel(5, 4), 0);
  Surface t;
  DrawThickRay(t.sv, 0, 0, 10, 0, 14, 0);
  DrawThickRay(t.sv, 0, 0, 10, 0, 14, -2);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(t.Pixel(x, y), 0);
}

TEST(Figures, PanelHasShadowFrameOutlineAndFaceAndCarriesItsCornerInTheObject) {
  Surface s;
  s.sv.FillBox(0, 0, 639, 479, 1);
  DrawPanel(s.sv, s.g, 405, 8, 580, 55, PanelColours{8, 15, 0, 11}, 5);
  EXPECT_EQ(s.g.objX, 405);
  EXPECT_EQ(s.g.objY, 8);
  // The shadow shows only where it sticks out beyond the frame.
  EXPECT_EQ(s.Pixel(590, 60), 8);
  EXPECT_EQ(s.Pixel(585, 13), 8);
  EXPECT_EQ(s.Pixel(415, 58), 8);
  EXPECT_EQ(s.Pixel(591, 30), 1);
  EXPECT_EQ(s.Pixel(414, 58), 1);
  EXPECT_EQ(s.Pixel(590, 61), 1);
  // The frame, 4 wider and 2 taller on each side than the face.
  EXPECT_EQ(s.Pixel(401, 6), 15);
  EXPECT_EQ(s.Pixel(584, 57), 15);
  EXPECT_EQ(s.Pixel(400, 30), 1);
  EXPECT_EQ(s.Pixel(402, 30), 15);
  // The black outline on the face's border, the face inside it with its gaps.
  EXPECT_EQ(s.Pixel(405, 30), 0);
  EXPECT_EQ(s.Pixel(580, 8), 0);
  EXPECT_EQ(s.Pixel(406, 30), 15);  // the two-pixel gap at the sides shows the frame
  EXPECT_EQ(s.Pixel(407, 9), 11);
  EXPECT_EQ(s.Pixel(578, 54), 11);
  EXPECT_EQ(s.Pixel(500, 8), 0);
  EXPECT_EQ(s.Pixel(579, 30), 15);
}

}  // namespace
}  // namespace lumiere
