/*
 * Enabling the object starts place, which reads the position of posForRider only after the wait;
 * an empty reference leaves the object where it is.
 */
#include "game/track/props/place_victory_object.h"

#include "engine/core/clone_map.h"

namespace game {

void PlaceVictoryObject::on_enable() { start_sequence(place()); }

void PlaceVictoryObject::remap_refs(const engine::CloneMap& map) { posForRider = map.map(posForRider); }

engine::Sequence PlaceVictoryObject::place() {
  co_await engine::wait_realtime(kDelay);
  if (posForRider) game_object().transform().set_position(posForRider->transform().position());
}

}  // namespace game
