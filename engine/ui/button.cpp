/*
 * Turns pointer events into press, release and click callbacks, relying on Selectable for the
 * pressed state. click() serves both a pointer release over the button and a direct call, and it
 * runs the click callbacks before the dispatcher.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine::ui {

void Button::bind_dispatcher(std::function<void(const std::string&)> dispatcher) {
  dispatcher_ = std::move(dispatcher);
}

void Button::clear_callbacks() {
  on_press_.clear();
  on_release_.clear();
  on_click_.clear();
  dispatcher_ = nullptr;
}

const std::string& Button::button_name() const { return dispatch_name.empty() ? game_object().name() : dispatch_name; }

// Callbacks may clear or add callbacks, or destroy the button: run from copies.
void Button::run(const std::vector<Callback>& callbacks) {
  const std::vector<Callback> copy = callbacks;
  for (const Callback& fn : copy)
    if (fn) fn();
}

void Button::pointer_down(glm::vec2 canvas_point) {
  if (!can_interact()) return;
  Selectable::pointer_down(canvas_point);
  run(on_press_);
}

void Button::pointer_up(glm::vec2 canvas_point, bool inside) {
  if (!pressed()) return;
  Selectable::pointer_up(canvas_point, inside);
  run(on_release_);
  if (inside) click();
}

void Button::pointer_cancel() {
  const bool was_pressed = pressed();
  Selectable::pointer_cancel();
  if (was_pressed) run(on_release_);
}

bool Button::click() {
  if (!can_interact()) return false;
  run(on_click_);
  // A click callback may have destroyed the button or cleared the dispatcher, so both are checked
  // after the callbacks.
  if (dispatcher_ && alive()) {
    // The copy stays valid if the dispatcher calls clear_callbacks().
    const auto dispatcher = dispatcher_;
    dispatcher(button_name());
  }
  return true;
}

}  // namespace engine::ui
