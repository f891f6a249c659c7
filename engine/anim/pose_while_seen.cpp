/*
 * Switches clip players' posing on or off by testing a bounding sphere against camera views.
 * Enabled components sit in the scene's SeenPoses list; frame_end() gathers the views once and
 * passes them to look() on each, which measures the object first if that is still due and then
 * calls set_posing().
 */
#include "engine/anim/pose_while_seen.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_system.h"
#include "engine/render/camera/camera.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pipeline/frustum.h"
#include "engine/render/render_registry.h"

namespace engine::anim {

namespace {

// The scene's PoseWhileSeen components, tested together at the frame's end against the views of
// the cameras the scene's registry lists (every enabled camera on an active object: the course
// overview's too, the moment it opens).
class SeenPoses final : public SceneSystem {
 public:
  explicit SeenPoses(Scene& scene) : scene_(&scene) {}

  SlotList<PoseWhileSeen> held;

  void frame_end() override {
    if (held.items().empty()) return;
    views_.clear();
    // With no registry or no cameras the views stay empty, and the held players stop posing.
    if (const auto* registry = scene_->find_system<RenderRegistry>())
      for (const Camera* c : registry->cameras.items()) views_.emplace_back(c->view_projection());
    for (PoseWhileSeen* p : held.items()) p->look(views_);
  }

 private:
  Scene* scene_;
  std::vector<Frustum> views_;
};

}  // namespace

// Copies only the margin: the slot, player and measurements belong to the original, and the copy
// gets its own once enabled and tested.
PoseWhileSeen::PoseWhileSeen(const PoseWhileSeen& other) : Component(other), margin(other.margin) {}

void PoseWhileSeen::on_enable() {
  measured_ = false;  // shown again: measured where it stands now
  scene().system<SeenPoses>().held.add(*this, slot_);
}

void PoseWhileSeen::on_disable() {
  if (auto* system = scene().find_system<SeenPoses>()) system->held.remove(slot_);
  seen_ = true;
  // Writes the present pose at once if it was being held back.
  if (ClipPlayer* p = player_.get()) p->set_posing(true);
}

void PoseWhileSeen::measure() {
  measured_ = true;
  player_ = game_object().get_component<ClipPlayer>();
  // The position counts only when no mesh is found, giving a sphere of radius 0; otherwise the
  // first corner replaces it.
  glm::vec3 lo = transform().position(), hi = lo;
  bool any = false;
  for (const MeshRenderer* mr : game_object().get_components_in_children<MeshRenderer>(true)) {
    if (!mr->mesh()) continue;
    const glm::mat4 model = mr->transform().local_to_world();
    const glm::vec3 a = mr->mesh()->bounds_min(), b = mr->mesh()->bounds_max();
    // The bits of `corner` choose min or max per axis: 5 takes b.x, a.y, b.z. Rotation can bring
    // any of the eight to the outside.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p(model *
                        glm::vec4(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z, 1.0f));
      lo = any ? glm::min(lo, p) : p;
      hi = any ? glm::max(hi, p) : p;
      any = true;
    }
  }
  centre_ = (lo + hi) * 0.5f;
  radius_ = glm::length(hi - lo) * 0.5f;
}

void PoseWhileSeen::look(const std::vector<Frustum>& views) {
  if (!measured_) measure();
  ClipPlayer* p = player_.get();
  // Without a player seen_ stays as it is, and none is looked for until the next enable.
  if (!p) return;
  const float radius = radius_ + margin;
  seen_ = std::any_of(views.begin(), views.end(), [&](const Frustum& f) { return f.may_see(centre_, radius); });
  p->set_posing(seen_);
}

}  // namespace engine::anim
