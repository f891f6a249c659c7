// One frame of a scene of many objects, each with one updating component.
#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace {

class Spinner : public engine::Component {
 public:
  void update() override { angle += 0.01f; }
  float angle = 0.0f;
};

void BM_FrameOfUpdatingObjects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::ManualClock clock;
  engine::Runtime runtime(&clock);
  runtime.scenes().add("bench", [count](engine::Scene& s) {
    for (int i = 0; i < count; ++i) s.create("o").add_component<Spinner>();
  });
  runtime.scenes().load(0);
  // A frame of 1/120 s runs an update pass and, every other frame, one fixed step.
  for (auto _ : state) {
    clock.advance(1.0 / 120.0);
    runtime.frame(1.0 / 120.0);
  }
  state.counters["seconds_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
