#pragma once
// RectTransform: the layout of one UI element inside its parent's rect. Anchors are fractions of
// the parent rect (y-up), the pivot a fraction of this rect; the anchored position (the pivot's
// offset from the anchor point) lives in the object's Transform local position x/y, so tweens and
// animators that move objects move UI too. Local rotation (about z) and scale of the Transform
// apply about the pivot.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/geometry.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
 public:
  glm::vec2 anchor_min{0.5f};
  glm::vec2 anchor_max{0.5f};
  glm::vec2 pivot{0.5f};
  /// Size minus the anchors' span: with equal anchors this is the size itself.
  glm::vec2 size_delta{100.0f, 100.0f};

  glm::vec2 anchored_position() const;
  void set_anchored_position(glm::vec2 p);
  /// Fixed-size element at anchor `anchor` (min = max), pivot `pivot`, `size`, offset `position`.
  void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f));
  /// Stretches over the parent with insets: left-bottom `offset_min`, right-top `offset_max` (inward positive).
  void stretch(glm::vec2 offset_min = glm::vec2(0.0f), glm::vec2 offset_max = glm::vec2(0.0f));

  /// This rect in its own local space (the pivot at the origin), in canvas units.
  Rect local_rect() const;
  /// Local space (pivot origin) to the canvas space of its canvas.
  Affine2 local_to_canvas() const;
  /// The canvas holding this element (nearest in the parents), or nullptr.
  Canvas* canvas() const;
  /// Axis-aligned bounds in canvas units (y-up) and in window pixels (y-down).
  Rect canvas_rect() const;
  Rect screen_rect() const;
  /// True when `window_px` (window pixels, y-down) lies inside this rect (rotation honoured).
  bool contains_screen_point(glm::vec2 window_px) const;
};

/// The parent rect an element lays out in (canvas units), for the element's object.
Rect parent_rect_of(const GameObject& object);
/// Local-to-canvas map of any object under a canvas (an object without a RectTransform fills its parent).
Affine2 local_to_canvas_of(const GameObject& object);
/// The element's local rect (pivot origin) for any object; fills its parent without a RectTransform.
Rect local_rect_of(const GameObject& object);
/// The rect and local-to-parent map of `rt` inside a parent rect (both in the parent's space).
void place_in_parent(const RectTransform& rt, const Rect& parent, Rect& local, Affine2& to_parent);
/// The object's RectTransform, added when missing.
RectTransform& rect_transform(GameObject& object);

}  // namespace engine::ui
