/*
 * Runs a hinge on a Box2D revolute joint, with degrees on the outside and radians inside. Each
 * setter keeps its value in the component and also changes the joint if one is live; create()
 * reads the kept values, so settings made without a joint take effect once it is made. Numbers are
 * cleaned of NaN and infinity on the way to Box2D.
 */
#include "engine/physics/hinge_joint.h"

#include <algorithm>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/physics/detail.h"

namespace engine {
namespace {
b2RevoluteJoint* revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

b2Joint* HingeJoint::create(b2World& world, const JointFrame& frame) {
  b2RevoluteJointDef def;
  fill_anchors(def, frame);
  def.enableLimit = use_limits_;
  // Box2D needs lower <= upper, so swapped limits are put in order: 30 and -10 become -10 to 30.
  // NaN counts as 0.
  def.lowerAngle = glm::radians(std::min(physics_detail::number(limits_.min), physics_detail::number(limits_.max)));
  def.upperAngle = glm::radians(std::max(physics_detail::number(limits_.min), physics_detail::number(limits_.max)));
  def.enableMotor = use_motor_;
  def.motorSpeed = glm::radians(physics_detail::number(motor_.target_velocity));
  // Negative or NaN force becomes 0, and infinity a large finite torque.
  def.maxMotorTorque = physics_detail::limit(motor_.force);
  return world.CreateJoint(&def);
}

void HingeJoint::set_use_limits(bool use) {
  use_limits_ = use;
  if (b2Joint* j = box2d_joint()) revolute(j)->EnableLimit(use);
}

void HingeJoint::set_limits(const JointLimits& limits) {
  // Kept as given, so limits() returns the caller's order even though Box2D gets the sorted pair.
  limits_ = limits;
  if (b2Joint* j = box2d_joint())
    revolute(j)->SetLimits(
        glm::radians(std::min(physics_detail::number(limits.min), physics_detail::number(limits.max))),
        glm::radians(std::max(physics_detail::number(limits.min), physics_detail::number(limits.max))));
}

void HingeJoint::set_use_motor(bool use) {
  use_motor_ = use;
  if (b2Joint* j = box2d_joint()) revolute(j)->EnableMotor(use);
}

void HingeJoint::set_motor(const JointMotor& motor) {
  motor_ = motor;
  if (b2Joint* j = box2d_joint()) {
    revolute(j)->SetMotorSpeed(glm::radians(physics_detail::number(motor.target_velocity)));
    revolute(j)->SetMaxMotorTorque(physics_detail::limit(motor.force));
  }
}

float HingeJoint::angle() const {
  b2Joint* j = box2d_joint();
  // Without a live joint the result is 0, the same as at the making pose.
  return j ? glm::degrees(revolute(j)->GetJointAngle()) : 0.0f;
}

float HingeJoint::velocity() const {
  b2Joint* j = box2d_joint();
  return j ? glm::degrees(revolute(j)->GetJointSpeed()) : 0.0f;
}

}  // namespace engine
