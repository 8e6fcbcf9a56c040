// The frame as the learner sees it: the palette's colours with the pointer
// drawn over them, only the rows that changed composed again, and the
// picture enlarged to every size the window and the page use, sharply (each
// frame pixel's centre its exact colour, blends only on the one screen pixel
// between two frame pixels) or by whole factors; the mouse mapping reads
// each screen pixel back as the frame pixel it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "app/options.h"
#include "platform/frame_composer.h"
#include "platform/frame_scaler.h"
#include "platform/pointer.h"
#include "platform/view_layout.h"

namespace lumiere {
namespace {

uint32_t Packed(const Rgb& c) { return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

// A frame of `w` x `h` whose neighbouring pixels mostly differ: sixteen
// colours far apart, in a pattern that repeats neither across nor down.
std::unique_ptr<Frame> PatternFrame(int w, int h) {
  auto frame = std::make_unique<Frame>();
  frame->width = w, frame->height = h;
  for (int i = 0; i < 16; ++i) {
    frame->palette[static_cast<size_t>(i)] = {static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i * 13),
                                              static_cast<uint8_t>((i * 97) % 256)};
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) frame->pixels[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>((x * 7 + y * 3 + x / 5) % 16);
  }
  frame->generation = 1;
  return frame;
}

struct Shown {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

Shown Show(FrameComposer& composer, const Frame& frame, int view_w, int view_h, Scaling scaling) {
  Shown shown{view_w, view_h, std::vector<uint32_t>(static_cast<size_t>(view_w) * view_h)};
  composer.Invalidate();
  const RowSpan rows = composer.Compose(frame);
  FrameScaler scaler;
  scaler.Prepare(composer.width(), composer.height(), view_w, view_h, scaling);
  scaler.Draw(composer.words(), rows, shown.pixels.data(), view_w);
  return shown;
}

struct ViewCase {
  int view_w, view_h;
  const char* where;
};
// Views of the window and the page: first windows, full screens, resized windows, phones.
constexpr ViewCase kViews[] = {
    {640, 480, "factor 1"},
    {980, 735, "first window on 1366 x 768"},
    {1024, 768, "full screen 1366 x 768"},
    {1280, 960, "1280 x 1024, factor 2"},
    {1396, 1047, "first window on 1920 x 1080"},
    {1440, 1080, "full screen 1920 x 1080"},
    {900, 675, "a window resized to 900 x 700"},
    {1080, 810, "phone held upright, 412 CSS px at 2.625"},
    {1432, 1074, "phone sideways, 409 CSS px high at 2.625"},
    {1536, 1152, "laptop at 125 %"},
    {1920, 1440, "factor 3"},
};
constexpr int kModes[][2] = {{640, 480}, {320, 200}};

TEST(FrameScalerTest, SharpScalingShowsEveryFramePixelAtItsCentreAndBlendsOnlyBetweenTwo) {
  for (const auto& mode : kModes) {
    const auto frame = PatternFrame(mode[0], mode[1]);
    FrameComposer composer(Packed, PointerDrawing::Hidden);
    for (const ViewCase& view : kViews) {
      SCOPED_TRACE(::testing::Message() << view.where << ", mode " << mode[0] << "x" << mode[1]);
      const Shown shown = Show(composer, *frame, view.view_w, view.view_h, Scaling::Sharp);
      const ViewRect rect{0, 0, view.view_w, view.view_h};
      for (int y = 0; y < mode[1]; ++y) {
        for (int x = 0; x < mode[0]; ++x) {
          int px = 0, py = 0;
          ModeToOutput(x, y, rect, mode[0], mode[1], px, py);
          ASSERT_EQ(shown.At(px, py), Packed(frame->palette[frame->At(x, y)])) << "frame pixel " << x << "," << y;
        }
      }
      // Along each axis, each screen pixel shows one frame pixel or mixes two
      // neighbours, and no two screen pixels in a row mix the same two.
      for (const auto& [mode_extent, view_extent] : {std::pair{mode[0], view.view_w}, std::pair{mode[1], view.view_h}}) {
        const std::vector<AxisTap> taps = AxisTaps(mode_extent, view_extent, Scaling::Sharp);
        for (size_t o = 1; o < taps.size(); ++o) {
          const bool both_blend = taps[o].weight != 0 && taps[o - 1].weight != 0;
          ASSERT_FALSE(both_blend && taps[o].from == taps[o - 1].from) << "screen pixels " << o - 1 << " and " << o;
          ASSERT_LE(taps[o].from - taps[o - 1].from, 1) << "a frame pixel skipped at " << o;
        }
      }
    }
  }
}

TEST(FrameScalerTest, WholeScalingShowsOnlyFrameColoursWhereTheMouseReadsThem) {
  for (const auto& mode : kModes) {
    const auto frame = PatternFrame(mode[0], mode[1]);
    FrameComposer composer(Packed, PointerDrawing::Hidden);
    for (const ViewCase& view : {ViewCase{1280, 960, "2x"}, ViewCase{640, 480, "1x"}, ViewCase{1920, 1440, "3x"}}) {
      SCOPED_TRACE(::testing::Message() << view.where << ", mode " << mode[0] << "x" << mode[1]);
      const Shown shown = Show(composer, *frame, view.view_w, view.view_h, Scaling::Whole);
      const ViewRect rect{0, 0, view.view_w, view.view_h};
      for (int oy = 0; oy < view.view_h; oy += 3) {
        for (int ox = 0; ox < view.view_w; ++ox) {
          const ModePoint m = OutputToMode(ox + 0.5, oy + 0.5, rect, mode[0], mode[1]);
          ASSERT_EQ(shown.At(ox, oy), Packed(frame->palette[frame->At(m.x, m.y)])) << "screen " << ox << "," << oy;
        }
      }
    }
  }
}

// The mouse mapping is the scaler's inverse: the frame pixel that weighs
// more in a screen pixel is the one the mouse reads there, and a press at
// the centre of a frame pixel, wherever it is made inside it, reads that pixel.
TEST(FrameScalerTest, MouseReadsTheFramePixelEachScreenPixelShows) {
  for (const auto& mode : kModes) {
    for (const ViewCase& view : kViews) {
      SCOPED_TRACE(::testing::Message() << view.where << ", mode " << mode[0] << "x" << mode[1]);
      const ViewRect rect{13, 7, view.view_w, view.view_h};  // letterboxed: the mapping starts at the view
      for (const auto& [mode_extent, view_extent, origin, across] :
           {std::tuple{mode[0], view.view_w, rect.x, true}, std::tuple{mode[1], view.view_h, rect.y, false}}) {
        const std::vector<AxisTap> taps = AxisTaps(mode_extent, view_extent, Scaling::Sharp);
        auto mouse = [&, across = across](double p) {  // a structured binding captured by copy
          const ModePoint m = across ? OutputToMode(p, rect.y, rect, mode[0], mode[1])
                                     : OutputToMode(rect.x, p, rect, mode[0], mode[1]);
          return across ? m.x : m.y;
        };
        for (int o = 0; o < view_extent; ++o) {
          const AxisTap& tap = taps[static_cast<size_t>(o)];
          const int read = mouse(origin + o + 0.5);
          if (tap.weight < 128) {
            ASSERT_EQ(read, tap.from) << "screen pixel " << o;
          } else if (tap.weight > 128) {
            ASSERT_EQ(read, tap.from + 1) << "screen pixel " << o;
          }
        }
        for (int m = 0; m < mode_extent; ++m) {
          const double centre = origin + (m + 0.5) * view_extent / mode_extent;
          ASSERT_EQ(mouse(centre), m) << "centre of frame pixel " << m;
        }
        EXPECT_EQ(mouse(origin - 40.0), 0);                       // in the bar before the picture
        EXPECT_EQ(mouse(origin + view_extent + 40.0), mode_extent - 1);  // and after it
      }
    }
  }
}

TEST(FrameScalerTest, DrawingTheChangedRowsGivesThePictureDrawnWhole) {
  for (const auto& mode : kModes) {
    auto frame = PatternFrame(mode[0], mode[1]);
    FrameComposer composer(Packed, PointerDrawing::Drawn);
    frame->pointerVisible = true;
    frame->pointerX = 100, frame->pointerY = 20;
    for (const ViewCase& view : {kViews[2], kViews[6], kViews[8]}) {
      SCOPED_TRACE(::testing::Message() << view.where << ", mode " << mode[0] << "x" << mode[1]);
      Shown shown = Show(composer, *frame, view.view_w, view.view_h, Scaling::Sharp);
      auto changed = PatternFrame(mode[0], mode[1]);
      *changed = *frame;
      for (int x = 30; x < 90; ++x) changed->pixels[static_cast<size_t>(77 * mode[0] + x)] = 3;  // one row redrawn
      changed->pointerY = 60;  // and the pointer moved down
      changed->generation = 2;
      FrameScaler scaler;
      scaler.Prepare(mode[0], mode[1], view.view_w, view.view_h, Scaling::Sharp);
      const RowSpan rows = composer.Compose(*changed);
      EXPECT_EQ(rows.first, 20);
      EXPECT_EQ(rows.last, 77);
      const RowSpan written = scaler.Draw(composer.words(), rows, shown.pixels.data(), view.view_w);
      EXPECT_LT(written.last - written.first + 1, view.view_h);
      FrameComposer fresh(Packed, PointerDrawing::Drawn);
      const Shown whole = Show(fresh, *changed, view.view_w, view.view_h, Scaling::Sharp);
      ASSERT_EQ(shown.pixels, whole.pixels);
    }
  }
}

// The page draws only the changed rectangle: composed, scaled and written
// there alone, the view is the picture drawn whole, and it is far smaller.
TEST(FrameScalerTest, DrawingTheChangedRectangleGivesThePictureDrawnWhole) {
  struct Change {
    const char* what;
    void (*change)(Frame&);
    ColumnSpan columns;  // the mode columns found changed
  };
  const Change changes[] = {
      {"a short stroke and the pointer moved down", [](Frame& f) {
         for (int x = 30; x < 90; ++x) f.pixels[static_cast<size_t>(77 * f.width + x)] = 3;
         f.pointerY = 60;
       }, {30, 110}},
      {"two pixels far apart on two rows", [](Frame& f) {
         f.pixels[static_cast<size_t>(40 * f.width + 200)] ^= 1;
         f.pixels[static_cast<size_t>(45 * f.width + 7)] ^= 1;
       }, {7, 200}},
      {"the last column", [](Frame& f) { f.pixels[static_cast<size_t>(f.width - 1)] ^= 1; }, {-1, -1}},
  };
  for (const auto& mode : kModes) {
    for (const Change& change : changes) {
      for (const ViewCase& view : {kViews[1], kViews[8], kViews[10]}) {
        SCOPED_TRACE(::testing::Message() << change.what << ", " << view.where << ", mode " << mode[0] << "x" << mode[1]);
        auto frame = PatternFrame(mode[0], mode[1]);
        frame->pointerVisible = true;
        frame->pointerX = 100, frame->pointerY = 20;
        FrameComposer composer(Packed, PointerDrawing::Drawn);
        Shown shown = Show(composer, *frame, view.view_w, view.view_h, Scaling::Sharp);
        change.change(*frame);
        ++frame->generation;
        FrameScaler scaler;
        scaler.Prepare(mode[0], mode[1], view.view_w, view.view_h, Scaling::Sharp);
        const RowSpan rows = composer.Compose(*frame);
        const ColumnSpan columns = composer.ChangedColumns();
        const ColumnSpan expected = change.columns.first < 0 ? ColumnSpan{mode[0] - 1, mode[0] - 1} : change.columns;
        EXPECT_EQ(columns.first, expected.first);
        EXPECT_EQ(columns.last, expected.last);
        const ViewArea written = scaler.Draw(composer.words(), rows, columns, shown.pixels.data(), view.view_w);
        const double share = static_cast<double>(written.columns.last - written.columns.first + 1) / view.view_w;
        EXPECT_LT(share, (expected.last - expected.first + 3.0) / mode[0]);
        FrameComposer fresh(Packed, PointerDrawing::Drawn);
        const Shown whole = Show(fresh, *frame, view.view_w, view.view_h, Scaling::Sharp);
        ASSERT_EQ(shown.pixels, whole.pixels);
        // The columns written are all those showing a changed mode column.
        const std::vector<AxisTap> taps = AxisTaps(mode[0], view.view_w, Scaling::Sharp);
        for (int o = 0; o < view.view_w; ++o) {
          const AxisTap& tap = taps[static_cast<size_t>(o)];
          const bool shows = tap.from <= expected.last && (tap.weight ? tap.from + 1 : tap.from) >= expected.first;
          ASSERT_EQ(shows, o >= written.columns.first && o <= written.columns.last) << "view column " << o;
        }
      }
    }
  }
}

TEST(FrameComposerTest, PaletteColoursWithThePointerOverThemNeverInTheFrame) {
  auto frame = PatternFrame(640, 480);
  frame->pointerVisible = true;
  frame->pointerX = 200, frame->pointerY = 100;
  const std::vector<uint8_t> before(frame->pixels.begin(), frame->pixels.end());
  FrameComposer composer(Packed, PointerDrawing::Drawn);
  composer.Compose(*frame);
  auto word = [&](int x, int y) { return composer.words()[y * 640 + x]; };
  EXPECT_EQ(word(200, 100), Packed({0, 0, 0}));          // the tip's outline
  EXPECT_EQ(word(201, 104), Packed({255, 255, 255}));    // inside the arrow
  EXPECT_EQ(word(199, 100), Packed(frame->palette[frame->At(199, 100)]));
  EXPECT_EQ(word(639, 479), Packed(frame->palette[frame->At(639, 479)]));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), frame->pixels.begin()));

  FrameComposer hidden(Packed, PointerDrawing::Hidden);  // the clip without --pointer
  hidden.Compose(*frame);
  EXPECT_EQ(hidden.words()[100 * 640 + 200], Packed(frame->palette[frame->At(200, 100)]));
}

TEST(FrameComposerTest, OnlyWhatShowsCountsAsAChange) {
  auto frame = PatternFrame(640, 480);
  frame->pointerVisible = true;
  frame->pointerX = 10, frame->pointerY = 300;
  FrameComposer composer(Packed, PointerDrawing::Drawn);
  FrameComposer clip(Packed, PointerDrawing::Hidden);
  EXPECT_TRUE(composer.Pending(*frame));
  EXPECT_EQ(composer.Compose(*frame).last, 479);  // the first picture: every row
  clip.Compose(*frame);
  EXPECT_FALSE(composer.Pending(*frame));

  struct Step {
    const char* what;
    void (*change)(Frame&);
    bool pending, hidden_pending;
    int first, last;  // rows composed again, last < first for none
  };
  const Step steps[] = {
      {"drawn again pixel for pixel", [](Frame& f) { ++f.generation; }, true, true, 0, -1},
      {"one pixel of row 120", [](Frame& f) { f.pixels[120 * 640 + 5] ^= 1; ++f.generation; }, true, true, 120, 120},
      {"the pointer moved down", [](Frame& f) { f.pointerY = 350; }, true, false, 300, 365},
      {"the pointer hidden", [](Frame& f) { f.pointerVisible = false; }, true, false, 350, 365},
      {"a hidden pointer moved", [](Frame& f) { f.pointerX = 400; }, false, false, 0, -1},
      {"one palette colour", [](Frame& f) { f.palette[15].r ^= 0x40; ++f.generation; }, true, true, 0, 479},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(*frame);
    EXPECT_EQ(composer.Pending(*frame), step.pending);
    EXPECT_EQ(clip.Pending(*frame), step.hidden_pending);
    const RowSpan rows = composer.Compose(*frame);
    clip.Compose(*frame);
    if (step.last < step.first) {
      EXPECT_TRUE(rows.Empty()) << rows.first << ".." << rows.last;
    } else {
      EXPECT_EQ(rows.first, step.first);
      EXPECT_EQ(rows.last, step.last);
    }
  }
}

TEST(FrameScalerTest, BlendMixesEachChannelAlone) {
  EXPECT_EQ(BlendWords(0xFF102030u, 0xFF102030u, 77), 0xFF102030u);  // one colour stays itself
  EXPECT_EQ(BlendWords(0xFF000000u, 0xFFFFFFFFu, 0), 0xFF000000u);
  EXPECT_EQ(BlendWords(0xFF000000u, 0xFFFF00FFu, 128), 0xFF7F007Fu);
  EXPECT_EQ(BlendWords(0xFF00FF00u, 0xFFFF0000u, 64), 0xFF3FBF00u);   // no carry from one channel to the next
}

TEST(ViewTest, FirstWindowIsTheLargestThatFitsTheDesktop) {
  struct Case {
    int w, h;
    Scaling scaling;
    OutputSize expected;
  };
  const Case cases[] = {
      {1366, 768 - 32, Scaling::Sharp, {980, 735}},
      {1920, 1080 - 32, Scaling::Sharp, {1396, 1047}},
      {1280, 1024 - 32, Scaling::Sharp, {1280, 960}},
      {3840, 2160 - 32, Scaling::Sharp, {1920, 1440}},  // at most 3x
      {800, 600 - 32, Scaling::Sharp, {756, 567}},
      {800, 470, Scaling::Sharp, {640, 480}},           // never below 1x
      {1366, 768 - 32, Scaling::Whole, {640, 480}},
      {1920, 1080 - 32, Scaling::Whole, {1280, 960}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstWindowSize(c.w, c.h, c.scaling), c.expected) << c.w << "x" << c.h;
  }
}

TEST(ViewTest, SharpPictureIsTheLargestCentredFourByThree) {
  EXPECT_EQ(PlaceView(1366, 768, Scaling::Sharp), (ViewRect{171, 0, 1024, 768}));
  EXPECT_EQ(PlaceView(1920, 1080, Scaling::Sharp), (ViewRect{240, 0, 1440, 1080}));
  EXPECT_EQ(PlaceView(1280, 1024, Scaling::Sharp), (ViewRect{0, 32, 1280, 960}));
  EXPECT_EQ(PlaceView(1081, 1500, Scaling::Sharp), (ViewRect{0, 345, 1080, 810}));  // a phone held upright
  EXPECT_EQ(PlaceView(300, 300, Scaling::Sharp), (ViewRect{0, 37, 300, 225}));
}

TEST(ScaleOptionTest, WholeFactorsOnlyIsAWindowOptionOfTwoNames) {
  for (const char* name : {"--entier", "--integer-scale"}) {
    Options options;
    std::string error;
    EXPECT_TRUE(ParseOptions({name}, options, error)) << name;
    EXPECT_TRUE(options.integer_scale) << name;
    Options headless;
    EXPECT_FALSE(ParseOptions({"--headless", "--script", "s.txt", name}, headless, error)) << name;
    EXPECT_NE(error.find("window"), std::string::npos) << error;
  }
  Options plain;
  std::string error;
  EXPECT_TRUE(ParseOptions({}, plain, error));
  EXPECT_FALSE(plain.integer_scale);  // sharp scaling by default
  EXPECT_NE(UsageText().find("--entier, --integer-scale"), std::string::npos);
}

}  // namespace
}  // namespace lumiere
