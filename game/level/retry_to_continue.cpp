/*
 * Each frame first tests for the end of the offer and only then takes time off, so the panel
 * closes on the update after the timer has reached the limit.
 */
#include "game/level/retry_to_continue.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "game/level/game_play_design.h"

namespace game {

void RetryToCountinue::on_enable() {
  if (waitSpiner) waitSpiner->set_fill_amount(1.0f);
}

void RetryToCountinue::update() {
  if (StartTimer <= 0.5f) {
    stopTimer = true;
    DisablePanel();
    return;
  }
  // Setting this flag from elsewhere freezes the countdown while more than half a second is left.
  if (stopTimer) return;
  const float dt = static_cast<float>(runtime().time().delta_time);
  StartTimer -= dt;
  if (timerText) timerText->text = std::to_string(static_cast<int>(std::lround(StartTimer)));
  // The step is a share of the time left, so the ring empties faster towards the end: with dt 0.02
  // it loses 0.005 at 4 s and 0.01 at 2 s.
  if (StartTimer <= kRingSeconds && waitSpiner)
    waitSpiner->set_fill_amount(waitSpiner->fill_amount() - dt / StartTimer);
}

void RetryToCountinue::DisablePanel() {
  game_object().set_active(false);
  if (GamePlayDesign::instance) GamePlayDesign::instance->LevelFail();
}

void RetryToCountinue::DisableDelaySpiner() {
  if (timerText) timerText->game_object().set_active(false);
  if (waitSpiner) waitSpiner->game_object().set_active(false);
  if (tapToCouninte) tapToCouninte->set_active(true);
}

}  // namespace game
