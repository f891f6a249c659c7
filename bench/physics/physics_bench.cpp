// Physics costs: one step of a bike on a 500 m course through the engine's frame loop, with the
// part Box2D's own step takes in the same run; a 60 s ride; switching a 200-body layout.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include "bench/physics/rig.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Throttle and a ground ray every step, as the bike's controller does.
class Rider : public engine::Component {
 public:
  engine::Rigidbody* rear = nullptr;
  engine::Rigidbody* frame = nullptr;
  void fixed_update() override {
    rear->add_torque({0.0f, 0.0f, -60.0f * static_cast<float>(kStep)}, engine::ForceMode::impulse);
    engine::RaycastHit hit;
    engine::Physics::raycast(scene(), rear->game_object().transform().position(),
                             -frame->game_object().transform().up(), hit, 0.4f);
    grounded = hit.collider && hit.collider->game_object().compare_tag("Ground");
  }
  bool grounded = false;
};

struct Ride {
  engine::ManualClock clock;
  engine::Runtime runtime{&clock};
  physics_bench::Rig rig;
  /// `props`: static pieces along the course (trigger volumes and blocks, as a level has).
  explicit Ride(int props = 0) {
    runtime.scenes().add("ride", [this, props](engine::Scene& s) {
      physics_bench::course(s);
      auto& track = s.create("track");
      for (int i = 0; i < props; ++i) {
        auto& piece = s.create("piece", &track);
        piece.transform().set_position({3.0f + 1.5f * static_cast<float>(i), i % 2 ? 4.0f : 1.0f, 0.0f});
        auto& c = piece.add_component<engine::BoxCollider>();
        c.size = {0.5f, 0.5f, 1.0f};
        c.set_trigger(i % 2 == 0);
      }
      rig = physics_bench::bike(s, {0.0f, 1.0f});
    });
    runtime.scenes().load(0);
    auto& rider = rig.root->add_component<Rider>();
    rider.rear = rig.rear_wheel;
    rider.frame = rig.frame;
    frames(60);
  }
  ~Ride() { engine::Physics::reset_layers(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.advance(kStep);
      runtime.frame(kStep);
    }
  }
  engine::PhysicsWorld& world() { return *engine::PhysicsWorld::find(*runtime.active_scene()); }
  // Back to the start before the course runs out (a script move: the bodies follow their root).
  void rewind_if_far() {
    if (rig.frame->position().x > 450.0f) rig.root->transform().translate({-445.0f, 0.5f, 0.0f});
  }
};

// Box2D times its own step; the rest of the frame is the engine's and the game's share.
void report_box2d_share(benchmark::State& state, double box2d_ms) {
  const double n = static_cast<double>(state.iterations());
  state.counters["box2d_us"] = benchmark::Counter(box2d_ms * 1e-3 / n * 1e6);
  state.counters["box2d_x_real_time"] = benchmark::Counter(kStep * 1e3 * n / box2d_ms);
  state.counters["x_real_time"] = benchmark::Counter(n * kStep, benchmark::Counter::kIsRate);
}

void BM_BikeStepThroughEngine(benchmark::State& state) {
  Ride ride(static_cast<int>(state.range(0)));
  b2World& w = ride.world().box2d();
  double box2d_ms = 0.0;
  for (auto _ : state) {
    ride.clock.advance(kStep);
    ride.runtime.frame(kStep);
    box2d_ms += w.GetProfile().step;
    ride.rewind_if_far();
  }
  report_box2d_share(state, box2d_ms);
}
BENCHMARK(BM_BikeStepThroughEngine)
    ->Arg(0)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A 60 s ride from a standing start, all of it headless: how many times faster than real time.
void BM_SixtySecondRide(benchmark::State& state) {
  double box2d_ms = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    Ride ride;  // the set-up second is not part of the ride
    b2World& w = ride.world().box2d();
    state.ResumeTiming();
    for (int i = 0; i < 3600; ++i) {
      ride.frames(1);
      box2d_ms += w.GetProfile().step;
    }
    benchmark::DoNotOptimize(ride.rig.frame->position());
  }
  state.counters["box2d_ms"] = benchmark::Counter(box2d_ms / static_cast<double>(state.iterations()));
  state.counters["box2d_x_real_time"] = benchmark::Counter(60.0e3 * static_cast<double>(state.iterations()) / box2d_ms);
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SixtySecondRide)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A layout of 200 boxes standing on the course, hidden and shown again: each switch destroys or
// makes every body and shape (shapes are made at the flush that starts the next step). The step
// between switches is not timed.
void BM_LayoutSwitch200Bodies(benchmark::State& state) {
  engine::ManualClock clock;
  engine::Runtime runtime(&clock);
  engine::GameObject* layout = nullptr;
  runtime.scenes().add("layout", [&](engine::Scene& s) {
    physics_bench::course(s);
    layout = &s.create("layout");
    for (int i = 0; i < 200; ++i) {
      auto& o = s.create("piece", layout);
      o.transform().set_position({2.0f * static_cast<float>(i), 1.0f + static_cast<float>(i % 3), 0.0f});
      o.add_component<engine::BoxCollider>().size = {0.8f, 0.8f, 1.0f};
      o.add_component<engine::Rigidbody>();
    }
  });
  runtime.scenes().load(0);
  auto* world = engine::PhysicsWorld::find(*runtime.active_scene());
  bool shown = true;
  for (auto _ : state) {
    shown = !shown;
    layout->set_active(shown);
    world->flush_pending();
    state.PauseTiming();
    world->fixed_step(kStep);
    state.ResumeTiming();
  }
  state.counters["bodies"] = static_cast<double>(world->body_count());
}
BENCHMARK(BM_LayoutSwitch200Bodies)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
