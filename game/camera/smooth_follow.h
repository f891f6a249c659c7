#pragma once
// SmoothFollow: the 3D follow camera of a level. Late in every frame it swings to a fixed 36° yaw,
// eases to `height` above the target and stands `distance` behind it, looking at it. Track pieces
// change `distance` and `heightDamping` while the bike passes them.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class SmoothFollow final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;

  /// The yaw (degrees about +y) the camera settles to.
  static constexpr float kWantedYaw = 36.0f;

  void late_update() override;
};

}  // namespace game
