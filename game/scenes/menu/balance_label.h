#pragma once
// BalanceLabel: a coin text that shows the stored balance each time its screen opens, so a screen
// reached without passing the control that writes it (coming back from a level) is never stale.
#include "engine/core/component.h"

namespace game::menu_scene {

class BalanceLabel : public engine::Component {
 public:
  void on_enable() override;
};

}  // namespace game::menu_scene
