#pragma once
// Class-wide fields of the sound scripts: the two audio switches and the scene's sound manager.
#include "engine/core/ref.h"
#include "game/state/instance.h"

namespace state {

/// Inherited by `MyAudioSettings`. Mirrors of the "BackgroundSound" and "SFX" settings.
struct MyAudioSettingsStatics {
  inline static int background = 1;
  inline static int soundEffects = 1;
};

/// Inherited by `PlaySound` as PlaySoundStatics<PlaySound, engine::AudioSource>; the source type
/// is a parameter so this header needs nothing from the audio engine.
template <class Self, class Source>
struct PlaySoundStatics : SingletonField<Self> {
  inline static engine::Ref<Source> audioEffect;
  inline static engine::Ref<Source> voicOvers;
};

}  // namespace state
