/*
 * Each update multiplies a one-degree turn onto the right of the local rotation, which keeps the
 * axis the object's own however it is tilted. At 60 frames a second a full turn takes 6 seconds.
 */
#include "game/track/props/spinners.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"

namespace game {

namespace {

void turn_about_own(engine::GameObject& o, const glm::vec3& axis) {
  engine::Transform& t = o.transform();
  t.set_local_rotation(t.local_rotation() * glm::angleAxis(glm::radians(1.0f), axis));
}

}  // namespace

void rotate::update() { turn_about_own(game_object(), {0.0f, 0.0f, 1.0f}); }

void rotateRamp::update() { turn_about_own(game_object(), {0.0f, 1.0f, 0.0f}); }

}  // namespace game
