// The loudest moment a level can make, rendered through the loopback device: the level's music,
// the engine flat out, the crowd loop and every effect of a finish and a crash at once. Its peak
// must stay under -1 dBFS, and the sliders must scale what is heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "game/audio/play_sound.h"
#include "game/audio/volume_settings.h"
#include "tests/level/level_fixture.h"

namespace {

using game::GamePlayDesign;
using level_test::LevelFixture;

class MixFixture : public ::testing::Test, public LevelFixture {
 public:
  MixFixture() : audio(engine::AudioSystem::open_silent()) {
    runtime.set_service(audio);
    // The mix follows the hand clock of the frames, so the voices start and end in step with it.
    audio->set_clock([this] { return clock.now(); });
  }

  /// Runs `seconds` of frames, rendering each frame's samples; returns their largest magnitude.
  float render_peak(double seconds) {
    float peak = 0.0f;
    const int per_frame = engine::AudioSystem::kMixRate / 60;
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i) {
      frames(1);
      audio->update();
      for (float s : audio->render(per_frame)) peak = std::max(peak, std::fabs(s));
    }
    return peak;
  }

  /// Everything the level can play, started together over its music and the engine at full revs.
  void start_busy_mix() {
    GamePlayDesign& c = controller();
    ASSERT_TRUE(c.gameplayAudio && c.gameplayAudio->is_playing()) << "the level's music plays after the countdown";
    c.crowdCheeringAudio->set_enabled(true);
    game::PlaySound& sounds = *game::PlaySound::instance;
    game::PlaySound::PlayEffect(game::PlaySound::audioEffect, sounds.CrowdSound, 1.0f);
    sounds.PlayCrowdSound();
    game::PlaySound::PlayEffect(game::PlaySound::voicOvers, sounds.horn, 1.0f);
    game::PlaySound::PlayEffect(game::PlaySound::voicOvers, sounds.Sound1, 1.0f);
    game::BodyTrigger& r = *rider();
    for (auto* source : {r.bonesCrackSC.get(), r.hitSC.get(), r.oohCrowdSC.get()}) source->play();
    if (auto* pickup = scene().find("starPickup")->get_component<engine::AudioSource>()) pickup->play();
  }

  std::shared_ptr<engine::AudioSystem> audio;
};

float dbfs(float peak) { return 20.0f * std::log10(std::max(peak, 1e-9f)); }

TEST_F(MixFixture, TheBusiestMomentOfALevelPeaksUnderMinusOneDbfs) {
  enter_riding(3);
  input->key_down("up");
  seconds(1.5);  // the engine revs up
  start_busy_mix();
  const float peak = render_peak(2.5);
  std::printf("busy mix peak: %.2f dBFS\n", dbfs(peak));
  EXPECT_GT(peak, 0.05f) << "the mix is heard at all";
  EXPECT_LT(dbfs(peak), -1.0f);
}

TEST_F(MixFixture, TheSlidersScaleTheirOwnBusPersistAndComeBackWithTheNextScene) {
  enter_riding(1);
  game::SetVolume(game::VolumeKind::effects, 0);
  render_peak(kFrame);  // a change ramps in over one mix
  const double loop = game::PlaySound::instance->GameplaySound->length();
  const float music_only = render_peak(loop);  // one whole lap of the music
  ASSERT_GT(music_only, 0.01f);

  game::SetVolume(game::VolumeKind::music, 50);
  render_peak(kFrame);
  EXPECT_NEAR(render_peak(loop) / music_only, 0.25f, 0.03f) << "half way sounds half as loud: the gain is the square";
  EXPECT_EQ(settings().get_int("MusicVolume"), 50);
  EXPECT_EQ(settings().get_int("EffectsVolume"), 0);

  game::SetVolume(game::VolumeKind::music, 0);
  game::SetVolume(game::VolumeKind::effects, 100);
  render_peak(kFrame);
  EXPECT_GT(render_peak(0.5), 0.01f) << "the engine is heard with the music down";
  game::SetVolume(game::VolumeKind::effects, 0);
  render_peak(kFrame);
  game::PlaySound::PlayEffect(game::PlaySound::voicOvers, game::PlaySound::instance->horn, 1.0f);
  EXPECT_EQ(render_peak(0.5), 0.0f) << "both sliders down: silence, engine and effects included";

  // A new scene's sound manager sets the buses from the store.
  game::SetVolume(game::VolumeKind::music, 50);
  audio->set_bus_volume(engine::AudioBus::music, 1.0f);
  enter(1);
  EXPECT_FLOAT_EQ(audio->bus_volume(engine::AudioBus::music), game::BusLevel(game::VolumeKind::music) * 0.25f);
  EXPECT_FLOAT_EQ(audio->bus_volume(engine::AudioBus::effects), 0.0f);
}

}  // namespace
