#pragma once
// A bike on a feel course, stepped by hand at 60 frames a second and steered with the keys a
// player uses (up throttle, down brake, left lean back, right lean forward). It watches for the
// rider's body touching the ground, which is how a crash starts in a level.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/bike/bike_def.h"
#include "game/bike/motorcycle_controller.h"
#include "tools/feel/feel_course.h"

namespace feel {

inline constexpr double kFrame = 1.0 / 60.0;

class Rig {
 public:
  Rig();
  ~Rig();
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  /// A fresh `course` with `bike` at the start, after its first frame.
  void ride(Course course, const game::BikeDef& bike);
  void frames(int n);
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  /// Holds (`down`) or lets go of a key: "up", "down", "left", "right".
  void key(const char* name, bool down);
  /// Lets go of every key.
  void release_all();

  game::Motorcycle_Controller& bike() const;
  engine::Rigidbody& frame() const { return *bike().body; }
  Course course() const { return course_; }
  double time() const { return time_; }
  glm::vec2 position() const;
  glm::vec2 velocity() const;
  /// The frame's turn about z in degrees, in (-180, 180]: positive is nose up.
  float pitch_deg() const;
  /// Turn rate about z, degrees per second.
  float spin_deg() const;
  /// The rider's body has touched the ground (or anything else that would crash a run).
  bool rider_hit() const;
  /// The tyre is on (within 4 cm of) the course's ground.
  bool wheel_down(bool front) const;
  bool any_wheel_down() const { return wheel_down(true) || wheel_down(false); }

 private:
  engine::GameObject& bike_root() const;

  engine::ManualClock clock_;
  engine::Runtime runtime_;
  engine::Input* input_ = nullptr;
  Course course_ = Course::flat;
  game::BikeDef def_;
  double time_ = 0.0;
  struct Probe;
  Probe* probe_ = nullptr;
};

}  // namespace feel
