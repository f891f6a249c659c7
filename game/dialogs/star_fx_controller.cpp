#include "game/dialogs/star_fx_controller.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace game {

void starFxController::Reset() {
  for (auto& star : starFX)
    if (star) star->set_active(false);
  currentEa = 0;
  isEnd = false;
  currentDelay = delay;
}

void starFxController::start() { Reset(); }

void starFxController::update() {
  if (!isEnd) {
    currentDelay -= static_cast<float>(runtime().time().delta_time);
    if (currentDelay <= 0.0f) {
      // Counts outside 0..3 are clamped so a bad value can neither overrun the stars nor never end.
      if (currentEa >= std::clamp(ea, 0, static_cast<std::int32_t>(starFX.size()))) {
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
      } else {
        currentDelay = delay;
        if (starFX[currentEa]) starFX[currentEa]->set_active(true);
        ++currentEa;
      }
    }
  }
  // Development aid: the down arrow replays the reveal.
  if (engine::Input* input = engine::Input::current(); input && input->get_key_down("down")) Reset();
}

}  // namespace game
