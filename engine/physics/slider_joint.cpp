/*
 * Builds the Box2D joints behind the slider and the fixed joint from their stored settings. Limit
 * setters store the values first and update the live joint if there is one, so they work before
 * and after create.
 */
#include "engine/physics/slider_joint.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/detail.h"

namespace engine {
namespace {
// Unchecked cast, valid because SliderJoint::create returns a prismatic joint.
b2PrismaticJoint* prismatic(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }
}  // namespace

b2Joint* SliderJoint::create(b2World& world, const JointFrame& frame) {
  // The axis is given on this object; Box2D wants it fixed in the connected body's frame.
  glm::vec3 world_axis = game_object().transform().rotation() * axis;
  b2Vec2 a = physics_detail::to_b2(world_axis);
  // Normalize returns the former length. An axis along z flattens to nothing, so it falls back to
  // world up.
  if (!physics_detail::finite(world_axis) || a.Normalize() < 1e-6f) a.Set(0.0f, 1.0f);
  b2PrismaticJointDef def;
  fill_anchors(def, frame);
  def.localAxisA = frame.connected->GetLocalVector(a);
  def.enableLimit = use_limits_;
  // Box2D asserts on lower above upper, so limits of 2 and -1 become -1 to 2.
  def.lowerTranslation = std::min(physics_detail::number(lower_), physics_detail::number(upper_));
  def.upperTranslation = std::max(physics_detail::number(lower_), physics_detail::number(upper_));
  b2Joint* main = world.CreateJoint(&def);

  if (spring_.frequency_hz > 0.0f && std::isfinite(spring_.frequency_hz)) {
    // The spring: a soft rod along the axis, one metre long at rest, from the slider's anchor.
    b2DistanceJointDef rod;
    rod.bodyA = frame.connected;
    rod.bodyB = frame.own;
    // Set back one metre, the rod is at rest at translation 0 and has a direction there. Its
    // length is 1 plus the translation, so its range allows about a metre either way.
    rod.localAnchorA = def.localAnchorA - def.localAxisA;
    rod.localAnchorB = def.localAnchorB;
    rod.length = 1.0f;
    rod.minLength = 0.0f;
    rod.maxLength = 2.0f;
    // One joint that forbids contact is enough to stop it.
    rod.collideConnected = true;  // the slider decides
    b2LinearStiffness(rod.stiffness, rod.damping, spring_.frequency_hz, std::max(0.0f, spring_.damping_ratio),
                      frame.connected, frame.own);
    set_extra(world.CreateJoint(&rod));
  }
  return main;
}

void SliderJoint::set_use_limits(bool use) {
  use_limits_ = use;
  if (b2Joint* j = box2d_joint()) prismatic(j)->EnableLimit(use);
}

void SliderJoint::set_limits(float lower, float upper) {
  lower_ = lower;
  upper_ = upper;
  const float lo = physics_detail::number(lower), hi = physics_detail::number(upper);
  if (b2Joint* j = box2d_joint()) prismatic(j)->SetLimits(std::min(lo, hi), std::max(lo, hi));
}

float SliderJoint::translation() const {
  b2Joint* j = box2d_joint();
  return j ? prismatic(j)->GetJointTranslation() : 0.0f;
}

b2Joint* FixedJoint::create(b2World& world, const JointFrame& frame) {
  // Stiffness stays at its default of 0, which makes the weld rigid.
  b2WeldJointDef def;
  fill_anchors(def, frame);
  return world.CreateJoint(&def);
}

}  // namespace engine
