/*
 * Keeps one bike of a list active and moves to its neighbour on a right or left key press,
 * wrapping round at both ends.
 */
#include "game/menu/gui_manager.h"

#include "engine/input/input.h"

namespace game {

void GUIManager::SetBike(int bikeNo) {
  for (auto& bike : bikes)
    if (bike) bike->set_active(false);
  // An index outside the list, or an empty entry, leaves every bike hidden.
  if (bikeNo >= 0 && bikeNo < static_cast<int>(bikes.size()) && bikes[bikeNo]) bikes[bikeNo]->set_active(true);
}

void GUIManager::start() { SetBike(curBikeNo); }

void GUIManager::update() {
  engine::Input* input = engine::Input::current();
  if (!input || bikes.empty()) return;
  const int count = static_cast<int>(bikes.size());
  if (input->get_key_down("right")) {
    curBikeNo = curBikeNo + 1 >= count ? 0 : curBikeNo + 1;
    SetBike(curBikeNo);
  }
  if (input->get_key_down("left")) {
    curBikeNo = curBikeNo - 1 < 0 ? count - 1 : curBikeNo - 1;
    SetBike(curBikeNo);
  }
}

}  // namespace game
