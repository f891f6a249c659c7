#include "engine/platform/redraw_policy.h"

#include <algorithm>

#include <SDL2/SDL_events.h>

namespace engine {

void RedrawPolicy::note_event(const SDL_Event& e, double now) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: exposed_ = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_TEXTINPUT: last_input_ = now; break;
    default: break;
  }
}

Damage RedrawPolicy::decide(const Damage& world, const Damage& ui, bool whole, double now) {
  if (!started_) {
    started_ = true;
    last_input_ = now;  // a fresh window counts as just touched
  }
  pending_.add(world);
  pending_.add(ui);
  if (whole || exposed_) pending_.full = true;
  exposed_ = false;
  // Untouched for a while, with no change of the UI or of the whole screen.
  const bool calm = calm_fps_ > 0.0 && !pending_.full && ui.none() && now - last_input_ >= kCalmAfter;
  const double period = calm ? 1.0 / calm_fps_ : 0.0;
  next_due_ = calm ? std::max(now, last_drawn_ + period) : now;
  if (pending_.none()) {
    // Nothing changed: while calm, nothing will need drawing sooner than a calm frame would.
    if (calm) next_due_ = now + period;
    return {};
  }
  if (calm && now - last_drawn_ < period - 1e-6) return {};
  last_drawn_ = now;
  if (calm) next_due_ = now + period;
  Damage out = std::move(pending_);
  pending_ = {};
  return out;
}

}  // namespace engine
