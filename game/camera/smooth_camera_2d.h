#pragma once
// SmoothCamera2D: the menu camera. It glides so that its target shows at the viewport point
// (x, y) at depth z, easing with a critically damped spring of `dampTime` seconds.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/state/shared_state.h"

namespace game {

class SmoothCamera2D : public engine::Component {
 public:
  /// The camera of the loaded scene (class-wide, in the shared state).
  static inline engine::Ref<SmoothCamera2D>& instance = state::shared.camera.instance;

  float dampTime = 0.15f;
  glm::vec3 velocity{0.0f};
  engine::Ref<engine::GameObject> target;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.5f;

  /// Registers as `instance` and detaches from the parent, so the camera moves on its own.
  void start() override;
  void update() override;
};

}  // namespace game
