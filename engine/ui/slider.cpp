/*
 * Maps a pointer position to a value and the value to the fill and handle. Pointer input and both
 * setters end in apply(), which limits the value, updates the visuals and then reports a change.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Slider::set_value(float value) { apply(value, true); }
void Slider::set_value_without_notify(float value) { apply(value, false); }

float Slider::normalized_value() const {
  // Equal bounds would divide by zero below.
  if (max_value == min_value) return 0.0f;
  return std::clamp((value_ - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::apply(float value, bool notify) {
  // The bounds may be given in reverse, but std::clamp needs them ordered. With min 10 and max 0,
  // a value of 2.5 has the normalized position 0.75.
  const float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  value = std::clamp(value, lo, hi);
  if (whole_numbers) value = std::round(value);
  const bool changed = value != value_;
  value_ = value;
  update_visuals();
  if (changed && notify && on_value_changed_) {
    // Calls a copy, so the callback may replace the stored function while it runs.
    const auto fn = on_value_changed_;
    fn(value_);
  }
}

void Slider::set_from_point(glm::vec2 canvas_point) {
  const Rect r = local_rect_of(game_object());
  const glm::vec2 local = local_to_canvas_of(game_object()).inverse().apply(canvas_point);
  const float w = r.size().x;
  const float t = w > 0.0f ? std::clamp((local.x - r.min.x) / w, 0.0f, 1.0f) : 0.0f;
  set_value(min_value + (max_value - min_value) * t);
}

void Slider::pointer_down(glm::vec2 canvas_point) {
  if (!can_interact()) return;
  // The base call sets the pressed state that pointer_drag() checks.
  Selectable::pointer_down(canvas_point);
  set_from_point(canvas_point);
}

void Slider::pointer_drag(glm::vec2 canvas_point, bool) {
  // Dragging past either end still counts; the position is clamped to the rect.
  if (pressed() && can_interact()) set_from_point(canvas_point);
}

void Slider::update_visuals() {
  const float t = normalized_value();
  if (Image* f = fill.get()) {
    if (f->fill_method == FillMethod::none) f->fill_method = FillMethod::horizontal;
    f->set_fill_amount(t);
  }
  if (RectTransform* h = handle_rect.get()) h->anchor_min.x = h->anchor_max.x = t;
}

void Slider::start() { update_visuals(); }

void Slider::remap_refs(const CloneMap& map) {
  Selectable::remap_refs(map);
  fill = map.map(fill);
  handle_rect = map.map(handle_rect);
}

}  // namespace engine::ui
