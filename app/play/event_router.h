#pragma once
// Hands a frame's SDL events to the game: pointers (mouse and fingers) go to the UI first and
// reach the world's input only when the UI does not take them; everything else goes straight to
// input. Events are buffered as they arrive and applied at the start of the frame, after the
// input's per-frame states were aged.
#include <cstdint>
#include <vector>

#include <SDL2/SDL_events.h>

#include <glm/vec2.hpp>
#include "app/session/menu_keys.h"

namespace engine {
class Input;
class Scene;
}  // namespace engine

namespace app {

class EventRouter {
 public:
  explicit EventRouter(engine::Input& input) : input_(&input) {}

  /// Keeps one event for the next apply().
  void push(const SDL_Event& event) { pending_.push_back(event); }
  /// Ages input (begin_frame), then routes every buffered event in order. `scene` (may be null)
  /// is the scene whose UI sees pointers first.
  void apply(engine::Scene* scene);
  std::size_t pending() const { return pending_.size(); }

 private:
  void route(engine::Scene* scene, const SDL_Event& event);
  /// The UI's pointer id for an SDL finger: 1, 2, ... while it is down (0 is the mouse).
  int finger_pointer(std::int64_t finger, bool release);

  engine::Input* input_;
  std::vector<SDL_Event> pending_;
  std::vector<std::int64_t> fingers_;  ///< SDL fingers down, by UI pointer id - 1
  StickSteps stick_;
};

}  // namespace app
