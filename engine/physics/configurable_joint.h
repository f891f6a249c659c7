#pragma once
// ConfigurableJoint: holds this body at a driven place relative to the connected body. The drive
// pulls the body's origin towards its rest place plus `target_position` (in the connected body's
// frame, metres), closing on it at the drive's rate with at most `max_force`; the turn is held at
// its making angle with at most `max_torque` (0: free to turn). Change `target_position` at any
// time: it is applied before every step.
#include "engine/physics/joint.h"

namespace engine {

struct JointDrive {
  /// How quickly the drive closes on the target, as a frequency (about the inverse of the
  /// settling time); values are clamped to what a step can do.
  float frequency_hz = 6.0f;
  float max_force = 2000.0f;  ///< newtons
  float max_torque = 500.0f;  ///< newton-metres; 0 leaves the turn free
};

class ConfigurableJoint : public Joint {
 public:
  ConfigurableJoint() { wants_step_ = true; }
  ConfigurableJoint(const ConfigurableJoint& other) = default;

  glm::vec3 target_position{0.0f};

  const JointDrive& drive() const { return drive_; }
  void set_drive(const JointDrive& drive);

 protected:
  b2Joint* create(b2World& world, const JointFrame& frame) override;
  void before_step() override;

 private:
  JointDrive drive_;
  glm::vec2 rest_offset_{0.0f};  // own origin in the connected body's frame when made
  glm::vec3 applied_target_{0.0f};
};

}  // namespace engine
