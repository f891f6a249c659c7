#pragma once
// Walks the UI trees of a scene in draw order with each element's rect and map computed once,
// top down. Hit tests walk the same list backwards, so what is drawn on top is hit first.
#include <vector>

#include "engine/ui/geometry.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

class Canvas;

struct UiNode {
  GameObject* object;
  Canvas* canvas;
  Rect local;         ///< the element's rect in its own space (pivot origin), canvas units
  Affine2 to_canvas;  ///< its own space to canvas units (y-up)
  int parent = -1;    ///< index of the parent's node in the same list (-1 for a canvas)
};

/// Active, enabled canvases of the scene, lowest sort order first (ties keep scene order).
std::vector<Canvas*> canvases_in_draw_order(const Scene& scene);
/// Appends every active object of `canvas`' tree in draw order (the canvas object first).
/// Canvases nested inside are left to their own walk.
void walk_canvas(Canvas& canvas, std::vector<UiNode>& out);
/// All nodes of every canvas in draw order.
std::vector<UiNode> ui_nodes_in_draw_order(const Scene& scene);

}  // namespace engine::ui
