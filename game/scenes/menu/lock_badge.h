#pragma once
// LockBadge: a lock drawn over a level or mode button for as long as the button is closed.
#include "engine/core/component.h"

namespace game::menu_scene {

class LockBadge : public engine::Component {
 public:
  void on_enable() override { refresh(); }
  void late_update() override { refresh(); }

 private:
  void refresh();
};

}  // namespace game::menu_scene
