#pragma once
// TestScript: goes on to the main menu (scene list position 1) 4 s after its object starts,
// logging "PreLoad" and "PostLoad" around the load.
#include "engine/core/component.h"

namespace game {

class TestScript : public engine::Component {
 public:
  static constexpr double kWait = 4.0;
  void start() override;

 private:
  void load_menu();
};

}  // namespace game
