#pragma once
// PlaySound: the sound manager of a scene. Its own audio source plays the scene's music, its
// first child's source plays voice-overs, and it holds the shared clips other scripts fetch. The
// class-wide operations play effects only while effects are on, and follow the music setting.
#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/shared_state.h"

namespace game {

class PlaySound : public engine::Component {
 public:
  // Class-wide fields (the sound manager's part of the shared state).
  static inline engine::Ref<PlaySound>& instance = state::shared.audio.instance;
  static inline engine::Ref<engine::AudioSource>& audioEffect = state::shared.audio.audioEffect;
  static inline engine::Ref<engine::AudioSource>& voicOvers = state::shared.audio.voicOvers;

  // Clips, set by the scene.
  engine::ClipRef CrowdSound;
  engine::ClipRef GameplaySound;
  engine::ClipRef spinningSound;
  engine::ClipRef WheelReward;
  engine::ClipRef menuSound;
  engine::ClipRef scrollSound;
  engine::ClipRef Sound3;
  engine::ClipRef Sound2;
  engine::ClipRef Sound1;
  engine::ClipRef horn;
  engine::ClipRef arabicSound;

  /// Loads every clip above from assets/sounds (scene builders call it).
  void LoadDefaultClips();
  /// True when the stored language plays a level's Arabic music after "GO!".
  static bool ArabicMusic();

  /// Plays `clip` once on `source` at `volume`, on top of what it plays, when effects are on.
  static void PlayEffect(engine::AudioSource* source, const engine::ClipRef& clip, float volume);
  static void PlayEffect(const engine::Ref<engine::AudioSource>& source, const engine::ClipRef& clip, float volume);
  /// Plays `clip` once at a world point, when effects are on.
  static void PlayClipAtPoint(const engine::ClipRef& clip, glm::vec3 position, float volume);
  /// Plays the music source when music is on, else pauses it.
  static void BgMusicCheck();
  static void PauseBgMusic();
  /// Stops the music source.
  static void StopEffect();

  /// Crowd cheer once from this object's position, when effects are on.
  void PlayCrowdSound();
  void PlayCrashSound();

  void awake() override;
  void on_enable() override;

 private:
  bool first_enable_done_ = false;
};

}  // namespace game
