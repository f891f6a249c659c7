/*
 * Projects points of the bike and of the road through the main camera and tests them against the
 * window's edges and the rectangles of the visible controls. set_window has to come first, because
 * it gives the UI and the cameras one size, and only then do control rectangles and projected
 * points share the same pixels. The road is found by casting rays down into the physics scene,
 * nearest first, and the first hidden point ends the measurement.
 */
#include "tools/view/view_lab.h"

#include <algorithm>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_query.h"
#include "game/bike/bike_tags.h"
#include "game/bike/motorcycle_controller.h"

namespace view {
namespace {

namespace names = game::bike_names;

// Window pixels, y down, of a world point.
glm::vec2 on_window(const engine::Camera& cam, const glm::vec3& world) {
  // The camera's y grows upwards: in a window 720 tall, 700 becomes 20.
  const glm::vec3 s = cam.world_to_screen_point(world);
  return {s.x, static_cast<float>(cam.pixel_size().y) - s.y};
}

// Without a circle collider the radius is 0, so the measured point falls back to the object's
// centre.
float radius_of(const engine::GameObject& o) {
  const auto* c = o.get_component<engine::CircleCollider>();
  return c ? c->radius : 0.0f;
}

}  // namespace

void set_window(engine::Scene& scene, int width, int height) {
  engine::ui::set_screen_size(width, height);
  for (engine::Camera* c : scene.find_components<engine::Camera>()) c->set_pixel_size({width, height});
}

ViewFigures measure_view(engine::Scene& scene, float ahead_m) {
  ViewFigures out;
  engine::Camera* cam = engine::Camera::main(scene);
  engine::GameObject* root = scene.find_with_tag(names::kRootTag);
  auto* bike = root ? root->get_component<game::Motorcycle_Controller>() : nullptr;
  if (!cam || !bike || !bike->body) return out;

  // The bike: the tyres' bottoms and the helmet's top.
  engine::GameObject* head = root->find(names::kRider) ? root->find(names::kRider)->find(names::kHead) : nullptr;
  // With y down, the lowest point has the largest y: tyres at 500 and 520 and a helmet top at 380
  // give 140 px.
  float top = 1e9f, bottom = -1e9f;
  for (const auto* w : {bike->frontWheel.get(), bike->rearWheel.get()}) {
    const glm::vec3 p = w->position();
    bottom = std::max(bottom, on_window(*cam, p - glm::vec3(0.0f, radius_of(w->game_object()), 0.0f)).y);
  }
  if (head) {
    const glm::vec3 p = head->transform().position();
    top = std::min(top, on_window(*cam, p + glm::vec3(0.0f, radius_of(*head), 0.0f)).y);
  }
  out.bike_px = bottom - top;

  // The controls a finger could reach.
  std::vector<std::pair<engine::ui::Rect, std::string>> controls;
  for (engine::ui::Selectable* s : scene.find_components<engine::ui::Selectable>()) {
    if (!engine::ui::is_visible(s->game_object())) continue;
    if (auto* rt = s->game_object().get_component<engine::ui::RectTransform>())
      controls.push_back({rt->screen_rect(), s->game_object().name()});
  }
  const glm::vec2 size(cam->pixel_size());
  // The bike's box on screen: between its wheels, from the tyres up to the helmet.
  const float left = on_window(*cam, bike->rearWheel->position()).x,
              right = on_window(*cam, bike->frontWheel->position()).x;
  const engine::ui::Rect box{{std::min(left, right), top}, {std::max(left, right), bottom}};
  // A control found below overwrites "edge", and the last overlapping one is the name that stays.
  if (box.min.x < 0.0f || box.min.y < 0.0f || box.max.x > size.x || box.max.y > size.y) out.bike_under = "edge";
  for (auto& [rect, name] : controls)
    if (rect.min.x < box.max.x && box.min.x < rect.max.x && rect.min.y < box.max.y && box.min.y < rect.max.y)
      out.bike_under = name;
  // The riding line ahead, a metre at a time, where the course's surface is.
  const engine::LayerMask skip = engine::Physics::mask({names::kMotorcycleLayer, names::kRagdollLayer});
  const glm::vec3 at = bike->body->position();
  // The small tolerance keeps a whole-number distance from losing its last metre to rounding; 30.5
  // m still ends at 30.
  for (float d = 1.0f; d <= ahead_m + 1e-3f; d += 1.0f) {
    engine::RaycastHit hit;
    // The ray starts 15 above the body and is 40 long, so it finds surfaces down to 25 below it.
    // The mask leaves out the bike and ragdoll layers, which could otherwise be taken for road.
    const glm::vec3 from(at.x + d, at.y + 15.0f, 0.0f);
    if (!engine::Physics::raycast(scene, from, {0.0f, -1.0f, 0.0f}, hit, 40.0f, ~skip, false)) {
      out.clear_m = d;  // a pit: nothing to see there but the far side
      continue;
    }
    const glm::vec2 p = on_window(*cam, hit.point);
    // Returning here leaves clear_m at the previous step: a point hidden at 18 m gives 17.
    if (p.x < 0.0f || p.y < 0.0f || p.x >= size.x || p.y >= size.y) {
      out.blocked_by = "edge";
      return out;
    }
    for (auto& [rect, name] : controls)
      if (rect.contains(p)) {
        out.blocked_by = name;
        return out;
      }
    out.clear_m = d;
  }
  return out;
}

}  // namespace view
