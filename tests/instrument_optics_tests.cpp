// The chapter-4 optics without pixels: the images of the zoom's objective and
// the eye's lens, the film's and the lens's steps, the microscope's and the
// telescope's final images.
#include <gtest/gtest.h>

#include "instruments/instrument_optics.h"

namespace lumiere {
namespace {

constexpr ImagePoint kLast{7, 9};  // an earlier image, kept where no new one forms

TEST(ObjectiveImage, FollowsTheThinLensRelationWithEachScreensRounding) {
  struct Case {
    int16_t objX, objY, focus2X;
    ImagePoint zoom, eye;  // SlopeRatio::Single, SlopeRatio::Double
  };
  const Case cases[] = {
      // f = 100, object 350 left: the image 140 right, 0.4 times as high, inverted.
      {50, 50, 500, {540, 260}, {540, 260}},
      {50, 100, 500, {540, 240}, {540, 240}},
      // f = 118, object 280 left: the image 203.95 right, 109.3 below the axis.
      {120, 50, 518, {604, 309}, {604, 309}},
      // The two roundings of the slopes' ratio part by a pixel here.
      {8, 100, 472, {488, 222}, {489, 223}},
      {57, 100, 463, {477, 222}, {477, 223}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.objX << "," << c.objY << " F2 " << c.focus2X);
    EXPECT_EQ(ObjectiveImage(c.objX, c.objY, c.focus2X, kLast, SlopeRatio::Single), c.zoom);
    EXPECT_EQ(ObjectiveImage(c.objX, c.objY, c.focus2X, kLast, SlopeRatio::Double), c.eye);
  }
}

TEST(ObjectiveImage, WhereARayPairMeetsNowhereTheLastImageStays) {
  for (SlopeRatio ratio : {SlopeRatio::Single, SlopeRatio::Double}) {
    // A tip on the axis: the ray through F2 has no slope.
    EXPECT_EQ(ObjectiveImage(50, 200, 500, kLast, ratio), kLast);
    // A tip at F1 (x = 300): the rays are parallel; the height stays, x is
    // where the ray through F2 reaches it: (9 + 550) / 1.5.
    EXPECT_EQ(ObjectiveImage(300, 50, 500, kLast, ratio), (ImagePoint{373, 9}));
  }
}

TEST(InstrumentSteps, LensWidthFilmAndAccommodation) {
  const std::pair<int16_t, int16_t> widths[] = {{470, 15}, {476, 15}, {478, 14}, {500, 7}, {505, 5}, {518, 1}};
  for (auto [focus2X, half] : widths) EXPECT_EQ(LensHalfWidth(focus2X), half) << focus2X;

  EXPECT_EQ(FilmStep(532, 540), 1);
  EXPECT_EQ(FilmStep(545, 540), -1);
  EXPECT_EQ(FilmStep(540, 540), 0);

  struct Retina {
    int16_t imageX, step;
    bool sharp;
  };
  const Retina retina[] = {{500, 1, false}, {530, 1, false}, {531, 0, true},
                           {534, 0, true},  {535, -1, false}, {600, -1, false}};
  for (const Retina& r : retina) {
    EXPECT_EQ(AccommodationStep(r.imageX), r.step) << r.imageX;
    EXPECT_EQ(OnRetina(r.imageX), r.sharp) << r.imageX;
  }
}

TEST(MicroscopeFinalImage, SharpInANarrowBandOfTheIntermediateImage) {
  struct Case {
    int16_t objX;
    float d;
    int16_t imageX, imageY, exitRayY;
    bool sharp;
  };
  // imageX = round(640 (objX - 490) / (objX + 80)), the tip on the line from
  // the eyepiece centre through the intermediate tip (objY = 220).
  const Case cases[] = {
      {485, 566, -6, 351, 179, false}, {490, 560, 0, 360, 177, false}, {491, 559, 1, 362, 177, true},
      {493, 557, 3, 366, 176, true},   {495, 554, 6, 370, 175, true},  {496, 553, 7, 373, 175, false},
      {500, 549, 11, 383, 173, false},
  };
  for (const Case& c : cases) {
    const MicroscopeImage m = MicroscopeFinalImage(c.objX, 220);
    EXPECT_EQ(m.d, c.d) << c.objX;
    EXPECT_EQ((ImagePoint{m.imageX, m.imageY}), (ImagePoint{c.imageX, c.imageY})) << c.objX;
    EXPECT_EQ(m.exitRayY, c.exitRayY) << c.objX;
    EXPECT_EQ(MicroscopeSharp(c.objX), c.sharp) << c.objX;
  }
}

TEST(GalileanTelescopeImage, VirtualObjectBehindTheDivergingEyepiece) {
  struct Case {
    int16_t elemX;
    float d, v;
    int16_t imageX, imageY;
    bool sharp;
  };
  const Case cases[] = {
      {400, 135, 30.681818f, 369, 193, true},
      {500, 35, 87.5f, 412, 125, true},      // 412.5 rounds to even
      {508, 27, 337.5f, 170, -175, false},   // far and upside: not sharp
      {510, 25, 123.0f, 387, 52, true},      // d = f: v stays the last one (123)
  };
  for (const Case& c : cases) {
    const TelescopeImage t = GalileanTelescopeImage(535, 230, c.elemX, 123.0f);
    EXPECT_EQ(t.d, c.d) << c.elemX;
    EXPECT_EQ(t.v, c.v) << c.elemX;
    EXPECT_EQ((ImagePoint{t.imageX, t.imageY}), (ImagePoint{c.imageX, c.imageY})) << c.elemX;
    EXPECT_EQ(TelescopeSharp(t.imageY), c.sharp) << c.elemX;
  }
}

}  // namespace
}  // namespace lumiere
