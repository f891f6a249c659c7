/*
 * Starts the particle system on the component's own object on enable, if it has one.
 */
#include "game/bike/play_on_show.h"

#include "engine/core/game_object.h"
#include "engine/render/particles/particle_system.h"

namespace game {

void PlayOnShow::on_enable() {
  if (auto* ps = game_object().get_component<engine::ParticleSystem>()) ps->play();
}

}  // namespace game
