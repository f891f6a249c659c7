// The sky's pixels alone: a 1280×720 window of nothing but one theme's backdrop, drawn and
// finished by Mesa's software GL, frame after frame with the camera moving along as in a ride.
//
//   sky_bench --theme 0..3 [benchmark flags]
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/render/gl_stage.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera/camera.h"
#include "engine/render/sky/backdrop.h"

namespace {

render_bench::Stage* stage = nullptr;

void BM_SkyFrame(benchmark::State& state) {
  engine::Transform& camera = stage->runtime->active_scene()->find("Camera")->transform();
  for (auto _ : state) {
    camera.translate({0.25f, 0.0f, 0.0f});  // new columns every frame
    stage->render();
    glFinish();
  }
}

BENCHMARK(BM_SkyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  engine::SkyTheme theme = engine::SkyTheme::warehouse;
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--theme")) {
      theme = engine::sky_theme_for_mode(std::atoi(argv[i + 1]));
      for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
      argc -= 2;
      break;
    }
  render_bench::Stage s;
  if (!s.open([theme](engine::Scene& scene) {
        scene.create("Camera").add_component<engine::Camera>();
        scene.create("Backdrop").add_component<engine::Backdrop>(theme);
      })) {
    std::cerr << "sky_bench: needs Xvfb and a GL 3.3 context\n";
    return 1;
  }
  stage = &s;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  s.close();
  return 0;
}
