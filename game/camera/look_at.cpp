#include "game/camera/look_at.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

void look_at(engine::Transform& t, const glm::vec3& point) {
  const glm::vec3 dir = point - t.position();
  const float len = glm::length(dir);
  if (len < 1e-6f) return;
  const glm::vec3 f = dir / len;
  // Straight up or down: any up will do, pick world +z's side so the basis stays defined.
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  if (std::fabs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, f.y > 0.0f ? -1.0f : 1.0f);
  const glm::vec3 right = glm::normalize(glm::cross(up, f));
  const glm::vec3 true_up = glm::cross(f, right);
  // Columns are where local x, y and z end up.
  t.set_rotation(glm::quat_cast(glm::mat3(right, true_up, f)));
}

}  // namespace game
