/*
 * Turns a stored percentage into a bus gain. A setting is clamped on its way into the store and
 * again on its way out, then squared and scaled by the bus level before it reaches the audio
 * system.
 */
#include "game/audio/volume_settings.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "game/audio/mix_levels.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {
namespace {

const state::keys::IntKey& key_of(VolumeKind kind) {
  return kind == VolumeKind::music ? state::keys::MusicVolume : state::keys::EffectsVolume;
}

engine::AudioBus bus_of(VolumeKind kind) {
  return kind == VolumeKind::music ? engine::AudioBus::music : engine::AudioBus::effects;
}

void apply(VolumeKind kind, int percent) {
  // With no audio system running the gain is skipped, but SetVolume has stored the value by then,
  // so a later ApplyStoredVolumes still picks it up.
  if (engine::AudioSystem* audio = engine::AudioSystem::current())
    audio->set_bus_volume(bus_of(kind), BusLevel(kind) * VolumeGain(percent));
}

}  // namespace

float BusLevel(VolumeKind kind) { return kind == VolumeKind::music ? mix::kMusicBus : mix::kEffectsBus; }

float VolumeGain(int percent) {
  const float share = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
  // 50 gives 0.5 * 0.5 = 0.25 of the bus level, 100 the full level.
  return share * share;
}

int StoredVolume(VolumeKind kind) { return std::clamp(state::keys::get(state::store(), key_of(kind)), 0, 100); }

void SetVolume(VolumeKind kind, int percent) {
  percent = std::clamp(percent, 0, 100);
  state::keys::set(state::store(), key_of(kind), percent);
  apply(kind, percent);
}

void ApplyStoredVolumes() {
  for (VolumeKind kind : {VolumeKind::music, VolumeKind::effects}) apply(kind, StoredVolume(kind));
}

}  // namespace game
