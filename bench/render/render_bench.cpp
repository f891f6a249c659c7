// Frame time of a course-sized scene under a private Xvfb with Mesa's software GL: the game's
// frame (particles and every component), the renderer's submission alone, and a whole drawn
// frame until the GL has finished it.
//
//   render_bench [--screenshot FILE] [--theme 0..3] [benchmark flags]
// With --screenshot it saves one drawn frame of the scene and exits (to look at it).
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/render/course_scene.h"
#include "bench/render/gl_stage.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace {

render_bench::Stage* stage = nullptr;

void BM_GameFrame(benchmark::State& state) {
  for (auto _ : state) stage->logic();
}

// Arg 1: the camera sways by 10 cm from frame to frame, as it follows a riding bike, so what the
// renderer keeps while the view stands still (the sky's columns) is worked out every frame.
void BM_RenderSubmission(benchmark::State& state) {
  engine::Transform& camera = stage->runtime->active_scene()->find("Main Camera")->transform();
  const glm::vec3 still = camera.position();
  int frame = 0;
  for (auto _ : state) {
    if (state.range(0)) camera.set_position(still + glm::vec3((++frame % 2) * 0.1f, 0.0f, 0.0f));
    stage->render();
    state.PauseTiming();
    glFinish();  // the software rasteriser's work is not submission
    state.ResumeTiming();
  }
  state.counters["meshes"] = stage->renderer->stats().meshes;
  state.counters["particles"] = stage->renderer->stats().particles;
  state.counters["draw_calls"] = stage->renderer->stats().draw_calls;
  camera.set_position(still);
}

void BM_DrawnFrame(benchmark::State& state) {
  for (auto _ : state) {
    stage->frame(true);
    stage->window->swap();
  }
}

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderSubmission)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  const std::string screenshot = render_bench::take_screenshot_flag(argc, argv);
  render_bench::CourseDef course;
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--theme")) {
      course.theme = engine::sky_theme_for_mode(std::atoi(argv[i + 1]));
      for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
      argc -= 2;
      break;
    }
  render_bench::Stage s;
  if (!s.open([course](engine::Scene& scene) { render_bench::build_course(scene, course); })) {
    std::cerr << "render_bench: needs Xvfb and a GL 3.3 context\n";
    return 1;
  }
  stage = &s;
  int code = 0;
  if (!screenshot.empty()) {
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
