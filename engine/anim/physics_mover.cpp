#include "engine/anim/physics_mover.h"

#include <cmath>

#include "engine/anim/body_mover.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace engine::anim {

void install_physics_body_mover() {
  set_body_mover(
      [](GameObject& object, const glm::vec3& position, const glm::quat& rotation, double) {
        Rigidbody* body = object.get_component<Rigidbody>();
        if (!body || !body->is_kinematic() || !body->in_world()) return false;
        body->move_position(position);
        // Turn the short way from where the body is, so 359° → 1° is a 2° step, not a spin back.
        const float now = body->rotation();
        const float target = euler_from_quat(rotation).z;
        const float step = std::remainder(target - now, 360.0f);
        body->move_rotation(now + step);
        return true;
      },
      [](const GameObject& object) {
        const Rigidbody* body = object.get_component<Rigidbody>();
        return body && body->is_kinematic() && body->in_world();
      });
}

}  // namespace engine::anim
