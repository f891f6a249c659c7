/*
 * Flattens the UI trees of a scene into one list in which a parent precedes its children and lower
 * canvases precede higher ones. Canvases are gathered and sorted first; each is then walked depth
 * first, with the rect and transform passed down from parent to child.
 */
#include "engine/ui/canvas_walk.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

void walk_children(GameObject& object, int index, Canvas& canvas, const Rect& rect, const Affine2& to_canvas,
                   std::vector<UiNode>& out) {
  for (GameObject* child : object.children()) {
    if (!child->active_in_hierarchy() || !child->alive()) continue;
    // A nested canvas is not part of this one: collect_canvases finds it on its own, so walking it
    // here would list it twice.
    if (child->get_component<Canvas>()) continue;
    UiNode node{child, &canvas, rect, to_canvas, index};
    if (auto* rt = child->get_component<RectTransform>()) {
      Affine2 to_parent;
      place_in_parent(*rt, rect, node.local, to_parent);
      node.to_canvas = to_parent.then(to_canvas);
    }
    out.push_back(node);
    // The index is that of the node just pushed. The rect comes from the local node, not from out,
    // whose elements may move as it grows.
    walk_children(*child, static_cast<int>(out.size()) - 1, canvas, node.local, node.to_canvas, out);
  }
}

void collect_canvases(GameObject& object, std::vector<Canvas*>& out) {
  if (!object.active_in_hierarchy()) return;
  for (Canvas* c : object.get_components<Canvas>())
    if (c->enabled()) out.push_back(c);
  for (GameObject* child : object.children()) collect_canvases(*child, out);
}

}  // namespace

std::vector<Canvas*> canvases_in_draw_order(const Scene& scene) {
  std::vector<Canvas*> out;
  for (GameObject* root : scene.roots()) collect_canvases(*root, out);
  // Stable, so canvases with equal sort_order stay in scene order.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
  return out;
}

void walk_canvas(Canvas& canvas, std::vector<UiNode>& out) {
  GameObject& root = canvas.game_object();
  const Rect rect = canvas.rect();
  out.push_back({&root, &canvas, rect, Affine2{}, -1});
  walk_children(root, static_cast<int>(out.size()) - 1, canvas, rect, Affine2{}, out);
}

std::vector<UiNode> ui_nodes_in_draw_order(const Scene& scene) {
  std::vector<UiNode> out;
  for (Canvas* c : canvases_in_draw_order(scene)) walk_canvas(*c, out);
  return out;
}

}  // namespace engine::ui
