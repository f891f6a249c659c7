#pragma once
// Selectable: a control that takes pointer presses (Button, Slider). It is found by its object's
// name, and only reacts while interactable, enabled and active in the hierarchy.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Selectable : public Component {
 public:
  /// The graphic that shows the state and takes hits; defaults to a Graphic on the same object.
  Ref<Graphic> target_graphic;

  /// Colours multiplied into the target graphic for each state.
  glm::vec4 normal_tint{1.0f};
  glm::vec4 pressed_tint{0.8f, 0.8f, 0.8f, 1.0f};
  /// Alpha multiplier while not interactable (40 % opacity).
  float disabled_alpha = 0.4f;
  /// Canvas units the graphic moves down while pressed.
  float pressed_drop = 4.0f;
  /// Reached by the keyboard and pad focus (driving controls, which the same keys steer, are not).
  bool navigable = true;
  /// Where the focus goes first when a screen is entered by keys.
  bool default_focus = false;

  bool interactable() const { return interactable_; }
  void set_interactable(bool interactable);
  /// Interactable, enabled and active in the hierarchy.
  bool can_interact() const;
  bool pressed() const { return pressed_; }

  /// Pointer hooks called by the UiSystem; positions in the canvas units of the control's canvas.
  virtual void pointer_down(glm::vec2 canvas_point);
  virtual void pointer_drag(glm::vec2 canvas_point, bool inside);
  virtual void pointer_up(glm::vec2 canvas_point, bool inside);
  /// Ends a press without a click (focus lost, object hidden).
  virtual void pointer_cancel();

  /// The graphic that hit tests for this control (target graphic, or one on the same object).
  Graphic* hit_graphic() const;

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void remap_refs(const CloneMap& map) override;

 protected:
  void refresh_look();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine::ui
