#pragma once
// Slider: a horizontal value between min and max, set by pressing or dragging along its rect.
// Its fill image (horizontal fill) and handle (anchored along x) follow the value.
#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Slider : public Selectable {
 public:
  float min_value = 0.0f;
  float max_value = 1.0f;
  bool whole_numbers = false;
  /// Optional parts that show the value: the fill and the handle's rect.
  Ref<Image> fill;
  Ref<RectTransform> handle_rect;

  float value() const { return value_; }
  /// Clamps (and rounds with whole_numbers); calls the callback when the value changes.
  void set_value(float value);
  /// Sets without calling the callback (loading a saved setting).
  void set_value_without_notify(float value);
  /// 0..1 position of the value between min and max.
  float normalized_value() const;
  void set_on_value_changed(std::function<void(float)> fn) { on_value_changed_ = std::move(fn); }

  void pointer_down(glm::vec2 canvas_point) override;
  void pointer_drag(glm::vec2 canvas_point, bool inside) override;

  void start() override;
  void remap_refs(const CloneMap& map) override;

 private:
  void set_from_point(glm::vec2 canvas_point);
  void apply(float value, bool notify);
  void update_visuals();

  float value_ = 0.0f;
  std::function<void(float)> on_value_changed_;
};

}  // namespace engine::ui
