#include "game/audio/master_mute.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {
namespace {
void apply(bool muted) {
  if (engine::AudioSystem* audio = engine::AudioSystem::current())
    audio->set_paused(muted);
  else
    engine::log::debug("audio: no audio service; the master mute has nothing to pause");
}
}  // namespace

bool ApplyStoredMasterMute() {
  const bool muted = state::keys::get(state::store(), state::keys::music) != 0;
  apply(muted);
  return muted;
}

void SetMasterMute(bool muted) {
  state::keys::set(state::store(), state::keys::music, muted ? 1 : 0);
  apply(muted);
}

bool IsMasterMuted() {
  engine::AudioSystem* audio = engine::AudioSystem::current();
  return audio && audio->paused();
}

}  // namespace game
