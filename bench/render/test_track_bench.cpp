// Frame time of the test track with the bike riding under full throttle, under a private Xvfb
// with Mesa's software GL, split into the game's frame (physics, bike, camera) and the
// renderer's submission, plus a whole drawn frame until the GL has finished it.
//
//   test_track_bench [--screenshot FILE] [benchmark flags]
// With --screenshot it rides two seconds, saves that frame and exits.
#include <iostream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/render/gl_stage.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "game/scenes/test_track/test_track.h"

namespace {

render_bench::Stage* stage = nullptr;
constexpr int kRideFrames = 1200;  ///< a ride is restarted before the bike reaches the far wall
int ridden = 0;

/// Counts a ridden frame; restarts the ride when it is long enough. `timed`: the clock is running.
void ride_on(benchmark::State& state, bool timed = true) {
  if (++ridden < kRideFrames) return;
  if (timed) state.PauseTiming();
  stage->runtime->scenes().reload();
  ridden = 0;
  if (timed) state.ResumeTiming();
}

void BM_TestTrackGameFrame(benchmark::State& state) {
  for (auto _ : state) {
    stage->logic();
    ride_on(state);
  }
}

void BM_TestTrackRenderSubmission(benchmark::State& state) {
  for (auto _ : state) {
    stage->render();
    state.PauseTiming();
    glFinish();  // the software rasteriser's work is not submission
    stage->logic();
    ride_on(state, /*timed=*/false);
    state.ResumeTiming();
  }
  state.counters["meshes"] = stage->renderer->stats().meshes;
  state.counters["draw_calls"] = stage->renderer->stats().draw_calls;
}

void BM_TestTrackDrawnFrame(benchmark::State& state) {
  for (auto _ : state) {
    stage->frame(true);
    stage->window->swap();
    ride_on(state);
  }
}

BENCHMARK(BM_TestTrackGameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TestTrackRenderSubmission)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TestTrackDrawnFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  const std::string screenshot = render_bench::take_screenshot_flag(argc, argv);
  render_bench::Stage s;
  auto throttle = [](engine::Runtime& runtime) {
    runtime.set_service(std::make_shared<engine::Input>()).key_down("up");
  };
  if (!s.open([](engine::Scene& scene) { game::build_test_track(scene, 0); }, throttle)) {
    std::cerr << "test_track_bench: needs Xvfb and a GL 3.3 context\n";
    return 1;
  }
  stage = &s;
  int code = 0;
  if (!screenshot.empty()) {
    for (int i = 0; i < 90; ++i) s.logic();
    s.frame(false);
    code = s.screenshot(screenshot) ? 0 : 1;
  } else {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  s.close();
  return code;
}
