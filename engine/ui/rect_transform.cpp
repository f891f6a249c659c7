/*
 * Resolves UI layout by walking up the parents on every query: place_in() lays one element out in
 * its parent's rect, and the recursion ends at a Canvas or at an object without a parent. Nothing
 * is cached, so a changed anchor or Transform shows in the next query, at a cost that grows with
 * depth. Local rects have the pivot at the origin, and the maps between spaces are chained from
 * child to parent.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

// The element's own rect and its map to the parent's local space (pivot origin).
struct Placement {
  Rect local;
  Affine2 to_parent;
};

Placement place_in(const RectTransform& rt, const Rect& parent) {
  const glm::vec2 amin = parent.min + rt.anchor_min * parent.size();
  const glm::vec2 amax = parent.min + rt.anchor_max * parent.size();
  const glm::vec2 size = (amax - amin) + rt.size_delta;
  // The point inside the anchors' span that the anchored position is measured from; with equal
  // anchors it is the anchor point itself.
  const glm::vec2 reference = amin + (amax - amin) * rt.pivot;
  const Transform& t = rt.transform();
  const glm::vec2 pivot_at = reference + glm::vec2(t.local_position());

  // Rotation about z and scale in x-y, applied about the pivot.
  const glm::quat q = t.local_rotation();
  // Takes the z angle out of the quaternion; a tilt about x or y is not represented in the flat
  // layout.
  const float angle = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
  const float c = std::cos(angle), s = std::sin(angle);
  const glm::vec3 sc = t.local_scale();
  // glm fills matrices by column, so this is a counter-clockwise turn, and the scale on the right
  // is applied first.
  const glm::mat2 linear = glm::mat2(c, s, -s, c) * glm::mat2(sc.x, 0.0f, 0.0f, sc.y);
  // Puts the pivot at the origin: a size of 100 with pivot 0.5 runs from -50 to 50, with pivot 0
  // from 0 to 100.
  return {{-rt.pivot * size, (glm::vec2(1.0f) - rt.pivot) * size}, {linear, pivot_at}};
}

}  // namespace

void place_in_parent(const RectTransform& rt, const Rect& parent, Rect& local, Affine2& to_parent) {
  const Placement p = place_in(rt, parent);
  local = p.local;
  to_parent = p.to_parent;
}

Rect parent_rect_of(const GameObject& object) {
  const GameObject* parent = object.parent();
  return parent ? local_rect_of(*parent) : Rect{};
}

Rect local_rect_of(const GameObject& object) {
  // The Canvas is tested first, so its own rect wins over a RectTransform on the same object.
  if (auto* canvas = object.get_component<Canvas>()) return canvas->rect();
  if (auto* rt = object.get_component<RectTransform>()) return place_in(*rt, parent_rect_of(object)).local;
  return parent_rect_of(object);
}

Affine2 local_to_canvas_of(const GameObject& object) {
  if (object.get_component<Canvas>() || !object.parent()) return {};
  const Affine2 parent = local_to_canvas_of(*object.parent());
  if (auto* rt = object.get_component<RectTransform>())
    return place_in(*rt, parent_rect_of(object)).to_parent.then(parent);
  return parent;
}

RectTransform& rect_transform(GameObject& object) {
  if (auto* rt = object.get_component<RectTransform>()) return *rt;
  return object.add_component<RectTransform>();
}

glm::vec2 RectTransform::anchored_position() const { return glm::vec2(transform().local_position()); }

void RectTransform::set_anchored_position(glm::vec2 p) {
  const glm::vec3 old = transform().local_position();
  // z is kept, since the layout uses only x and y.
  transform().set_local_position({p.x, p.y, old.z});
}

void RectTransform::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot_) {
  anchor_min = anchor_max = anchor;
  pivot = pivot_;
  size_delta = size;
  set_anchored_position(position);
}

void RectTransform::stretch(glm::vec2 offset_min, glm::vec2 offset_max) {
  anchor_min = glm::vec2(0.0f);
  anchor_max = glm::vec2(1.0f);
  pivot = glm::vec2(0.5f);
  size_delta = -(offset_min + offset_max);
  // Unequal insets shift the centre: 10 on the left and 30 on the right give a size delta of -40
  // and a position of -10.
  set_anchored_position((offset_min - offset_max) * 0.5f);
}

Rect RectTransform::local_rect() const { return place_in(*this, parent_rect_of(game_object())).local; }

Affine2 RectTransform::local_to_canvas() const { return local_to_canvas_of(game_object()); }

Canvas* RectTransform::canvas() const {
  for (const GameObject* o = &game_object(); o; o = o->parent())
    if (auto* c = o->get_component<Canvas>()) return c;
  return nullptr;
}

Rect RectTransform::canvas_rect() const { return bounds(local_rect(), local_to_canvas()); }

Rect RectTransform::screen_rect() const {
  const Canvas* c = canvas();
  const Affine2 to_window = c ? c->to_window() : Affine2{};
  return bounds(local_rect(), local_to_canvas().then(to_window));
}

bool RectTransform::contains_screen_point(glm::vec2 window_px) const {
  const Canvas* c = canvas();
  if (!c) return false;
  // The point is brought into local space instead of the rect into window space, which is what
  // makes the test exact for a rotated element.
  const Affine2 to_local = local_to_canvas().then(c->to_window()).inverse();
  return local_rect().contains(to_local.apply(window_px));
}

}  // namespace engine::ui
