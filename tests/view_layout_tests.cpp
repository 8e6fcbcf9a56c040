// The window's picture: the whole-factor scale chosen for a desktop, where
// the picture sits in a window or a full screen, the arrow pointer drawn over
// it, the mouse position read back in mode pixels, and the bell's tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "platform/bell_tone.h"
#include "platform/pointer.h"
#include "platform/view_layout.h"

namespace lumiere {

void PrintTo(const ViewRect& v, std::ostream* os) { *os << v.w << "x" << v.h << "+" << v.x << "+" << v.y; }
void PrintTo(const ModePoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

TEST(ViewTest, DefaultScaleIsTheLargestThatFitsAtMostThree) {
  EXPECT_EQ(FittingScale(1280, 1024 - 32, 3), 2);
  EXPECT_EQ(FittingScale(1920, 1050, 3), 2);   // 1440 rows would not fit
  EXPECT_EQ(FittingScale(2560, 1400, 3), 2);
  EXPECT_EQ(FittingScale(2560, 1440, 3), 3);
  EXPECT_EQ(FittingScale(3840, 2100, 3), 3);   // capped
  EXPECT_EQ(FittingScale(3840, 2100, 0), 4);
  EXPECT_EQ(FittingScale(800, 470, 3), 1);     // never below one
}

TEST(ViewTest, PictureIsCentredAtAWholeFactorWithBlackBars) {
  EXPECT_EQ(PlaceView(1280, 960), (ViewRect{0, 0, 1280, 960}));
  EXPECT_EQ(PlaceView(1920, 1080), (ViewRect{320, 60, 1280, 960}));  // full screen HD
  EXPECT_EQ(PlaceView(1300, 1000), (ViewRect{10, 20, 1280, 960}));   // resized a little larger
  EXPECT_EQ(PlaceView(1279, 2000), (ViewRect{319, 760, 640, 480}));  // one pixel short of 2x
  EXPECT_EQ(PlaceView(3840, 2160), (ViewRect{640, 120, 2560, 1920}));  // 4x: not capped once the window is that large
  // Smaller than 640 x 480 (a tiny full screen): the largest 4:3 rectangle.
  EXPECT_EQ(PlaceView(320, 300), (ViewRect{0, 30, 320, 240}));
}

TEST(ViewTest, WindowPositionsBecomeModePixelsClampedToTheMode) {
  const ViewRect view{0, 32, 1280, 960};  // 2x, letterboxed in 1280 x 1024
  struct Case {
    int px, py, modeW, modeH;
    ModePoint expected;
  };
  const Case cases[] = {
      {0, 32, 640, 480, {0, 0}},
      {1, 33, 640, 480, {0, 0}},
      {2, 34, 640, 480, {1, 1}},
      {1279, 991, 640, 480, {639, 479}},
      {641, 512, 640, 480, {320, 240}},
      {100, 0, 640, 480, {50, 0}},        // in the bar above the picture
      {-5, 1023, 640, 480, {0, 479}},     // left of the window, in the bar below
      {5000, 500, 640, 480, {639, 234}},
      // The title's 320 x 200 on the same area: 4 window pixels a column, 4.8 a row.
      {3, 36, 320, 200, {0, 0}},
      {4, 37, 320, 200, {1, 1}},
      {1279, 991, 320, 200, {319, 199}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputToMode(c.px, c.py, view, c.modeW, c.modeH), c.expected)
        << "at " << c.px << "," << c.py << " in " << c.modeW << "x" << c.modeH;
  }
}

TEST(ViewTest, PointerMovedByTheProgramReadsBackAtTheSamePixel) {
  const ViewRect views[] = {{0, 0, 640, 480}, {0, 32, 1280, 960}, {320, 60, 1280, 960}, {7, 0, 1920, 1440}};
  const int modes[][2] = {{640, 480}, {320, 200}};
  for (const ViewRect& view : views) {
    for (const auto& mode : modes) {
      for (int x = 0; x < mode[0]; ++x) {
        const int y = x * (mode[1] - 1) / (mode[0] - 1);
        int px = 0, py = 0;
        ModeToOutput(x, y, view, mode[0], mode[1], px, py);
        ASSERT_EQ(OutputToMode(px, py, view, mode[0], mode[1]),
                  (ModePoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}))
            << "view x " << view.x << " w " << view.w << ", mode " << mode[0] << "x" << mode[1];
      }
    }
  }
}

TEST(PointerTest, ArrowHasItsTipAtThePositionWhiteInsideBlackAround) {
  constexpr int kW = 40, kH = 40;
  constexpr uint32_t kBack = 0x11, kBlackPx = 0xB0, kWhitePx = 0xFF;
  std::vector<uint32_t> pixels(kW * kH, kBack);
  DrawPointer(pixels.data(), kW, kH, 10, 12, kBlackPx, kWhitePx);
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * kW + x]; };

  EXPECT_EQ(at(10, 12), kBlackPx);  // the tip
  EXPECT_EQ(at(9, 12), kBack);
  EXPECT_EQ(at(11, 12), kBack);
  EXPECT_EQ(at(11, 16), kWhitePx);  // inside the head
  int min_x = kW, max_x = -1, min_y = kH, max_y = -1, white = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (at(x, y) == kBack) continue;
      min_x = std::min(min_x, x), max_x = std::max(max_x, x);
      min_y = std::min(min_y, y), max_y = std::max(max_y, y);
      white += at(x, y) == kWhitePx;
      // No white pixel touches the background: the outline is closed.
      if (at(x, y) == kWhitePx) {
        EXPECT_NE(at(x - 1, y), kBack) << x << "," << y;
        EXPECT_NE(at(x + 1, y), kBack) << x << "," << y;
        EXPECT_NE(at(x, y - 1), kBack) << x << "," << y;
        EXPECT_NE(at(x, y + 1), kBack) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(min_x, 10);
  EXPECT_EQ(max_x, 10 + kPointerWidth - 1);
  EXPECT_EQ(min_y, 12);
  EXPECT_EQ(max_y, 12 + kPointerHeight - 1);
  EXPECT_GT(white, 40);
}

TEST(PointerTest, ArrowAtTheEdgeIsClipped) {
  constexpr int kW = 16, kH = 20;
  // Guard cells around the buffer catch a write outside it.
  std::vector<uint32_t> guarded(kW * kH + 2 * kW, 0);
  uint32_t* pixels = guarded.data() + kW;
  DrawPointer(pixels, kW, kH, 12, 10, 1, 2);   // runs off the right and the bottom
  DrawPointer(pixels, kW, kH, -5, -8, 1, 2);   // starts above and to the left
  for (int i = 0; i < kW; ++i) {
    EXPECT_EQ(guarded[static_cast<size_t>(i)], 0u);
    EXPECT_EQ(guarded[guarded.size() - 1 - static_cast<size_t>(i)], 0u);
  }
  EXPECT_EQ(pixels[10 * kW + 12], 1u);  // the tip of the first arrow
  // Row 9 of the arrow drawn at -8 is buffer row 1: its outline at column 9 - 5 = 4.
  EXPECT_EQ(pixels[1 * kW + 4], 1u);
  // Columns past the right edge must not wrap onto the start of later rows.
  for (int y = 11; y < kH; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[y * kW + x], 0u) << x << "," << y;
  }
}

TEST(BellTest, ToneIsSoft800HzWithFadesAndAGap) {
  constexpr int kRate = 48000;
  const std::vector<int16_t> samples = BellSamples(kRate);
  const int tone = kRate / 5;  // 0.2 s
  ASSERT_GT(static_cast<int>(samples.size()), tone + kRate / 25);  // then at least 40 ms of silence

  auto peak = [&](int from, int to) {
    int p = 0;
    for (int i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(samples[static_cast<size_t>(i)])));
    return p;
  };
  const int loudest = peak(0, tone);
  EXPECT_GT(loudest, 32767 / 8);
  EXPECT_LT(loudest, 32767 / 2);  // soft
  // No click: the first and last millisecond of the tone are nearly silent.
  EXPECT_LT(peak(0, kRate / 1000), loudest / 4);
  EXPECT_LT(peak(tone - kRate / 1000, tone), loudest / 4);
  EXPECT_EQ(peak(tone, static_cast<int>(samples.size())), 0);

  int crossings = 0;
  for (int i = 1; i < tone; ++i) {
    crossings += (samples[static_cast<size_t>(i - 1)] < 0) != (samples[static_cast<size_t>(i)] < 0);
  }
  EXPECT_NEAR(crossings, 2 * 800 / 5, 6);  // two a period for 0.2 s
}

}  // namespace
}  // namespace lumiere
