#pragma once
// WindowControl: what the game may ask of the window it runs in (a runtime service). The desktop
// loop attaches the window and tells it when the player changed the window another way (F11,
// Alt+Enter, the window manager); a headless run has no window and only keeps the state asked for.
#include <functional>

namespace engine {

class WindowControl {
 public:
  /// The service of the current runtime, or nullptr.
  static WindowControl* current();

  /// Whether the window is fullscreen (the state asked for, without a window).
  bool fullscreen() const { return fullscreen_; }
  /// Asks the window to enter or leave fullscreen; the window's answer is what fullscreen() holds.
  void set_fullscreen(bool fullscreen);

  /// The window side: `apply` changes the window and returns the state it ended in.
  void attach(std::function<bool(bool fullscreen)> apply, bool fullscreen_now);
  void detach() { apply_ = {}; }
  /// The window changed by itself.
  void window_changed(bool fullscreen) { fullscreen_ = fullscreen; }

 private:
  std::function<bool(bool)> apply_;
  bool fullscreen_ = false;
};

}  // namespace engine
