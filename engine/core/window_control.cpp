/*
 * Keeps the fullscreen flag and passes requests to the attached callback, whose answer becomes the
 * flag; with none attached, the request itself is stored.
 */
#include "engine/core/window_control.h"

#include "engine/core/runtime.h"

namespace engine {

WindowControl* WindowControl::current() {
  Runtime* runtime = Runtime::current_or_null();
  return runtime ? runtime->service<WindowControl>() : nullptr;
}

void WindowControl::set_fullscreen(bool fullscreen) { fullscreen_ = apply_ ? apply_(fullscreen) : fullscreen; }

void WindowControl::attach(std::function<bool(bool)> apply, bool fullscreen_now) {
  apply_ = std::move(apply);
  fullscreen_ = fullscreen_now;
}

}  // namespace engine
