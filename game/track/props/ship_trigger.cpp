/*
 * Both callbacks end in release, which looks for the animation in the object that touched the
 * volume but frees the one shared bike.
 */
#include "game/track/props/ship_trigger.h"

#include "engine/anim/animation.h"
#include "game/state/shared_state.h"

namespace game {

void shipTrigger::release(engine::GameObject& from) {
  if (auto* player = from.get_component_in_children<engine::anim::Animation>()) player->set_enabled(true);
  if (auto& bike = state::shared.rider.playerBike) bike->set_parent(nullptr, true);
}

void shipTrigger::on_trigger_enter(engine::Collider& other) {
  if (other.game_object().tag() == "Player") release(other.game_object());
}

// This can run repeatedly during one contact, so release has to bear repeats.
void shipTrigger::on_trigger_stay(engine::Collider& other) {
  if (other.game_object().tag() == "ship") release(other.game_object());
}

}  // namespace game
