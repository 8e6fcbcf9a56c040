// Cost of one whole redraw of each screen's drawing step: the five chapter-2
// diagrams, the zoom band, one eye pass, the prism figure and the telescope,
// each at its start position and at a position whose rays or image lie far
// off screen. Every redraw must stay under 100 us and under ten clears of
// the screen; the counter `clears` gives the time as a multiple of a
// ClearScreen timed in the same run, which does not depend on the machine
// as much as the time does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "instruments/screens.h"
#include "mirrors_lenses/screens.h"
#include "platform/headless_backend.h"
#include "services/globals.h"
#include "services/services.h"

namespace lumiere {
namespace {

using Clock = std::chrono::steady_clock;

struct Screen {
  HeadlessBackend backend{{}, 0, true, {}};
  Services sv{backend};
  Globals g;
  Screen() {
    sv.MouseReset();
    sv.SetScreenMode(12);
    sv.ClearScreen();
  }
};

// ClearScreen alone, in nanoseconds: the best of several batches, once a run.
double ClearNs() {
  static const double ns = [] {
    Screen s;
    double best = 1e18;
    for (int batch = 0; batch < 7; ++batch) {
      const auto start = Clock::now();
      for (int i = 0; i < 500; ++i) {
        s.sv.ClearScreen();
        benchmark::DoNotOptimize(s.sv.frame().pixels[0]);
      }
      best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / 500);
    }
    return best;
  }();
  return ns;
}

// Times `redraw` (which sets its positions again first: the drawing steps
// store the limited values back) and reports it in clears too.
void Measure(benchmark::State& state, Screen& s, const std::function<void(Services&, Globals&)>& redraw) {
  const double clear_ns = ClearNs();
  redraw(s.sv, s.g);  // the first drawing, as the screen's entry makes it
  const auto start = Clock::now();
  for (auto _ : state) {
    redraw(s.sv, s.g);
    benchmark::DoNotOptimize(s.sv.frame().pixels[0]);
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                    static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["clears"] = ns / clear_ns;
}

// A chapter-2 drawing step with the object at (x, y); move_dir is the last
// horizontal arrow (the curved mirrors read it).
void Chapter2(benchmark::State& state, void (*draw)(Services&, Globals&), int16_t x, int16_t y,
              int16_t move_dir) {
  Screen s;
  Measure(state, s, [&](Services& sv, Globals& g) {
    g.objX = x;
    g.objY = y;
    g.moveDir = move_dir;
    draw(sv, g);
  });
}

// Start positions of the five screens, and positions whose image lies
// thousands of pixels off screen (the object next to a focal point).
BENCHMARK_CAPTURE(Chapter2, PlaneMirror_start, DrawPlaneMirror, 260, 80, 0);
BENCHMARK_CAPTURE(Chapter2, PlaneMirror_far_corner, DrawPlaneMirror, 210, 330, 0);
BENCHMARK_CAPTURE(Chapter2, ConvergingLens_start, DrawConvergingLens, 200, 140, 0);
BENCHMARK_CAPTURE(Chapter2, ConvergingLens_image_far_off, DrawConvergingLens, 349, 20, 0);
BENCHMARK_CAPTURE(Chapter2, DivergingLens_start, DrawDivergingLens, 200, 140, 0);
BENCHMARK_CAPTURE(Chapter2, DivergingLens_image_far_off, DrawDivergingLens, 449, 20, 0);
BENCHMARK_CAPTURE(Chapter2, ConvergingMirror_start, DrawConvergingMirror, 200, 140, 1);
BENCHMARK_CAPTURE(Chapter2, ConvergingMirror_image_far_off, DrawConvergingMirror, 339, 120, 1);
BENCHMARK_CAPTURE(Chapter2, DivergingMirror_start, DrawDivergingMirror, 200, 140, 1);
BENCHMARK_CAPTURE(Chapter2, DivergingMirror_image_far_off, DrawDivergingMirror, 409, 120, 1);

// The zoom's diagram band: object x and focal point F2 (thickest lens at 470).
void Zoom(benchmark::State& state, int16_t obj_x, int16_t focus2_x) {
  Screen s;
  Measure(state, s, [&](Services& sv, Globals& g) {
    g.objX = obj_x;
    g.objY = 50;
    g.focus2X = focus2_x;
    g.zoom.filmX = 532;
    RedrawZoom(sv, g);
  });
}
BENCHMARK_CAPTURE(Zoom, start, 50, 500);
BENCHMARK_CAPTURE(Zoom, thickest_lens, 120, 470);

// One accommodation pass of the normal eye (focal range 470..515).
void EyePassBench(benchmark::State& state, int16_t obj_x, int16_t focus2_x) {
  Screen s;
  s.g.eye.focusMin = 470;
  s.g.eye.focusMax = 515;
  s.g.eye.lensDrawLimit = 500;
  Measure(state, s, [&](Services& sv, Globals& g) {
    g.objX = obj_x;
    g.objY = 100;
    g.focus2X = focus2_x;
    g.eye.passCount = 0;
    EyePass(sv, g);
  });
}
BENCHMARK_CAPTURE(EyePassBench, start, 50, 480);
BENCHMARK_CAPTURE(EyePassBench, thickest_lens, 120, 470);

// The prism figure as every move redraws it (erase, fill, rays, labels).
void PrismFigure(benchmark::State& state, int16_t obj_y) {
  Screen s;
  Measure(state, s, [&](Services& sv, Globals& g) {
    g.objX = 50;
    g.objY = obj_y;
    DrawRightPrismFigure(sv, g);
  });
}
BENCHMARK_CAPTURE(PrismFigure, start, 120);
BENCHMARK_CAPTURE(PrismFigure, longest_ray, 90);

// The telescope diagram: the start (sharp) and the eyepiece far left.
void Telescope(benchmark::State& state, int16_t elem_x) {
  Screen s;
  Measure(state, s, [&](Services& sv, Globals& g) {
    g.objX = 535;
    g.objY = 230;
    g.elemX = elem_x;
    RedrawGalileanTelescope(sv, g);
  });
}
BENCHMARK_CAPTURE(Telescope, start, 508);
BENCHMARK_CAPTURE(Telescope, eyepiece_far_left, 400);

}  // namespace
}  // namespace lumiere
