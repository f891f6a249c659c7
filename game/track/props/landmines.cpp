/*
 * On contact with a collider whose tag contains "Player", this sets the shared crash flag, swaps
 * the mine for its blast and fails the level. Every lookup is checked, so a missing child or
 * object skips its own step and the rest still run.
 */
#include "game/track/props/landmines.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/level/game_play_design.h"
#include "game/state/shared_state.h"

namespace game {

void landmines::on_trigger_enter(engine::Collider& other) {
  if (other.game_object().tag().find("Player") == std::string::npos) return;
  state::shared.bike.crash = true;
  if (engine::GameObject* blast = game_object().child(0)) blast->set_active(true);
  if (engine::GameObject* mine = game_object().child(1)) scene().destroy(*mine, kBodyGone);
  if (engine::GameObject* scripts = scene().find_with_tag("scripts"))
    if (auto* controller = scripts->get_component<GamePlayDesign>()) controller->LevelFail();
  // Several colliders may enter in turn; a sound already playing is not started again.
  if (engine::GameObject* sounds = scene().find("AudioSources"))
    if (engine::GameObject* boom = sounds->child(1))
      if (auto* source = boom->get_component<engine::AudioSource>(); source && !source->is_playing()) source->play();
}

}  // namespace game
