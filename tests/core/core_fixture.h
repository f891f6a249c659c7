#pragma once
// A runtime on a hand-driven clock with a build list of small scenes, stepped frame by frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace core_test {

class CoreFixture {
 public:
  CoreFixture() : runtime(&clock) {}

  /// Runs `n` frames of `dt` seconds, moving the real clock along with them.
  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      clock.advance(dt);
      runtime.frame(dt);
    }
  }
  /// Loads a scene made by `builder` and makes it the active one.
  engine::Scene& load(std::function<void(engine::Scene&)> builder, std::string name = "scene") {
    int index = runtime.scenes().index_of(name);
    if (index < 0) index = runtime.scenes().add(name, std::move(builder));
    runtime.scenes().load(index);
    return *runtime.active_scene();
  }
  engine::Scene& empty_scene() {
    return load([](engine::Scene&) {}, "empty");
  }

  engine::ManualClock clock;
  engine::Runtime runtime;
};

/// Records every hook it receives as "name:hook".
struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& who, const char* hook) { lines.push_back(who + ":" + hook); }
  std::vector<std::string> take() {
    auto out = std::move(lines);
    lines.clear();
    return out;
  }
};

}  // namespace core_test
