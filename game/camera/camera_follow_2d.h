#pragma once
// CameraFollow2D: the 2D follow camera. Every frame it sits on the target's x and y at its own
// depth, with no smoothing.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class CameraFollow2D : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  /// The camera's own object, taken when it starts.
  engine::Ref<engine::GameObject> cam;

  void start() override;
  void update() override;
};

}  // namespace game
