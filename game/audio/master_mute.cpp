#include "game/audio/master_mute.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {
namespace {
void apply(bool muted) {
  if (engine::AudioSystem* audio = engine::AudioSystem::current()) audio->set_paused(muted);
  else engine::log::debug("audio: no audio service; the master mute has nothing to pause");
}
}  // namespace

bool ApplyStoredMasterMute() {
  // Scenes apply it as they are built; one built without a settings store (a bare test ground)
  // has nothing stored, so nothing muted.
  engine::Runtime* runtime = engine::Runtime::current_or_null();
  const engine::Store* store = runtime ? runtime->service<engine::Store>() : nullptr;
  const bool muted = store && state::keys::get(*store, state::keys::music) != 0;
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
