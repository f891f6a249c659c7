#pragma once
// Class-wide fields of the level scene's scripts. The hand-back flags tell the menu what to open
// when the player comes back; the checkpoint and star fields carry over a reload at a checkpoint.
#include <array>

#include <glm/vec3.hpp>

#include "game/state/instance.h"

namespace state {

/// Inherited by `GamePlayDesign` as GamePlayDesignStatics<GamePlayDesign>.
template <class Self>
struct GamePlayDesignStatics : SingletonField<Self> {
  inline static bool isAdmobinMenu = false;
  inline static bool LevelPanel = false;
  inline static bool isLevelComplete = false;
  inline static bool isCheckPointCollected = false;
  inline static glm::vec3 checkPointsPosition{0.0f, 0.0f, 0.0f};
  inline static float timeS = 0.0f;
  // Made once and never replaced: scripts clear and set its entries.
  inline static std::array<bool, 3> isStar{false, false, false};
};

/// Inherited by `coinsAnimation` (its `instance`, written when the counter is created).
template <class Self>
using coinsAnimationStatics = SingletonField<Self>;

}  // namespace state
