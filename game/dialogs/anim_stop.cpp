/*
 * Deactivates the component's own object when StopAnimation is called.
 */
#include "game/dialogs/anim_stop.h"

#include "engine/core/game_object.h"

namespace game {

void animStop::StopAnimation() { game_object().set_active(false); }

}  // namespace game
