/*
 * The setting is read once at the start; after that the component only waits for a new finger and
 * then stays idle.
 */
#include "game/level/touch_controls_hider.h"

#include "engine/input/input.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {

void TouchControlsHider::start() {
  const engine::Input* input = engine::Input::current();
  fingers_at_start_ = input ? input->finger_downs() : 0;
  hidden_ = state::keys::get(state::store(), state::keys::HideTouchControls) == 1;
  if (hidden_) show_all(false);
}

void TouchControlsHider::update() {
  if (!hidden_) return;
  const engine::Input* input = engine::Input::current();
  // Comparing with the count taken at the start keeps touches made before the level from bringing
  // the buttons back.
  if (!input || input->finger_downs() == fingers_at_start_) return;
  hidden_ = false;
  show_all(true);
}

void TouchControlsHider::show_all(bool shown) {
  for (const auto& o : controls)
    if (o) o->set_active(shown);
}

}  // namespace game
