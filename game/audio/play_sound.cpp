/*
 * Plays a scene's music and one-shot effects according to the switches in the shared state. On
 * awake the component publishes itself and its sources there, and the static operations work on
 * those shared references, so callers need no instance. Effects check their switch at the moment
 * they are played, while music changes only when BgMusicCheck runs, so code that flips the music
 * switch must call it afterwards.
 */
#include "game/audio/play_sound.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "game/audio/sound_files.h"
#include "game/state/keys.h"
#include "game/state/shared_state.h"
#include "game/state/store.h"

namespace game {
namespace {
// Only exactly 1 is on; 0, 2 or a negative value all silence effects.
bool effects_on() { return state::shared.audio.soundEffects == 1; }
}  // namespace

void PlaySound::LoadDefaultClips() {
  using engine::AudioClip;
  CrowdSound = AudioClip::load_sound(sounds::kCrowdCheer);
  GameplaySound = AudioClip::load_sound(sounds::kGameplayMusic);
  spinningSound = AudioClip::load_sound(sounds::kWheelTick);
  WheelReward = AudioClip::load_sound(sounds::kWheelPrize);
  menuSound = AudioClip::load_sound(sounds::kMenuLoop);
  scrollSound = AudioClip::load_sound(sounds::kCoinScroll);
  Sound3 = AudioClip::load_sound(sounds::kCount3);
  Sound2 = AudioClip::load_sound(sounds::kCount2);
  Sound1 = AudioClip::load_sound(sounds::kCount1);
  horn = AudioClip::load_sound(sounds::kHorn);
  arabicSound = AudioClip::load_sound(sounds::kGameplayMusicArabic);
}

bool PlaySound::ArabicMusic() { return state::keys::get(state::store(), state::keys::LanguageSelected) == 2; }

void PlaySound::PlayEffect(engine::AudioSource* source, const engine::ClipRef& clip, float volume) {
  if (effects_on() && source) source->play_one_shot(clip, volume);
}

// Resolves the reference at the time of the call; an empty one becomes a null source, which the
// overload above ignores.
void PlaySound::PlayEffect(const engine::Ref<engine::AudioSource>& source, const engine::ClipRef& clip, float volume) {
  PlayEffect(source.get(), clip, volume);
}

void PlaySound::PlayClipAtPoint(const engine::ClipRef& clip, glm::vec3 position, float volume) {
  if (!effects_on()) return;
  if (engine::AudioSystem* audio = engine::AudioSystem::current()) audio->play_clip_at_point(clip, position, volume);
}

void PlaySound::BgMusicCheck() {
  engine::AudioSource* music = audioEffect.get();
  // There is no music source until a sound manager has awoken, so an earlier call does nothing.
  if (!music) return;
  if (state::shared.audio.background == 1) music->play();
  else music->pause();
}

void PlaySound::PauseBgMusic() {
  if (engine::AudioSource* music = audioEffect.get()) music->pause();
}

// Acts on the music source, not on effects, and ignores the music switch. A later BgMusicCheck can
// start the music again.
void PlaySound::StopEffect() {
  if (engine::AudioSource* music = audioEffect.get()) music->stop();
}

void PlaySound::PlayCrowdSound() { PlayClipAtPoint(CrowdSound, transform().position(), 1.0f); }

void PlaySound::PlayCrashSound() { PlayClipAtPoint(CrowdSound, transform().position(), 1.0f); }

void PlaySound::awake() {
  // These references are shared by the whole class, so the sound manager that awakes last takes
  // them over. The bus is set before BgMusicCheck so that the music never starts on another one.
  audioEffect = game_object().get_component<engine::AudioSource>();
  if (audioEffect) audioEffect->set_bus(engine::AudioBus::music);
  engine::GameObject* first = game_object().child(0);
  // Voice-overs are optional: without a first child the reference is cleared, and PlayEffect then
  // skips them.
  voicOvers = first ? first->get_component<engine::AudioSource>() : nullptr;
  BgMusicCheck();
  instance = this;
}

void PlaySound::on_enable() {
  // The first enable comes right after awake, which has applied the music setting already.
  if (first_enable_done_) BgMusicCheck();
  first_enable_done_ = true;
}

}  // namespace game
