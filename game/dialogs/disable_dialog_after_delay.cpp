/*
 * On enable, a positive delay schedules DisableDialog, which deactivates the component's own
 * object.
 */
#include "game/dialogs/disable_dialog_after_delay.h"

#include "engine/core/game_object.h"

namespace game {

void DisableDialogAfterDelay::DisableDialog() { game_object().set_active(false); }

void DisableDialogAfterDelay::on_enable() {
  if (delay > 0.0f) invoke(&DisableDialogAfterDelay::DisableDialog, delay);
}

}  // namespace game
