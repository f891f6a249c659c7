/*
 * Eases yaw and height separately, places the camera behind the target from them, then turns it to
 * face the target.
 */
#include "game/camera/smooth_follow.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"
#include "game/camera/damping.h"
#include "game/camera/look_at.h"

namespace game {

void SmoothFollow::late_update() {
  if (!target) return;
  const float dt = static_cast<float>(runtime().time().delta_time);
  engine::Transform& cam = transform();
  const glm::vec3 goal = target->transform().position();

  const float wanted_height = goal.y + height;
  const float yaw = game::damping::lerp_angle(cam.euler_angles().y, kWantedYaw, rotationDamping * dt);
  const float y = game::damping::lerp(cam.position().y, wanted_height, heightDamping * dt);

  const float r = glm::radians(yaw);
  // At yaw 36 and distance 10 the camera stands about 5.9 back in x and 8.1 in z; distance is
  // horizontal, since y is replaced below.
  glm::vec3 pos = goal - distance * glm::vec3(std::sin(r), 0.0f, std::cos(r));
  pos.y = y;
  cam.set_position(pos);
  // Aims from the camera's current position, so it must follow set_position.
  game::look_at(cam, goal);
}

}  // namespace game
