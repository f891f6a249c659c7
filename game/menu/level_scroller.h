#pragma once
// levelScroller: starts the level list at its second preset position once the player is past the
// first few levels, so the newest open level is in view.
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class levelScroller : public engine::Component {
 public:
  /// The list content that is moved (set by the scene).
  engine::Ref<engine::GameObject> ScrollerPosition;
  /// The two preset positions (set by the scene).
  std::array<engine::Ref<engine::GameObject>, 2> positionObjects;

  void start() override;
};

}  // namespace game
