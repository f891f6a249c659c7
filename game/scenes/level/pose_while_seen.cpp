#include "game/scenes/level/pose_while_seen.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pipeline/frustum.h"

namespace game {

void PoseWhileSeen::start() {
  // One sphere round everything the prop draws, in the world.
  glm::vec3 lo(0.0f), hi(0.0f);
  bool any = false;
  for (const engine::MeshRenderer* mr : game_object().get_components_in_children<engine::MeshRenderer>(true)) {
    if (!mr->mesh()) continue;
    const glm::mat4 model = mr->transform().local_to_world();
    const glm::vec3 a = mr->mesh()->bounds_min(), b = mr->mesh()->bounds_max();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p(model * glm::vec4(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z, 1.0f));
      lo = any ? glm::min(lo, p) : p;
      hi = any ? glm::max(hi, p) : p;
      any = true;
    }
  }
  if (!any) lo = hi = transform().position();
  centre_ = (lo + hi) * 0.5f;
  radius_ = glm::length(hi - lo) * 0.5f;
}

void PoseWhileSeen::find_cameras() {
  cameras_.clear();
  for (engine::Camera* c : scene().find_components<engine::Camera>(/*include_inactive=*/true)) cameras_.emplace_back(c);
  objects_seen_ = scene().object_count();
}

void PoseWhileSeen::late_update() {
  engine::anim::ClipPlayer* p = player.get();
  if (!p) return;
  // Cameras come with objects of their own (the course overview adds some as it opens).
  if (scene().object_count() != objects_seen_) find_cameras();
  bool seen = false;
  for (const engine::Ref<engine::Camera>& ref : cameras_) {
    const engine::Camera* c = ref.get();
    if (!c || !c->is_active_and_enabled()) continue;
    if (engine::Frustum(c->view_projection()).may_see(centre_, radius_ + margin)) {
      seen = true;
      break;
    }
  }
  p->set_posing(seen);
}

}  // namespace game
