#pragma once
// HingeJoint: the two bodies turn about a shared point (about z), optionally within limits and
// driven by a motor.
#include "engine/physics/joint.h"

namespace engine {

/// Angle range in degrees of this body relative to the connected one, 0 at the making pose.
struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
};

/// Turns the hinge at `target_velocity` degrees per second with at most `force` newton-metres.
struct JointMotor {
  float target_velocity = 0.0f;
  float force = 0.0f;
};

class HingeJoint : public Joint {
 public:
  bool use_limits() const { return use_limits_; }
  void set_use_limits(bool use);
  const JointLimits& limits() const { return limits_; }
  void set_limits(const JointLimits& limits);
  bool use_motor() const { return use_motor_; }
  void set_use_motor(bool use);
  const JointMotor& motor() const { return motor_; }
  void set_motor(const JointMotor& motor);

  /// Current angle in degrees (0 at the making pose, positive: this body turned counter-clockwise).
  float angle() const;
  /// Current turning speed, degrees per second.
  float velocity() const;

 protected:
  b2Joint* create(b2World& world, const JointFrame& frame) override;

 private:
  bool use_limits_ = false;
  JointLimits limits_;
  bool use_motor_ = false;
  JointMotor motor_;
};

}  // namespace engine
