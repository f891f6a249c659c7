#pragma once
// PlaceVictoryObject: the celebration piece at the finish. A moment after it is shown it moves
// to its marked spot; the wait is on the real clock, so it also happens with the game paused.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace game {

class PlaceVictoryObject : public engine::Component {
 public:
  engine::Ref<engine::GameObject> posForRider;

  /// Real seconds from being shown to standing on the spot.
  static constexpr double kDelay = 0.1;

  void on_enable() override;
  void remap_refs(const engine::CloneMap& map) override;

 private:
  engine::Sequence place();
};

}  // namespace game
