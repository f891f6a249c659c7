#pragma once
// Rides on the test track, stepped by hand at 60 frames a second with scripted input.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/bike/bike_tags.h"
#include "game/bike/motorcycle_controller.h"
#include "game/camera/smooth_follow.h"
#include "game/scenes/test_track/test_track.h"
#include "game/state/shared_state.h"
#include "game/track/checkpoint.h"
#include "tests/core/core_fixture.h"

namespace bike_test {

using game::Checkpoint;
using game::Motorcycle_Controller;

constexpr double kFrame = 1.0 / 60.0;

class BikeFixture : public core_test::CoreFixture {
 public:
  BikeFixture() {
    game::state::shared.reset();
    input = &runtime.set_service(std::make_shared<engine::Input>());
    runtime.set_input_hook([this] {
      input->begin_frame();
      // Presses and taps land inside the frame, after the input has aged, as from a device.
      auto due = std::move(next_frame);
      next_frame.clear();
      for (auto& fn : due) fn();
    });
  }
  ~BikeFixture() {
    runtime.scenes().unload_all();
    game::state::shared.reset();
  }

  /// Loads the test track with bike `index` and runs one frame (set-up).
  engine::Scene& ride(int index = 0) {
    load([index](engine::Scene& s) { game::build_test_track(s, index); }, "testtrack" + std::to_string(index));
    frames(1, kFrame);
    return *runtime.active_scene();
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  engine::Scene& scene() { return *runtime.active_scene(); }
  Motorcycle_Controller& bike() { return *scene().find_component<Motorcycle_Controller>(); }
  engine::Rigidbody& frame() { return *bike().body; }
  glm::vec3 frame_position() { return frame().game_object().transform().position(); }
  /// The frame's turn about z in degrees, in (-180, 180]: positive is nose up.
  float pitch_deg() {
    float z = frame().game_object().transform().euler_angles().z;
    return z > 180.0f ? z - 360.0f : z;
  }

  /// Presses `key` for one frame, starting with the next one.
  void press(const char* key) {
    next_frame.push_back([this, key] { input->key_press(key); });
  }
  /// Fingers `1..n` go down at the reference points in the next frame.
  void touch(std::vector<glm::vec2> points) {
    next_frame.push_back([this, points] {
      for (std::size_t i = 0; i < points.size(); ++i) input->touch_down(static_cast<int>(i) + 1, points[i]);
    });
  }
  void lift_fingers(int count) {
    for (int i = 1; i <= count; ++i) input->touch_up(i);
  }

  engine::Input* input = nullptr;
  std::vector<std::function<void()>> next_frame;
};

}  // namespace bike_test
