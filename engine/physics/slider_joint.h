#pragma once
// SliderJoint: this body slides along `axis` (this object's local space) relative to the connected
// body without turning, within optional limits, on an optional spring (a suspension fork).
#include "engine/physics/joint.h"

namespace engine {

struct JointSpring {
  float frequency_hz = 0.0f;   ///< 0: no spring
  float damping_ratio = 0.7f;  ///< 1: critically damped
};

class SliderJoint : public Joint {
 public:
  glm::vec3 axis{0.0f, 1.0f, 0.0f};

  bool use_limits() const { return use_limits_; }
  void set_use_limits(bool use);
  /// Travel range along the axis from the making pose, metres.
  float lower() const { return lower_; }
  float upper() const { return upper_; }
  void set_limits(float lower, float upper);
  const JointSpring& spring() const { return spring_; }
  /// The spring pulls back towards the making pose; set before the joint is made.
  void set_spring(const JointSpring& spring) { spring_ = spring; }

  /// Travel along the axis from the making pose, metres.
  float translation() const;

 protected:
  b2Joint* create(b2World& world, const JointFrame& frame) override;

 private:
  bool use_limits_ = false;
  float lower_ = 0.0f;
  float upper_ = 0.0f;
  JointSpring spring_;
};

/// FixedJoint: glues this body to the connected one (or the world) as they were when made.
class FixedJoint : public Joint {
 protected:
  b2Joint* create(b2World& world, const JointFrame& frame) override;
};

}  // namespace engine
