// Whole frames of the real game, headless: the level scene with the bike at full throttle, and
// the menu scene standing. Everything a frame does outside drawing is in the figure: scripts,
// physics, UI layout, animation, sound bookkeeping.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/options.h"
#include "app/ride/replay.h"
#include "app/ride/ride.h"
#include "app/session/session.h"
#include "engine/core/asset_dir.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/sky/backdrop.h"
#include "engine/ui/draw_list.h"

namespace {

struct Ride {
  std::filesystem::path dir;
  engine::ManualClock clock;
  std::unique_ptr<app::Session> session;

  explicit Ride(const app::Options& base) {
    char tmpl[] = "/tmp/switchback-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    app::Options options = base;
    options.data_dir = dir.string();
    session = std::make_unique<app::Session>(options, &clock, /*headless=*/true);
    std::string error;
    if (!session->start(options.scene, error)) throw std::runtime_error(error);
  }
  ~Ride() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
  void frame() {
    clock.advance(1.0 / 60.0);
    session->runtime().frame(1.0 / 60.0);
  }
};

// Frames of level 1 while riding: ten seconds at full throttle from the end of the countdown,
// timed per frame (the set-up and the countdown are not timed).
void BM_LevelFrameRiding(benchmark::State& state) {
  engine::log::set_echo(false);
  setenv("SWITCHBACK_ADS", "instant", 1);
  app::Options options;
  options.level = 1;
  options.bike = static_cast<int>(state.range(0));
  constexpr int kRideFrames = 600;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Ride ride(options);
      auto* input = ride.session->runtime().service<engine::Input>();
      ride.session->runtime().set_input_hook([input] { input->begin_frame(); });
      for (int i = 0; i < 300; ++i) ride.frame();  // the countdown
      input->key_down("Up");
      state.ResumeTiming();
      for (int i = 0; i < kRideFrames; ++i) ride.frame();
      state.PauseTiming();
    }
    frames += kRideFrames;
    state.ResumeTiming();
  }
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::log::set_echo(true);
}
BENCHMARK(BM_LevelFrameRiding)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);

// A course's shipped replay ridden headless from its first frame to its end, as `--replay` rides
// it, with the time inside Box2D's own step taken in the same run: what the engine and the game
// cost beside the physics library on the real scene. The scene's build is not timed.
void BM_ReplayRide(benchmark::State& state) {
  engine::log::set_echo(false);
  setenv("SWITCHBACK_ADS", "instant", 1);
  const int level = static_cast<int>(state.range(0));
  char name[16];
  std::snprintf(name, sizeof name, "%02d.json", level);
  std::string error;
  const std::optional<app::Replay> replay = app::load_replay(engine::assets::path("replays") / name, error);
  if (!replay) {
    state.SkipWithError(error.c_str());
    return;
  }
  app::Options options;
  options.level = level;
  options.bike = replay->bike;
  double ride_s = 0.0, box2d_s = 0.0;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Ride ride(options);
      const auto* world = ride.session->runtime().active_scene()->find_system<engine::PhysicsWorld>();
      const double before = world ? world->step_seconds() : 0.0;
      const double longest = static_cast<double>(replay->frames.size()) / replay->fps + 8.0;
      state.ResumeTiming();
      const auto began = std::chrono::steady_clock::now();
      const app::RideResult result =
          app::ride_level(ride.session->runtime(), ride.clock, replay->fps, app::replay_keys(*replay), longest);
      ride_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      state.PauseTiming();
      // The level scene is the one built at the start and still running at the end.
      if (const auto* now = ride.session->runtime().active_scene()->find_system<engine::PhysicsWorld>();
          now == world && world)
        box2d_s += world->step_seconds() - before;
      frames += result.frames;
      if (!result.finish) state.SkipWithError("the replay did not finish");
    }
    state.ResumeTiming();
  }
  const double sim_s = static_cast<double>(frames) / replay->fps;
  state.counters["realtime_x"] = sim_s / ride_s;
  state.counters["us_per_frame"] = ride_s / static_cast<double>(frames) * 1e6;
  state.counters["box2d_us_per_frame"] = box2d_s / static_cast<double>(frames) * 1e6;
  state.counters["over_box2d_pct"] = box2d_s > 0.0 ? (ride_s - box2d_s) / box2d_s * 100.0 : 0.0;
  engine::log::set_echo(true);
}
BENCHMARK(BM_ReplayRide)->Arg(1)->Arg(11)->Arg(16)->Arg(21)->Unit(benchmark::kMillisecond)->Iterations(5);

// Level 11's real scene a second into its countdown, as the drawn-frame benches below look at it.
std::unique_ptr<Ride> level_11_a_second_in() {
  setenv("SWITCHBACK_ADS", "instant", 1);
  app::Options options;
  options.level = 11;
  auto ride = std::make_unique<Ride>(options);
  for (int i = 0; i < 60; ++i) ride->frame();
  return ride;
}

// What a drawn frame of a level asks of the scene before it draws, on level 11's real scene: the
// cameras in drawing order, the sky's backdrop and the key light, once for the frame's damage and
// once more per camera for the renderer (two cameras ride: the chase camera and the progress map).
void BM_LevelFinders(benchmark::State& state) {
  engine::log::set_echo(false);
  const auto ride = level_11_a_second_in();
  const engine::Scene& scene = *ride->session->runtime().active_scene();
  for (auto _ : state)
    for (int pass = 0; pass < 3; ++pass) {
      benchmark::DoNotOptimize(engine::Camera::main(scene));
      benchmark::DoNotOptimize(engine::Backdrop::find(scene));
      benchmark::DoNotOptimize(engine::Light::find(scene));
    }
  state.counters["objects"] = static_cast<double>(scene.object_count());
  engine::log::set_echo(true);
}
BENCHMARK(BM_LevelFinders)->Unit(benchmark::kMicrosecond);

// The interface's draw list of a level frame (the HUD's canvases and the touch buttons drawn
// outside them), built as a drawn frame builds it, on level 11's real scene.
void BM_LevelUiList(benchmark::State& state) {
  engine::log::set_echo(false);
  const auto ride = level_11_a_second_in();
  engine::Scene& scene = *ride->session->runtime().active_scene();
  engine::ui::DrawList list;
  for (auto _ : state) {
    engine::ui::build_draw_list(scene, {1280, 720}, list);
    benchmark::DoNotOptimize(list);
  }
  engine::log::set_echo(true);
}
BENCHMARK(BM_LevelUiList)->Unit(benchmark::kMicrosecond);

// One frame of the main menu: the turning showroom bike, hints, the coin bar.
void BM_MenuFrame(benchmark::State& state) {
  engine::log::set_echo(false);
  app::Options options;
  options.scene = "MainMenu";
  Ride ride(options);
  for (int i = 0; i < 60; ++i) ride.frame();
  for (auto _ : state) ride.frame();
  engine::log::set_echo(true);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
