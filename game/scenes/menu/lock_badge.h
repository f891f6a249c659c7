#pragma once
// LockBadge: a lock drawn over a level or mode button for as long as the button is closed.
#include "engine/core/component.h"

namespace game::menu_scene {

class LockBadge : public engine::Component {
 public:
  void late_update() override;
};

}  // namespace game::menu_scene
