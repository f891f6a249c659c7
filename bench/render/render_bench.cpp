// Frame time of a course-sized scene under a private Xvfb with Mesa's software GL: the game's
// frame (particles and every component), the renderer's submission alone, and a whole drawn
// frame until the GL has finished it.
//
//   render_bench [--screenshot FILE] [--theme 0..3] [benchmark flags]
// With --screenshot it saves one drawn frame of the scene and exits (to look at it).
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/render/course_scene.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/screenshot.h"
#include "engine/platform/virtual_display.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};
constexpr double kDt = 1.0 / 60.0;

struct Stage {
  std::unique_ptr<engine::VirtualDisplay> display;
  std::unique_ptr<engine::Window> window;
  engine::ManualClock clock;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::Renderer> renderer;

  bool open(engine::SkyTheme theme) {
    display = engine::VirtualDisplay::start(kSize);
    if (!display) return false;
    engine::WindowDef def;
    def.width = kSize.x;
    def.height = kSize.y;
    def.vsync = false;
    def.max_fps = 0;
    window = engine::Window::create(def);
    if (!window) return false;
    runtime = std::make_unique<engine::Runtime>(&clock);
    const render_bench::CourseDef course{.theme = theme};
    runtime->scenes().load(runtime->scenes().add("course", [course](engine::Scene& s) { build_course(s, course); }));
    renderer = std::make_unique<engine::Renderer>();
    // Warm up: shaders compiled, meshes uploaded, particles flowing.
    for (int i = 0; i < 30; ++i) frame(true);
    return renderer->ready();
  }
  void logic() {
    clock.advance(kDt);
    runtime->frame(kDt);
  }
  void frame(bool finish) {
    logic();
    renderer->render(*runtime->active_scene(), window->drawable_size());
    if (finish) glFinish();
  }
  void close() {
    renderer.reset();
    runtime.reset();
    window.reset();
    display.reset();
  }
};

Stage* stage = nullptr;

void BM_GameFrame(benchmark::State& state) {
  for (auto _ : state) stage->logic();
}

void BM_RenderSubmission(benchmark::State& state) {
  for (auto _ : state) {
    stage->renderer->render(*stage->runtime->active_scene(), kSize);
    state.PauseTiming();
    glFinish();  // the software rasteriser's work is not submission
    state.ResumeTiming();
  }
  state.counters["meshes"] = stage->renderer->stats().meshes;
  state.counters["particles"] = stage->renderer->stats().particles;
  state.counters["draw_calls"] = stage->renderer->stats().draw_calls;
}

void BM_DrawnFrame(benchmark::State& state) {
  for (auto _ : state) {
    stage->frame(true);
    stage->window->swap();
  }
}

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderSubmission)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  int theme = 0;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) screenshot = argv[++i];
    else if (!std::strcmp(argv[i], "--theme") && i + 1 < argc) theme = std::atoi(argv[++i]);
    else rest.push_back(argv[i]);
  }
  Stage s;
  if (!s.open(engine::sky_theme_for_mode(theme))) {
    std::cerr << "render_bench: needs Xvfb and a GL 3.3 context\n";
    return 1;
  }
  stage = &s;
  int code = 0;
  if (!screenshot.empty()) {
    s.frame(false);
    code = engine::save_png(screenshot, engine::read_back_buffer(s.window->drawable_size())) ? 0 : 1;
  } else {
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  s.close();
  return code;
}
