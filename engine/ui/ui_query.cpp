/*
 * Finds UI objects by name so that code can act on them without a real finger. The name lookups
 * take the UI nodes in draw order and walk them backwards, so the topmost match wins. Clicks and
 * holds share one search that yields both the control and its window point, and the scene's
 * UiSystem then delivers the press. Nothing is cached, so each call sees the scene as it stands.
 */
#include "engine/ui/ui_query.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/overlay_texture.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

struct Found {
  Selectable* control = nullptr;
  glm::vec2 window_px{0.0f};
};

// The centre starts in the node's own space, so it must pass through to_canvas before the canvas
// maps it to the window.
glm::vec2 node_center_px(const UiNode& node) {
  return node.canvas->to_window().apply(node.to_canvas.apply(node.local.center()));
}

Found find(Scene& scene, std::string_view name) {
  const std::vector<UiNode> nodes = ui_nodes_in_draw_order(scene);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (it->object->name() != name) continue;
    // An unusable match does not end the search: if the top object of this name is disabled, one
    // drawn beneath it is still tried. A control without a hit graphic needs only can_interact.
    for (Selectable* s : it->object->get_components<Selectable>()) {
      const Graphic* g = s->hit_graphic();
      if (s->can_interact() && (!g || g->enabled())) return {s, node_center_px(*it)};
    }
  }
  return {};
}

}  // namespace

Selectable* find_control(Scene& scene, std::string_view name) { return find(scene, name).control; }

bool click(Scene& scene, std::string_view name) {
  const Found f = find(scene, name);
  if (!f.control) return false;
  scene.system<UiSystem>().tap(*f.control, f.window_px);
  return true;
}

bool hold(Scene& scene, std::string_view name, double seconds) {
  const Found f = find(scene, name);
  if (!f.control) return false;
  scene.system<UiSystem>().hold(*f.control, f.window_px, seconds);
  return true;
}

std::optional<glm::vec2> screen_point_of(Scene& scene, std::string_view name) {
  const std::vector<UiNode> nodes = ui_nodes_in_draw_order(scene);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->object->name() == name) return node_center_px(*it);
  // Reached when no UI node matched, so a UI element wins over an overlay of the same name.
  for (OverlayTexture* o : scene.find_components<OverlayTexture>())
    if (o->game_object().name() == name && o->enabled()) return o->screen_rect().center();
  return std::nullopt;
}

std::optional<std::string> text_of(Scene& scene, std::string_view name) {
  GameObject* object = nullptr;
  const std::vector<UiNode> nodes = ui_nodes_in_draw_order(scene);
  for (auto it = nodes.rbegin(); it != nodes.rend() && !object; ++it)
    if (it->object->name() == name) object = it->object;
  if (!object) object = scene.find(name);
  // The choice of object is final: if it has no Text at or below it, another object of the same
  // name is not tried.
  if (!object) return std::nullopt;
  if (Text* t = object->get_component<Text>()) return t->resolved();
  if (Text* t = object->get_component_in_children<Text>()) return t->resolved();
  return std::nullopt;
}

bool is_visible(const GameObject& object) {
  if (!object.active_in_hierarchy()) return false;
  // The nearest canvas at or above the object decides alone; the overlay test below counts only
  // when there is none.
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* c = o->get_component<Canvas>()) return c->enabled();
  const auto* overlay = object.get_component<OverlayTexture>();
  return overlay && overlay->enabled();
}

}  // namespace engine::ui
