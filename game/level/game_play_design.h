#pragma once
// GamePlayDesign: the level scene's controller. For now it only keeps the class-wide `instance`
// up to date; the level's flow is added on top of this.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/level_statics.h"

namespace game {

class GamePlayDesign : public engine::Component, public state::GamePlayDesignStatics<GamePlayDesign> {
 public:
  /// The level controller of the loaded scene: `instance` while it is live, else the first one
  /// found in the loaded scene (stored back). Empty when there is none.
  static engine::Ref<GamePlayDesign> Instance();

  void awake() override;
};

}  // namespace game
