#include "game/audio/engine_sound.h"

#include "game/audio/mix_levels.h"
#include "game/audio/sound_files.h"

namespace game {

engine::AudioSource& AddEngineSound(engine::GameObject& body) {
  auto& source = body.add_component<engine::AudioSource>();
  source.clip = engine::AudioClip::load_sound(sounds::kEngineLoop);
  source.set_loop(true);
  source.set_volume(mix::kEngineLoop);
  source.set_pitch(0.5f);
  // Plays again whenever the body is shown again (a respawned or re-enabled bike).
  source.play_on_awake = true;
  if (body.active_in_hierarchy()) source.play();
  return source;
}

void SetEnginePitch(engine::AudioSource* source, float pitch) {
  if (source) source->set_pitch(pitch);
}

}  // namespace game
