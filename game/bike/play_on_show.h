#pragma once
// PlayOnShow: restarts the particle system of its object every time the object is shown, so an
// effect that is switched on and off by showing its object (the nitro flame) plays each time.
#include "engine/core/component.h"

namespace game {

class PlayOnShow : public engine::Component {
 public:
  void on_enable() override;
};

}  // namespace game
