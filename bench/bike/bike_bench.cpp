// The bike on the test track: one frame with its physics step, the same Box2D step on its own
// (what the engine and the game add is the difference), and a whole minute's ride headless.
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "game/bike/motorcycle_controller.h"
#include "game/scenes/test_track/test_track.h"

using game::Motorcycle_Controller;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kRideFrames = 1200;  ///< a ride starts over before the bike reaches the far wall

struct Ride {
  Ride() : runtime(&clock) {
    input = &runtime.set_service(std::make_shared<engine::Input>());
    runtime.set_input_hook([this] { input->begin_frame(); });
    runtime.scenes().add("testtrack", [](engine::Scene& s) { game::build_test_track(s, 0); });
  }
  /// A fresh track with the throttle held.
  void start() {
    runtime.scenes().load(0);
    input->key_down("up");
    frame();
  }
  void frame() {
    clock.advance(kStep);
    runtime.frame(kStep);
  }
  engine::PhysicsWorld& world() { return *engine::PhysicsWorld::find(*runtime.active_scene()); }

  engine::ManualClock clock;
  engine::Runtime runtime;
  engine::Input* input = nullptr;
};

// A frame of the riding bike: input, its physics step, the scripts and the camera.
void BM_BikeFrame(benchmark::State& state) {
  Ride ride;
  ride.start();
  int ridden = 0;
  for (auto _ : state) {
    ride.frame();
    if (++ridden == kRideFrames) {
      state.PauseTiming();
      ride.start();
      ridden = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BikeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Box2D's own step of the same world, with the same throttle given straight to the rear wheel's
// Box2D body and its spin capped the same way.
void BM_Box2DStepAlone(benchmark::State& state) {
  Ride ride;
  b2Body* wheel = nullptr;
  float speed = 0.0f;
  auto restart = [&] {
    ride.start();
    for (int i = 0; i < 120; ++i) ride.frame();  // up to speed under the game's own throttle
    Motorcycle_Controller* bike = ride.runtime.active_scene()->find_component<Motorcycle_Controller>();
    wheel = bike->rearWheel->box2d_body();
    speed = bike->speed;
  };
  restart();
  int ridden = 0;
  for (auto _ : state) {
    wheel->ApplyAngularImpulse(-speed * static_cast<float>(kStep), true);
    ride.world().box2d().Step(static_cast<float>(kStep), 8, 3);
    if (std::fabs(wheel->GetAngularVelocity()) > speed) wheel->SetAngularVelocity(-speed);
    if (++ridden == kRideFrames / 2) {
      state.PauseTiming();
      restart();
      ridden = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Box2DStepAlone)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A minute of riding: throttle, a wheelie now and then; reported as a multiple of real time.
void BM_SixtySecondRide(benchmark::State& state) {
  Ride ride;
  for (auto _ : state) {
    ride.start();
    for (int i = 1; i < 3600; ++i) {
      if (i % 600 == 300) ride.input->key_down("left");
      if (i % 600 == 315) ride.input->key_up("left");
      // The far wall comes after about 25 s at full speed: ride the track twice.
      if (i == 1500) ride.start();
      ride.frame();
    }
  }
  state.counters["x_real_time"] =
      benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SixtySecondRide)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
