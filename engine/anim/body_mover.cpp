/*
 * Routes an animated pose either to the installed mover, as a world pose, or to the object's own
 * transform. set_body_mover() stores one mover and one test for the process, and
 * apply_local_pose() consults both at each call.
 */
#include "engine/anim/body_mover.h"

#include "engine/core/game_object.h"

namespace engine::anim {
namespace {
BodyMover& mover() {
  static BodyMover m;
  return m;
}
// The installed mover (nullptr while none is), read on every pose without a call.
const BodyMover* installed = nullptr;
BodyTest takes_test = nullptr;
}  // namespace

void set_body_mover(BodyMover m, BodyTest t) {
  mover() = std::move(m);
  installed = mover() ? &mover() : nullptr;
  takes_test = t;
}

bool has_body_mover() { return installed != nullptr; }

bool apply_local_pose(GameObject& object, const glm::vec3& local_position, const glm::quat& local_rotation, double dt) {
  Transform& t = object.transform();
  if (installed && (!takes_test || takes_test(object))) {
    // The mover takes world space: a parent at x = 10, unrotated and unscaled, turns local x = 2
    // into 12. Without a parent, local is world.
    glm::vec3 world_position = local_position;
    glm::quat world_rotation = local_rotation;
    if (GameObject* parent = object.parent()) {
      world_position = parent->transform().transform_point(local_position);
      world_rotation = parent->transform().rotation() * local_rotation;
    }
    if ((*installed)(object, world_position, world_rotation, dt)) return true;
  }
  // Reached when the mover is absent or declines; only a part that differs is written.
  if (t.local_position() != local_position) t.set_local_position(local_position);
  if (t.local_rotation() != local_rotation) t.set_local_rotation(local_rotation);
  return false;
}

}  // namespace engine::anim
