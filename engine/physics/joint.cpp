/*
 * Ties a joint component to its scene's physics world: enabling registers it, disabling takes it
 * out again, and the reaction getters read the Box2D joints while they exist.
 */
#include "engine/physics/joint.h"

#include <box2d/box2d.h>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/detail.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Lists the settings by hand so that the world, joint pointers and slot keep their defaults: a
// copy must not claim the original's Box2D joints. A new setting has to be added here to be
// copied.
Joint::Joint(const Joint& other)
    : Component(other),
      connected_body(other.connected_body),
      anchor(other.anchor),
      auto_configure_connected_anchor(other.auto_configure_connected_anchor),
      connected_anchor(other.connected_anchor),
      enable_collision(other.enable_collision),
      break_force(other.break_force),
      break_torque(other.break_torque),
      wants_step_(other.wants_step_) {}

Joint::~Joint() = default;

Rigidbody* Joint::body() const { return game_object().get_component<Rigidbody>(); }

void Joint::on_enable() { PhysicsWorld::of(scene()).add_joint(*this); }

void Joint::on_disable() {
  // world_ is null when no world holds this joint.
  if (world_) world_->remove_joint(*this);
}

void Joint::remap_refs(const CloneMap& map) { connected_body = map.map(connected_body); }

namespace {
// Box2D keeps impulses per step; times the step rate they become forces. An impulse of 4 N s over
// 0.02 s is 200 N.
const float kStepsPerSecond = static_cast<float>(1.0 / Time::fixed_delta_time);
}  // namespace

glm::vec3 Joint::reaction_force() const {
  if (!joint_) return glm::vec3(0.0f);
  b2Vec2 f = joint_->GetReactionForce(kStepsPerSecond);
  // Added as vectors, so opposite pulls of the two joints cancel.
  if (extra_) f += extra_->GetReactionForce(kStepsPerSecond);
  return physics_detail::to_vec3(f);
}

float Joint::reaction_torque() const {
  if (!joint_) return 0.0f;
  return joint_->GetReactionTorque(kStepsPerSecond) + (extra_ ? extra_->GetReactionTorque(kStepsPerSecond) : 0.0f);
}

}  // namespace engine
