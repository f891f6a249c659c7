/*
 * Drives a body towards an offset from the connected body through a Box2D motor joint. Making the
 * joint records the rest offset and the target in force; before each step a changed target is
 * added to that rest offset and passed on. Drive settings are stored first, so they serve a live
 * joint at once and a later one when it is made.
 */
#include "engine/physics/configurable_joint.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/core/time.h"
#include "engine/physics/detail.h"

namespace engine {
namespace {

b2MotorJoint* motor(b2Joint* j) { return static_cast<b2MotorJoint*>(j); }

// The share of the gap to the target closed in one step, from the drive's frequency.
float correction(float frequency_hz) {
  // A frequency that is negative, NaN or infinite counts as 0, which closes none of the gap.
  const float f = std::isfinite(frequency_hz) ? std::max(0.0f, frequency_hz) : 0.0f;
  const float dt = static_cast<float>(Time::fixed_delta_time);
  // Exponential decay over one step: 6 Hz with a 0.02 s step gives 1 - exp(-0.754), about 0.53 of
  // the gap. Box2D needs a factor from 0 to 1.
  return std::clamp(1.0f - std::exp(-2.0f * glm::pi<float>() * f * dt), 0.0f, 1.0f);
}

}  // namespace

b2Joint* ConfigurableJoint::create(b2World& world, const JointFrame& frame) {
  b2MotorJointDef def;
  def.bodyA = frame.connected;
  def.bodyB = frame.own;
  def.collideConnected = enable_collision;
  // The rest place: where this body's origin sits in the connected body's frame right now.
  const b2Vec2 rest = frame.connected->GetLocalPoint(frame.own->GetPosition());
  rest_offset_ = physics_detail::to_vec2(rest);
  def.linearOffset = rest;
  if (physics_detail::finite(target_position)) def.linearOffset += physics_detail::to_b2(target_position);
  def.angularOffset = frame.reference_angle;
  def.maxForce = physics_detail::limit(drive_.max_force);
  def.maxTorque = physics_detail::limit(drive_.max_torque);
  def.correctionFactor = correction(drive_.frequency_hz);
  applied_target_ = target_position;
  return world.CreateJoint(&def);
}

void ConfigurableJoint::before_step() {
  b2Joint* j = box2d_joint();
  // A target that is not finite leaves the last applied offset in force.
  if (!j || target_position == applied_target_ || !physics_detail::finite(target_position)) return;
  applied_target_ = target_position;
  // Measured from the stored rest place, so successive targets replace each other and do not add
  // up.
  motor(j)->SetLinearOffset(physics_detail::to_b2(rest_offset_) + physics_detail::to_b2(target_position));
}

void ConfigurableJoint::set_drive(const JointDrive& drive) {
  drive_ = drive;
  if (b2Joint* j = box2d_joint()) {
    motor(j)->SetMaxForce(physics_detail::limit(drive.max_force));
    motor(j)->SetMaxTorque(physics_detail::limit(drive.max_torque));
    motor(j)->SetCorrectionFactor(correction(drive.frequency_hz));
  }
}

}  // namespace engine
