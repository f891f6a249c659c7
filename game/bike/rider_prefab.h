#pragma once
// The rider: hips, torso (the rider-body trigger), head, arms and legs as bodies under one
// "rider" object, jointed to each other so they flop as a ragdoll once let go, and held to the
// frame by the hands, the feet and the driven hips joint.
#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/bike_def.h"

namespace game {

/// Where the rider meets the bike, in the bike root's space (metres).
struct RiderMounts {
  glm::vec2 seat;       ///< top of the seat, under the hips
  glm::vec2 handlebar;  ///< where both hands grip
  glm::vec2 peg;        ///< where both feet stand
};

/// The joints that hold the rider on, and the rider-body object.
struct RiderParts {
  engine::GameObject* rider = nullptr;  ///< the container
  engine::GameObject* torso = nullptr;  ///< carries the trigger covering body and head
  engine::HingeJoint* leftHand = nullptr;
  engine::HingeJoint* rightHand = nullptr;
  engine::HingeJoint* leftFoot = nullptr;
  engine::HingeJoint* rightFoot = nullptr;
  engine::ConfigurableJoint* hips = nullptr;
};

/// Builds the rider under `root` (as its next child, "rider"), on `frame`.
/// Children of "rider": 0 hips, 1 torso, 2 head, 3 left arm, 4 right arm, 5 left leg, 6 right leg;
/// a leg holds its thigh and shin.
RiderParts build_rider(engine::Scene& scene, engine::GameObject& root, engine::Rigidbody& frame, const BikeDef& def,
                       const RiderMounts& mounts);

}  // namespace game
