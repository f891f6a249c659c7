/*
 * Copies the target's x and y onto the camera's object, which start stores before update uses it.
 */
#include "game/camera/camera_follow_2d.h"

namespace game {

void CameraFollow2D::start() { cam = &game_object(); }

void CameraFollow2D::update() {
  if (!target || !cam) return;
  const glm::vec3 goal = target->transform().position();
  engine::Transform& t = cam->transform();
  t.set_position({goal.x, goal.y, t.position().z});
}

}  // namespace game
