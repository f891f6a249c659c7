// The HUD's driving controls: each one sets a single input flag on the bike in play. The bike is
// looked up on every call, so a control pressed before the bike is there changes nothing.
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play_design.h"

namespace game {

void GamePlayDesign::AccButton(bool use) {
  if (auto* bike = live_bike()) bike->isAccBtn = use;
}

void GamePlayDesign::BrakeingButton(bool use) {
  if (auto* bike = live_bike()) bike->isBrakeBtn = use;
}

void GamePlayDesign::LeftButton(bool use) {
  if (auto* bike = live_bike()) bike->isLeftBtn = use;
}

void GamePlayDesign::RightButton(bool use) {
  if (auto* bike = live_bike()) bike->isRightBtn = use;
}

void GamePlayDesign::JumpButton() {
  if (auto* bike = live_bike()) bike->isJump = true;
}

void GamePlayDesign::NosButton() {
  if (auto* bike = live_bike()) bike->isNos = true;
}

}  // namespace game
