#include "game/audio/my_audio_settings.h"

#include "engine/audio/audio_source.h"
#include "game/audio/play_sound.h"
#include "game/audio/volume_settings.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {
namespace {

// Loads a switch from the store, or writes its current value there on the first run.
void load_or_write(engine::Store& store, const state::keys::IntKey& key, int& value) {
  if (store.has_key(key.name)) value = store.get_int(key.name);
  else store.set_int(key.name, value);
}

// Flips a switch, stores and saves it, and returns what the store now holds. On is exactly 1, so
// anything else a damaged store held counts as off and flips to on (1 − value never would).
std::int32_t toggle(const state::keys::IntKey& key, int& value) {
  const int flipped = value == 1 ? 0 : 1;
  engine::Store& store = state::store();
  store.set_int(key.name, flipped);
  store.save();
  value = flipped;
  return store.get_int(key.name);
}

}  // namespace

void MyAudioSettings::start() {
  engine::Store& store = state::store();
  load_or_write(store, state::keys::SFX, soundEffects);
  load_or_write(store, state::keys::BackgroundSound, background);
  ApplyStoredVolumes();
  PlaySound::BgMusicCheck();
  if (engine::AudioSource* music = state::shared.audio.audioEffect.get()) music->set_mute(false);
}

std::int32_t MyAudioSettings::ToggleSaveSoundEffectsSettings() { return toggle(state::keys::SFX, soundEffects); }

std::int32_t MyAudioSettings::ToggleSaveBackgroundSoundSettings() {
  return toggle(state::keys::BackgroundSound, background);
}

}  // namespace game
