#pragma once
// Button: press, release and click callbacks. Press fires on pointer down, release on pointer up,
// click on pointer up while still over the button, in that order. A button that is not
// interactable (or is disabled or hidden) fires nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  using Callback = std::function<void()>;

  /// The name a dispatcher script receives for this button (the object's name when empty).
  std::string dispatch_name;
  /// The screen's own back or home control: the pad's B and Backspace press it.
  bool back_control = false;

  void add_on_press(Callback fn) { on_press_.push_back(std::move(fn)); }
  void add_on_release(Callback fn) { on_release_.push_back(std::move(fn)); }
  void add_on_click(Callback fn) { on_click_.push_back(std::move(fn)); }
  /// On click, calls `dispatcher` with the dispatch name (or the object's name).
  void bind_dispatcher(std::function<void(const std::string&)> dispatcher);
  void clear_callbacks();
  /// True when the dispatcher is bound.
  bool has_dispatcher() const { return static_cast<bool>(dispatcher_); }

  /// The dispatcher's name of this button.
  const std::string& button_name() const;

  void pointer_down(glm::vec2 canvas_point) override;
  void pointer_up(glm::vec2 canvas_point, bool inside) override;
  void pointer_cancel() override;

  /// Runs the click callbacks now (when interactable); the runner's and keyboard's click.
  bool click();

 private:
  static void run(const std::vector<Callback>& callbacks);
  std::vector<Callback> on_press_, on_release_, on_click_;
  std::function<void(const std::string&)> dispatcher_;
};

}  // namespace engine::ui
