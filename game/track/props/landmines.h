#pragma once
// landmines: a mine on the track. Child 0 is the explosion (hidden until it goes off), child 1 the
// mine itself. Anything of the player's that rolls or falls into it (a tag with "Player" in it)
// sets the crash, blows the mine and goes straight to the fail panel: no crash sounds and no
// continue offer. It goes off for every such collider, also after the finish.
#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace game {

class landmines : public engine::Component {
 public:
  /// Seconds from the blast to the mine's body being gone.
  static constexpr double kBodyGone = 0.25;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
