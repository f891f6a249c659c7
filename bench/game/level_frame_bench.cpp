// Whole frames of the real game, headless: the level scene with the bike at full throttle, and
// the menu scene standing. Everything a frame does outside drawing is in the figure: scripts,
// physics, UI layout, animation, sound bookkeeping.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/cli/options.h"
#include "app/session/session.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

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
  state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate |
                                                                                      benchmark::Counter::kInvert);
  engine::log::set_echo(true);
}
BENCHMARK(BM_LevelFrameRiding)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);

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
