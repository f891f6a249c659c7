#pragma once
// The bike prefab: one builder for all five machines. It makes the root "OurPlayer" with its
// Motorcycle_Controller, the frame `body`, the forks and wheels (direct children of the root, the
// rear one named "rear wheel"), the rider held on by the joints leftHand, rightHand, leftFoot,
// rightFoot and hips, and the bike's effects and HUD bits (nitro gauge, score text).
//
// Child order of the root, which scripts may rely on:
//   0 body, 1 front fork, 2 rear fork, 3 front wheel, 4 rear wheel, 5 rider,
//   6 bike hud (canvas: score text, nitro gauge), 7 mobileButtons (the four touch buttons);
//   a bike built without its HUD has mobileButtons at 6.
// Children of body: 0 engine block (look only), 1 Particle1 (nitro flame particles),
//   2 backflip particle, 3 frontflip particle, then more of the frame's look.
// Children of rear fork: 0 dirt (thrown from the rear tyre), then its look.
// Children of rider: 0 hips, 1 torso (the rider-body trigger), 2 head, 3 left arm, 4 right arm,
//   5 left leg, 6 right leg.
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/bike/bike_def.h"

namespace game {

class Motorcycle_Controller;

struct BikeOptions {
  bool forMobile = false;  ///< steer with the four touch buttons instead of keys and the HUD
  bool is2D = false;       ///< follow with the 2D camera and keep the bodies in the course plane
  bool active = true;      ///< false: a hidden template (the one a checkpoint respawn copies)
  bool hud = true;         ///< false: no HUD of its own, where the scene brings the score and gauge
};

/// Builds bike `index` (0..4, from assets/bikes) with its root at world `position` (the frame's
/// centre; see ride_height), under `parent` (nullptr: a root object). The root is built hidden
/// and shown at the end, so every part exists before any script wakes. Returns the root.
engine::GameObject& build_bike(engine::Scene& scene, int index, engine::GameObject* parent, const glm::vec3& position,
                               const BikeOptions& options = {});
/// The same from an explicit machine description.
engine::GameObject& build_bike(engine::Scene& scene, const BikeDef& def, engine::GameObject* parent,
                               const glm::vec3& position, const BikeOptions& options = {});
/// Height of the root above flat ground when the tyres just touch it, metres.
float ride_height(const BikeDef& def);
/// The controller on a bike root built here (nullptr for anything else).
Motorcycle_Controller* controller_of(engine::GameObject& root);

}  // namespace game
