/*
 * Works out the damaged part of the world by comparing the scene with what the previous call
 * stored. Cameras, backdrop and light are flattened into one list of floats, and a difference
 * there or in the drawable size damages everything. Otherwise each mesh's state is compared with
 * its tracked entry, and its old and new screen rectangles are added. Since each call replaces the
 * stored state, it has to run once for each frame drawn.
 */
#include "engine/render/pipeline/world_damage.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/pipeline/box_projection.h"
#include "engine/render/render_registry.h"
#include "engine/render/sky/backdrop.h"

namespace engine {

namespace {
void push(std::vector<float>& out, const float* v, int n) { out.insert(out.end(), v, v + n); }
void push(std::vector<float>& out, const glm::vec3& v) { push(out, &v.x, 3); }
void push(std::vector<float>& out, const glm::vec4& v) { push(out, &v.x, 4); }
void push(std::vector<float>& out, const glm::mat4& m) { push(out, &m[0][0], 16); }
}  // namespace

bool WorldDamage::MeshState::same_look(const MeshState& o) const {
  return model == o.model && mesh == o.mesh && color == o.color && emission == o.emission && unlit == o.unlit &&
         double_sided == o.double_sided && drawn == o.drawn;
}

void WorldDamage::pack_globals(const Scene& scene, std::vector<float>& out) const {
  out.clear();
  for (const Camera* c : Camera::in_draw_order(scene)) {
    push(out, c->view_projection());
    push(out, c->viewport_rect);
    push(out, c->clear_color);
    push(out, c->transform().position());
    out.push_back(static_cast<float>(c->clear_flags));
    out.push_back(c->depth);
  }
  out.push_back(-1.0f);  // cameras end here
  if (const Backdrop* b = Backdrop::find(scene)) {
    out.push_back(static_cast<float>(b->theme));
    out.push_back(b->parallax);
  }
  // Written even without a backdrop, to part its values from the light's.
  out.push_back(-2.0f);
  if (const Light* l = Light::find(scene)) {
    push(out, l->direction());
    push(out, l->color);
    push(out, l->ambient);
    out.push_back(l->intensity);
  }
}

// Joins the mesh's projected bounds over all cameras, so update must have filled view_projections_
// and viewports_ first. An undrawn mesh returns early because its mesh pointer may be null.
PixelRect WorldDamage::screen_rect(const MeshState& state, const MeshRenderer& renderer) const {
  if (!state.drawn) return {};
  const Mesh& mesh = *renderer.mesh();
  PixelRect out;
  for (std::size_t i = 0; i < view_projections_.size(); ++i)
    out.add(project_box(view_projections_[i] * state.model, mesh.bounds_min(), mesh.bounds_max(), viewports_[i]));
  return out;
}

// An undrawn mesh keeps the default values, so restyling or moving it while hidden compares equal
// and damages nothing.
WorldDamage::MeshState WorldDamage::state_of(const MeshRenderer& mr) {
  MeshState now;
  const Material* material = mr.shared_material().get();
  now.drawn = mr.visible && mr.mesh() && material && !mr.mesh()->indices().empty();
  if (now.drawn) {
    now.model = mr.transform().local_to_world();
    now.mesh = mr.mesh().get();
    now.color = material->color;
    now.emission = material->emission;
    now.unlit = material->unlit;
    now.double_sided = material->double_sided;
  }
  return now;
}

Damage WorldDamage::update(const Scene& scene, glm::ivec2 size) {
  Damage damage;
  pack_globals(scene, scratch_);
  if (size != size_ || scratch_ != globals_) {
    damage.full = true;
    size_ = size;
    // Swapping keeps both vectors' storage for the next call.
    std::swap(globals_, scratch_);
  }
  const RenderRegistry* registry = scene.find_system<RenderRegistry>();
  if (registry) {
    for (const ParticleSystem* p : registry->particles.items())
      if (p->particle_count() > 0) damage.full = true;
  }
  const bool whole_before = last_full_;
  // Stored before tracking_ can force a full frame below, so that catch-up frame does not count as
  // whole. For example, with globals changing in frames 1 and 2 only, frame 1 records the meshes,
  // 2 skips them, 3 is forced whole to record them again, and 4 can be partial.
  last_full_ = damage.full;
  if (damage.full && whole_before) {
    // Whole again, as every frame of a ride is (its camera moves): no mesh is followed while it
    // lasts, and the first frame after it is whole too, to take them all in again.
    tracking_ = false;
    return damage;
  }
  if (!tracking_) damage.full = true;

  view_projections_.clear();
  viewports_.clear();
  const glm::vec2 s(size);
  for (const Camera* c : Camera::in_draw_order(scene)) {
    const glm::vec4 r = glm::clamp(c->viewport_rect, glm::vec4(0.0f), glm::vec4(1.0f));
    view_projections_.push_back(c->view_projection());
    // Rounded as the renderer rounds its viewports, so the rectangles match the pixels drawn:
    // (0.5, 0, 0.5, 1) on 1280x720 gives (640, 0, 640, 720).
    viewports_.emplace_back(glm::round(r.x * s.x), glm::round(r.y * s.y), glm::round(r.z * s.x), glm::round(r.w * s.y));
  }
  tracking_ = true;
  if (damage.full) {
    // Every mesh as it is now, and where it lands through these cameras.
    meshes_.clear();
    if (registry)
      for (const MeshRenderer* mr : registry->meshes.items()) {
        Tracked& t = meshes_[mr];
        t.state = state_of(*mr);
        t.rect = screen_rect(t.state, *mr);
      }
    return damage;
  }

  for (auto& [renderer, tracked] : meshes_) tracked.seen = false;
  if (registry) {
    for (const MeshRenderer* mr : registry->meshes.items()) {
      const MeshState now = state_of(*mr);
      auto [it, added] = meshes_.try_emplace(mr);
      Tracked& t = it->second;
      t.seen = true;
      // An unchanged mesh keeps its stored rectangle, which still holds because a partial frame
      // has the same cameras and size as the one before.
      if (!added && t.state.same_look(now)) continue;
      // The old rectangle has to be added before it is overwritten, or the pixels the mesh left
      // would not be redrawn.
      damage.add(t.rect);
      t.state = now;
      t.rect = screen_rect(now, *mr);
      damage.add(t.rect);
    }
  }
  // Entries not seen above have left the registry. Their renderer may no longer exist, so the
  // pointer serves only as a key here and is not followed.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    damage.add(it->second.rect);  // gone: where it was
    it = meshes_.erase(it);
  }
  return damage;
}

}  // namespace engine
