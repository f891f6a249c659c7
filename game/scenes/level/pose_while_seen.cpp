/*
 * Turns a prop's clip player on or off for posing by testing one sphere against the cameras'
 * views. start() measures that sphere once, from the meshes' bounds. late_update() widens it by
 * the margin and stops at the first camera that may see it.
 */
#include "game/scenes/level/pose_while_seen.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera/camera.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pipeline/frustum.h"
#include "engine/render/render_registry.h"

namespace game {

void PoseWhileSeen::start() {
  // One sphere round everything the prop draws, in the world.
  glm::vec3 lo(0.0f), hi(0.0f);
  // The first corner replaces lo and hi; growing from the zero vector would stretch the sphere to
  // the world's origin.
  bool any = false;
  for (const engine::MeshRenderer* mr : game_object().get_components_in_children<engine::MeshRenderer>(true)) {
    if (!mr->mesh()) continue;
    const glm::mat4 model = mr->transform().local_to_world();
    const glm::vec3 a = mr->mesh()->bounds_min(), b = mr->mesh()->bounds_max();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p(model *
                        glm::vec4(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z, 1.0f));
      lo = any ? glm::min(lo, p) : p;
      hi = any ? glm::max(hi, p) : p;
      any = true;
    }
  }
  if (!any) lo = hi = transform().position();
  // Half the box's diagonal reaches its corners: a 2 by 4 by 2 box gives about 2.45.
  centre_ = (lo + hi) * 0.5f;
  radius_ = glm::length(hi - lo) * 0.5f;
}

void PoseWhileSeen::late_update() {
  engine::anim::ClipPlayer* p = player.get();
  if (!p) return;
  // Without a registry or cameras this stays false and posing stops.
  bool seen = false;
  // The scene's registry lists every enabled camera on an active object (the course overview's
  // too, the moment it opens).
  if (const auto* registry = scene().find_system<engine::RenderRegistry>())
    for (const engine::Camera* c : registry->cameras.items())
      if (engine::Frustum(c->view_projection()).may_see(centre_, radius_ + margin)) {
        seen = true;
        break;
      }
  p->set_posing(seen);
}

}  // namespace game
