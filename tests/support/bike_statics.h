#pragma once
// Puts the bike's class-wide fields back to how a fresh process has them, so every test that
// rides starts from the same state whatever ran before it in the program.
#include "game/bike/motorcycle_controller.h"
#include "game/state/menu_statics.h"
#include "game/track/checkpoint.h"

namespace game {
class MainMenu;
}

namespace test_support {

/// The main menu's steering choice, read by the bike when it starts.
inline bool& tilt_steering() { return state::MainMenuStatics<game::MainMenu>::isAcceleormeter; }

inline void reset_bike_statics() {
  Motorcycle_Controller::crash = false;
  Motorcycle_Controller::crashed = false;
  Motorcycle_Controller::isControllable = true;
  Motorcycle_Controller::score = 0;
  Motorcycle_Controller::bFlip = 0;
  Motorcycle_Controller::fFlip = 0;
  Motorcycle_Controller::NOS = 0.0f;
  tilt_steering() = false;
  Checkpoint::lastPoint = nullptr;
}

}  // namespace test_support
