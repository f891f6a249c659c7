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
  def.bodyA = frame.connected;
  def.bodyB = frame.own;
  def.localAnchorA = physics_detail::to_b2(frame.connected_anchor);
  def.localAnchorB = physics_detail::to_b2(frame.own_anchor);
  def.referenceAngle = frame.reference_angle;
  def.collideConnected = enable_collision;
  def.enableLimit = use_limits_;
  def.lowerAngle = glm::radians(std::min(limits_.min, limits_.max));
  def.upperAngle = glm::radians(std::max(limits_.min, limits_.max));
  def.enableMotor = use_motor_;
  def.motorSpeed = glm::radians(motor_.target_velocity);
  def.maxMotorTorque = std::max(0.0f, motor_.force);
  return world.CreateJoint(&def);
}

void HingeJoint::set_use_limits(bool use) {
  use_limits_ = use;
  if (b2Joint* j = box2d_joint()) revolute(j)->EnableLimit(use);
}

void HingeJoint::set_limits(const JointLimits& limits) {
  limits_ = limits;
  if (b2Joint* j = box2d_joint())
    revolute(j)->SetLimits(glm::radians(std::min(limits.min, limits.max)), glm::radians(std::max(limits.min, limits.max)));
}

void HingeJoint::set_use_motor(bool use) {
  use_motor_ = use;
  if (b2Joint* j = box2d_joint()) revolute(j)->EnableMotor(use);
}

void HingeJoint::set_motor(const JointMotor& motor) {
  motor_ = motor;
  if (b2Joint* j = box2d_joint()) {
    revolute(j)->SetMotorSpeed(glm::radians(motor.target_velocity));
    revolute(j)->SetMaxMotorTorque(std::max(0.0f, motor.force));
  }
}

float HingeJoint::angle() const {
  b2Joint* j = box2d_joint();
  return j ? glm::degrees(revolute(j)->GetJointAngle()) : 0.0f;
}

float HingeJoint::velocity() const {
  b2Joint* j = box2d_joint();
  return j ? glm::degrees(revolute(j)->GetJointSpeed()) : 0.0f;
}

}  // namespace engine
