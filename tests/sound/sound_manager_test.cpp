/*
 * Checks how the sound manager, the two stored switches and the master mute decide what is heard.
 * PlaySound publishes its sources through class-wide references, MyAudioSettings keeps the
 * switches in class-wide values backed by the store, and the master mute sits above both under its
 * own key. Since switches are read when a scene starts, a test that wants a stored value must
 * write it before load_sound_scene(). The silent audio backend counts what was started and can
 * render samples, so nothing has to be listened to. The last tests cover the bike's engine sound
 * and the shipped clips.
 */
#include <gtest/gtest.h>

#include "game/audio/engine_sound.h"
#include "game/audio/master_mute.h"
#include "game/audio/sound_files.h"
#include "game/state/keys.h"
#include "tests/sound/sound_fixture.h"

namespace {

using game::MyAudioSettings;
using game::PlaySound;
using sound_test::SoundFixture;
using Settings = game::MyAudioSettings;

TEST_F(SoundFixture, FirstStartWritesBothSwitchesAndPlaysMusicAndEffects) {
  // The store is empty at this point, so both keys checked below were written by the scene's
  // start.
  PlaySound& manager = load_sound_scene();
  EXPECT_TRUE(store->has_key("SFX"));
  EXPECT_TRUE(store->has_key("BackgroundSound"));
  EXPECT_EQ(store->get_int("SFX"), 1);
  EXPECT_EQ(store->get_int("BackgroundSound"), 1);

  EXPECT_EQ(PlaySound::instance.get(), &manager);
  EXPECT_EQ(&music().game_object(), &manager.game_object());
  EXPECT_EQ(voice_overs().game_object().name(), "VoiceOvers");
  EXPECT_TRUE(music().is_playing());
  EXPECT_FALSE(music().mute());

  // Effects played on a source run as one-shots beside its main clip, so they are counted
  // separately from is_playing().
  PlaySound::PlayEffect(PlaySound::voicOvers, manager.Sound3, 0.8f);
  EXPECT_EQ(voice_overs().playing_one_shots(), 1);
  manager.PlayCrowdSound();
  // Point sounds belong to the audio system and not to a source, hence the different place to
  // look.
  ASSERT_EQ(audio->point_sounds().size(), 1u);
  EXPECT_EQ(audio->point_sounds()[0].clip, manager.CrowdSound);
  EXPECT_EQ(audio->point_sounds()[0].position, glm::vec3(3.0f, 1.0f, 0.0f)) << "from the manager's own position";
  EXPECT_FLOAT_EQ(audio->point_sounds()[0].volume, 1.0f);
  manager.PlayCrashSound();
  // The total includes the crowd sound before it: one and one make 2.
  EXPECT_EQ(audio->point_sounds_started(), 2);
}

TEST_F(SoundFixture, EffectsOffSilencesCheckedEffectsButNotTheWheelOrCounter) {
  // Written before the scene loads, because the settings script reads the store when it starts.
  store->set_int("SFX", 0);
  PlaySound& manager = load_sound_scene();
  EXPECT_EQ(Settings::soundEffects, 0);
  EXPECT_EQ(store->get_int("SFX"), 0) << "a stored switch is loaded, not overwritten";

  PlaySound::PlayEffect(PlaySound::voicOvers, manager.Sound3, 1.0f);
  // The music source itself is allowed to play. The effect is refused on it all the same, which
  // shows that the switch is checked per call and not per source.
  PlaySound::PlayEffect(&music(), manager.CrowdSound, 1.0f);
  manager.PlayCrowdSound();
  PlaySound::PlayClipAtPoint(manager.CrowdSound, {0, 0, 0}, 1.0f);
  // one_shots_started() counts from the beginning, so zero means that no effect ever began, not
  // merely that it has ended.
  EXPECT_EQ(voice_overs().one_shots_started(), 0);
  EXPECT_EQ(music().one_shots_started(), 0);
  EXPECT_EQ(audio->point_sounds_started(), 0);

  wheel().play();
  EXPECT_TRUE(wheel().audible()) << "sources played directly ignore the effects switch";
  EXPECT_TRUE(music().audible()) << "music follows its own switch";
}

TEST_F(SoundFixture, MasterMuteSilencesEverythingAndHoldsAcrossSceneLoads) {
  // Under this key 1 means muted, the reverse of the two switches, where 1 means on.
  store->set_int("music", 1);
  load_sound_scene("menu");
  EXPECT_TRUE(game::ApplyStoredMasterMute());
  EXPECT_TRUE(game::IsMasterMuted());
  // Muting does not refuse new sounds. They are started here and must still be inaudible, so the
  // mute has to act on the output.
  wheel().play();
  PlaySound::PlayEffect(PlaySound::voicOvers, PlaySound::instance->Sound3, 1.0f);
  EXPECT_FALSE(music().audible());
  EXPECT_FALSE(wheel().audible());
  EXPECT_FALSE(voice_overs().audible());
  run(0.1);
  // Reads the mixed output itself, in case a source reports that it is inaudible while samples
  // still get through.
  for (float sample : audio->render(256)) ASSERT_EQ(sample, 0.0f);

  load_sound_scene("level");  // the level never touches the pause
  EXPECT_TRUE(game::IsMasterMuted());
  EXPECT_FALSE(music().audible());

  game::SetMasterMute(false);
  EXPECT_EQ(store->get_int("music"), 0);
  EXPECT_TRUE(music().audible());
  game::SetMasterMute(true);
  EXPECT_EQ(store->get_int("music"), 1);
  EXPECT_FALSE(music().audible());

  // The store is changed behind the mute's back while output is still muted from the call above,
  // so ApplyStoredMasterMute() has to lift the mute and not just report it.
  store->set_int("music", 0);
  EXPECT_FALSE(game::ApplyStoredMasterMute()) << "0 at menu start lets output run";
  EXPECT_FALSE(game::IsMasterMuted());
}

TEST_F(SoundFixture, TogglesReturnTheStoredValueAndSurviveARestart) {
  load_sound_scene();
  // The effects switch starts at 1 and goes 0, 1, 0 over the three calls, so it is off when the
  // restart below reads it.
  EXPECT_EQ(MyAudioSettings::ToggleSaveSoundEffectsSettings(), 0);
  EXPECT_EQ(Settings::soundEffects, 0);
  EXPECT_EQ(MyAudioSettings::ToggleSaveSoundEffectsSettings(), 1);
  EXPECT_EQ(MyAudioSettings::ToggleSaveSoundEffectsSettings(), 0);
  EXPECT_EQ(MyAudioSettings::ToggleSaveBackgroundSoundSettings(), 0);
  EXPECT_EQ(store->get_int("SFX"), 0);
  EXPECT_EQ(store->get_int("BackgroundSound"), 0);
  EXPECT_TRUE(music().is_playing()) << "the toggle only stores; the next music check applies it";

  // A new process: the store reopened from its file, the class-wide switches back at 1.
  runtime.scenes().unload_all();
  store.reset();
  open_store();
  // Class-wide values outlive the scenes within one process. Putting them back to 1 means that the
  // zeros expected below can only come from the stored file.
  Settings::background = Settings::soundEffects = 1;
  load_sound_scene();
  EXPECT_EQ(Settings::soundEffects, 0);
  EXPECT_EQ(Settings::background, 0);
  EXPECT_EQ(music().state(), engine::AudioSource::State::Paused) << "music off: the settings' start pauses it";
  EXPECT_FALSE(music().audible());
  // Toggling from the reloaded 0 gives 1, so the switch continues from the stored value.
  EXPECT_EQ(MyAudioSettings::ToggleSaveBackgroundSoundSettings(), 1);
}

// A switch stored as something other than 0 or 1 counts as off, and one toggle turns it on.
TEST_F(SoundFixture, AToggleRecoversFromAStrayStoredValue) {
  store->set_int("SFX", 5);
  load_sound_scene();
  PlaySound::PlayEffect(PlaySound::voicOvers, PlaySound::instance->Sound3, 1.0f);
  EXPECT_EQ(voice_overs().one_shots_started(), 0);
  // The toggle sets 1 for a value that counts as off. Plain arithmetic such as 1 - 5 would give -4
  // and leave the effects silent.
  EXPECT_EQ(MyAudioSettings::ToggleSaveSoundEffectsSettings(), 1);
  PlaySound::PlayEffect(PlaySound::voicOvers, PlaySound::instance->Sound3, 1.0f);
  EXPECT_EQ(voice_overs().one_shots_started(), 1);
}

TEST_F(SoundFixture, MusicCheckPauseAndStopFollowTheMusicSwitch) {
  PlaySound& manager = load_sound_scene();
  ASSERT_TRUE(music().is_playing());
  // Despite its general name this stops the music source. Stopped and paused are told apart here,
  // and BgMusicCheck() has to start the music from either state.
  PlaySound::StopEffect();
  EXPECT_EQ(music().state(), engine::AudioSource::State::Stopped);
  PlaySound::BgMusicCheck();
  EXPECT_TRUE(music().is_playing()) << "a later check plays it again";
  PlaySound::PauseBgMusic();
  EXPECT_EQ(music().state(), engine::AudioSource::State::Paused);

  // Changes the class-wide value without touching the store, which shows that the check reads that
  // value and not the saved one.
  Settings::background = 0;
  PlaySound::BgMusicCheck();
  EXPECT_FALSE(music().is_playing());
  Settings::background = 1;
  PlaySound::BgMusicCheck();
  EXPECT_TRUE(music().is_playing());

  // Shown again after being hidden, the manager checks the music switch again.
  manager.game_object().set_active(false);
  // Hiding the object silences its source, so the music heard after showing it again comes from a
  // new check.
  EXPECT_FALSE(music().is_playing());
  manager.game_object().set_active(true);
  EXPECT_TRUE(music().is_playing());

  // Without a sound manager loaded the class-wide operations do nothing.
  runtime.scenes().unload_all();
  // The class-wide references are cleared along with the manager, so the calls below must test
  // them before use. Reaching the end without a crash is the whole check.
  EXPECT_FALSE(PlaySound::audioEffect);
  PlaySound::BgMusicCheck();
  PlaySound::StopEffect();
  PlaySound::PlayEffect(PlaySound::voicOvers, audio_test::tone(0.1), 1.0f);
}

TEST_F(SoundFixture, InstanceFollowsTheSceneThatCreatedItLast) {
  PlaySound& menu = load_sound_scene("menu", false);
  EXPECT_EQ(PlaySound::instance.get(), &menu);
  // Loading the second scene replaces the first, and `menu` must not be used after this line. Its
  // address was compared while it was still alive.
  PlaySound& level = load_sound_scene("level", false);
  EXPECT_EQ(PlaySound::instance.get(), &level);
  // The music reference has to move together with the instance, or class-wide calls would act on
  // the old scene's source.
  EXPECT_EQ(PlaySound::audioEffect.get(), level.game_object().get_component<engine::AudioSource>());
}

TEST_F(SoundFixture, EngineSoundLoopsAndTakesTheBikesPitch) {
  load([](engine::Scene& s) { game::AddEngineSound(s.create("body")); }, "bike");
  // The source starts playing when the scene's first frame runs, so checking before it would be
  // too early.
  frames(1);
  engine::GameObject& body = *runtime.active_scene()->find("body");
  auto& engine_source = *body.get_component<engine::AudioSource>();
  ASSERT_TRUE(engine_source.clip);
  EXPECT_TRUE(engine_source.loop());
  EXPECT_TRUE(engine_source.is_playing());
  EXPECT_FLOAT_EQ(engine_source.pitch(), 0.5f);
  game::SetEnginePitch(&engine_source, 1.8f);
  EXPECT_FLOAT_EQ(engine_source.pitch(), 1.8f);
  // A missing source is accepted and ignored, so callers need not test for one first.
  game::SetEnginePitch(nullptr, 1.0f);

  body.set_active(false);
  body.set_active(true);
  EXPECT_TRUE(engine_source.is_playing()) << "a bike shown again sounds again";
  run(3.0);
  EXPECT_TRUE(engine_source.is_playing()) << "it loops";
}

// Every sound the game names decodes, and the Arabic interface has its own gameplay music.
TEST_F(SoundFixture, EveryGameSoundLoadsAndArabicMusicDiffers) {
  for (const char* name : game::sounds::kAll) {
    const engine::ClipRef clip = engine::AudioClip::load_sound(name);
    ASSERT_TRUE(clip) << name;
    // A clip can decode without error and still be empty. The lower limit of 0.05 seconds catches
    // that.
    EXPECT_GT(clip->length(), 0.05) << name;
  }
  load_sound_scene("level", false);
  PlaySound& manager = *PlaySound::instance;
  // The fixture gives the manager just CrowdSound and Sound3, while the loop below expects eleven
  // clips to be set.
  manager.LoadDefaultClips();
  for (const engine::ClipRef* clip :
       {&manager.CrowdSound, &manager.GameplaySound, &manager.spinningSound, &manager.WheelReward, &manager.menuSound,
        &manager.scrollSound, &manager.Sound3, &manager.Sound2, &manager.Sound1, &manager.horn, &manager.arabicSound})
    EXPECT_TRUE(*clip);
  EXPECT_NE(manager.arabicSound, manager.GameplaySound);
  // Two loads of the same file could give different clip objects, so the names are compared as
  // well as the references.
  EXPECT_NE(manager.arabicSound->name(), manager.GameplaySound->name());
}

}  // namespace
