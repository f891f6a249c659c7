#pragma once
// starFxController: the level-complete panel's star reveal. The stars earned in the run come up
// one after another, `delay` seconds apart; the reveal ends one further `delay` after the last.
#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class starFxController : public engine::Component {
 public:
  /// The three star images, in reveal order (set by the scene).
  std::array<engine::Ref<engine::GameObject>, 3> starFX;
  /// Stars to reveal, 0..3; set by the complete panel in the step that shows it.
  std::int32_t ea = 0;
  std::int32_t currentEa = 0;
  /// Seconds between reveals (set by the scene).
  float delay = 0.5f;
  float currentDelay = 0.0f;
  bool isEnd = false;

  /// Hides all three stars and restarts the reveal.
  void Reset();

  void start() override;
  void update() override;
};

}  // namespace game
