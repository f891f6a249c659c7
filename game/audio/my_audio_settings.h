#pragma once
// MyAudioSettings: loads the music and effects switches from the settings store at its start
// (writing them on the first run) and offers the two toggles, each saved to storage at once.
// The store is the runtime's engine::Store service.
#include <cstdint>

#include "engine/core/component.h"
#include "game/state/shared_state.h"

namespace game {

class MyAudioSettings : public engine::Component {
 public:
  // Class-wide switches, 1 on and 0 off (in the shared state).
  static inline int& background = state::shared.audio.background;
  static inline int& soundEffects = state::shared.audio.soundEffects;

  void start() override;

  /// Flips the effects switch, stores it under "SFX", saves the store, returns the stored value.
  static std::int32_t ToggleSaveSoundEffectsSettings();
  /// Flips the music switch, stores it under "BackgroundSound", saves, returns the stored value.
  static std::int32_t ToggleSaveBackgroundSoundSettings();
};

}  // namespace game
