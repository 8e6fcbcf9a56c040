// Cost of the drawing primitives every redraw is made of.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/frame_composer.h"
#include "platform/frame_scaler.h"
#include "platform/headless_backend.h"
#include "text/cp437_text.h"
#include "services/services.h"

namespace lumiere {
namespace {

// One private screen per benchmark, built before the timed loop so that setup stays out of the
// measured time. The backend is declared before the services because members are built in that
// order and sv is constructed on it.
struct BenchScreen {
  HeadlessBackend backend{{}, 0, true, {}};
  Services sv{backend};
  BenchScreen() {
    sv.MouseReset();
    sv.SetScreenMode(12);
  }
};

void BM_ClearScreen(benchmark::State& state) {
  BenchScreen s;
  for (auto _ : state) {
    s.sv.ClearScreen();
    benchmark::DoNotOptimize(s.sv.frame().pixels[0]);
  }
}
BENCHMARK(BM_ClearScreen);

void BM_LongClippedLine(benchmark::State& state) {
  BenchScreen s;
  // Only the end at (400, 140) is in the picture. The line drops 3060 rows over 2550 columns, so
  // it leaves at the right edge near row 427, with about 287 of its 3060 rows visible.
  for (auto _ : state) s.sv.DrawLine(2950, 3200, 400, 140, 3);  // an image far off screen
}
BENCHMARK(BM_LongClippedLine);

void BM_LineAcrossTheScreen(benchmark::State& state) {
  BenchScreen s;
  for (auto _ : state) s.sv.DrawLine(0, 0, 639, 479, 3);
}
BENCHMARK(BM_LineAcrossTheScreen);

void BM_PrintLine80(benchmark::State& state) {
  BenchScreen s;
  const std::string line(80, 'e');
  for (auto _ : state) {
    // Setting the cursor inside the loop gives every iteration the same starting cell, whatever
    // the printing before it did to the cursor.
    s.sv.MoveCursor(10, 1);
    s.sv.PrintText(line);
  }
}
BENCHMARK(BM_PrintLine80);

void BM_FloodFillBox(benchmark::State& state) {
  BenchScreen s;
  s.sv.DrawBox(100, 100, 300, 300, 1);
  int colour = 2;
  for (auto _ : state) {
    s.sv.FloodFill(200, 200, colour, 1);
    // Alternating 2 and 4 means each fill meets an interior of the other colour and has real work
    // to do. Neither may be 1, the border colour the fill is given.
    colour = colour == 2 ? 4 : 2;
  }
}
BENCHMARK(BM_FloodFillBox);

void BM_MirrorArcs(benchmark::State& state) {
  BenchScreen s;
  for (auto _ : state) {
    s.sv.DrawCircle(290, 200, 220, 11, 5.3, 1.0);
    s.sv.DrawCircle(292, 200, 225, 11, 5.3, 1.0, 1.1);
  }
}
BENCHMARK(BM_MirrorArcs);

}  // namespace
}  // namespace lumiere

namespace lumiere {
namespace {

// A whole frame (the main menu's mode, a busy pattern) composed and scaled
// sharply to 1024 x 768, as full screen on 1366 x 768 shows it.
void BM_ComposeAndScaleWholeFrame(benchmark::State& state) {
  auto frame = std::make_unique<Frame>();
  // Horizontal neighbours always differ: a row starts 0, 7, 14, 5, and the next starts at 1, since
  // 640 * 7 is a multiple of 16.
  for (size_t i = 0; i < frame->pixels.size(); ++i) frame->pixels[i] = static_cast<uint8_t>((i * 7 + i / 640) % 16);
  for (int i = 0; i < 16; ++i) frame->palette[static_cast<size_t>(i)] = {static_cast<uint8_t>(i * 16), 40, 200};
  FrameComposer composer([](const Rgb& c) { return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; },
                         PointerDrawing::Drawn);
  FrameScaler scaler;
  std::vector<uint32_t> out(1024 * 768);
  scaler.Prepare(640, 480, 1024, 768, Scaling::Sharp);
  for (auto _ : state) {
    // The frame stays the same between iterations, so the composer is told to discard what it
    // holds before each pass; otherwise later passes could measure less than a whole frame.
    composer.Invalidate();
    const RowSpan rows = composer.Compose(*frame);
    scaler.Draw(composer.words(), rows, out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ComposeAndScaleWholeFrame);

}  // namespace
}  // namespace lumiere

BENCHMARK_MAIN();
