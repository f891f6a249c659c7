// Audio sources on the silent backend: playback state over time, one-shots, the global pause,
// and samples rendered through the loopback device.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/audio/audio_fixture.h"

namespace {

using engine::AudioSource;
using State = engine::AudioSource::State;

// Drives audio sources through stepped time and compares clip position, state and counters with
// values worked out by hand. A test takes sources from the fixture, gives them generated tones and
// moves time on with run(seconds), so an expected position is seconds times pitch. The loopback
// test measures rendered samples with peak instead. The AudioClip tests need no fixture: they
// write small WAV files with write_blip and load them back.
class AudioSourceTest : public audio_test::AudioFixture, public ::testing::Test {};

// Largest absolute sample, so the negative half of a wave counts too; an empty buffer gives 0.
float peak(const std::vector<float>& samples) {
  float p = 0.0f;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

// Three 1 s tones run side by side, so one stretch of time covers the plain, looped and
// double-pitch cases. By 0.75 s the fast one has used up 1.5 s of clip and must have stopped by
// itself.
TEST_F(AudioSourceTest, ClipPlaysToItsEndAtItsPitchAndLoopsWrap) {
  AudioSource& once = source("once");
  AudioSource& looped = source("looped");
  AudioSource& fast = source("fast");
  for (AudioSource* s : {&once, &looped, &fast}) s->clip = audio_test::tone(1.0);
  looped.set_loop(true);
  fast.set_pitch(2.0f);
  for (AudioSource* s : {&once, &looped, &fast}) s->play();

  run(0.25);
  EXPECT_NEAR(once.time(), 0.25, 1e-6);
  EXPECT_NEAR(fast.time(), 0.5, 1e-6);
  run(0.5);  // 0.75 s in: the fast one has finished
  EXPECT_TRUE(once.is_playing());
  EXPECT_FALSE(fast.is_playing());
  EXPECT_EQ(fast.state(), State::Stopped);
  run(0.5);  // 1.25 s in
  EXPECT_FALSE(once.is_playing());
  EXPECT_TRUE(looped.is_playing());
  EXPECT_NEAR(looped.time(), 0.25, 1e-6);

  // A pitch change mid-way applies from then on only.
  looped.set_pitch(0.5f);
  // Half pitch from here on: 0.25 + 0.5 · 0.5 = 0.5. Applying the new pitch to time already played
  // would move the place.
  run(0.5);
  EXPECT_NEAR(looped.time(), 0.5, 1e-6);
  looped.set_pitch(9.0f);
  EXPECT_EQ(looped.pitch(), 3.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopOrDisableEndsEverything) {
  AudioSource& s = source();
  s.clip = audio_test::tone(2.0);
  s.play();
  s.play_one_shot(audio_test::tone(1.0));
  run(0.5);
  s.pause();
  EXPECT_EQ(s.state(), State::Paused);
  EXPECT_FALSE(s.is_playing());
  // Longer than what is left of either clip, so a source that kept counting while paused would
  // have ended by now.
  run(3.0);
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  EXPECT_EQ(s.playing_one_shots(), 1);  // the one-shot is held with it
  s.unpause();
  run(0.25);
  EXPECT_NEAR(s.time(), 0.75, 1e-6);
  EXPECT_TRUE(s.audible());

  s.play();  // play restarts from the beginning
  EXPECT_NEAR(s.time(), 0.0, 1e-6);
  s.stop();
  EXPECT_EQ(s.state(), State::Stopped);
  EXPECT_EQ(s.playing_one_shots(), 0);
  EXPECT_FALSE(s.audible());

  s.play();
  s.set_enabled(false);
  EXPECT_FALSE(s.is_playing());
  s.play();  // a disabled source stays silent
  s.play_one_shot(audio_test::tone(1.0));
  EXPECT_FALSE(s.is_playing());
  // Counts starts, not what is playing: the shot from before the pause stays counted after stop,
  // and the one refused while disabled is not added.
  EXPECT_EQ(s.one_shots_started(), 1);
}

TEST_F(AudioSourceTest, OneShotsStackOnTopAndMuteOrVolumeSilence) {
  AudioSource& s = source();
  s.clip = audio_test::tone(5.0);
  s.set_loop(true);
  s.play();
  const auto shot = audio_test::tone(0.5);
  s.play_one_shot(shot);
  run(0.25);
  s.play_one_shot(shot, 0.3f);
  EXPECT_EQ(s.playing_one_shots(), 2);
  EXPECT_EQ(s.one_shots_started(), 2);
  // The shots end at 0.5 s and 0.75 s and this reaches exactly 0.75 s, so a shot at its full
  // length counts as finished. The 5 s clip beneath plays on.
  run(0.5);
  EXPECT_EQ(s.playing_one_shots(), 0);
  EXPECT_TRUE(s.is_playing());

  s.set_mute(true);
  EXPECT_TRUE(s.is_playing());
  EXPECT_FALSE(s.audible());
  s.set_mute(false);
  s.set_volume(0.0f);
  EXPECT_FALSE(s.audible());
  s.set_volume(4.0f);
  EXPECT_EQ(s.volume(), 1.0f);
  EXPECT_TRUE(s.audible());
}

TEST_F(AudioSourceTest, DelayedPlayAndPlayOnAwake) {
  AudioSource& s = source();
  s.clip = audio_test::tone(1.0);
  s.play_delayed(0.5);
  run(0.25);
  EXPECT_NEAR(s.time(), 0.0, 1e-6);
  run(0.5);
  EXPECT_NEAR(s.time(), 0.25, 1e-6);

  engine::GameObject& hidden = runtime.active_scene()->create("hidden");
  // Inactive before the component is added, so the clip and play_on_awake are in place by the time
  // the object is switched on.
  hidden.set_active(false);
  auto& music = hidden.add_component<AudioSource>();
  music.clip = audio_test::tone(1.0);
  music.play_on_awake = true;
  EXPECT_FALSE(music.is_playing());
  hidden.set_active(true);
  EXPECT_TRUE(music.is_playing());
  hidden.set_active(false);
  EXPECT_FALSE(music.is_playing());
}

TEST_F(AudioSourceTest, GlobalPauseFreezesEverythingAndOutlivesSceneLoads) {
  AudioSource& s = source();
  s.clip = audio_test::tone(2.0);
  s.play();
  audio->play_clip_at_point(audio_test::tone(0.5), {3, 1, 0}, 0.7f);
  run(0.25);
  audio->set_paused(true);
  EXPECT_FALSE(s.audible());
  // Goes past the end of both sounds, to prove that the pause stops their clocks and not just
  // their output.
  run(5.0);
  EXPECT_NEAR(s.time(), 0.25, 1e-6);
  ASSERT_EQ(audio->point_sounds().size(), 1u);  // held in place, not finished
  EXPECT_EQ(audio->point_sounds()[0].position, glm::vec3(3, 1, 0));

  load([](engine::Scene& scene) { scene.create("music").add_component<AudioSource>(); }, "next");
  EXPECT_TRUE(audio->paused());
  AudioSource& next = *runtime.active_scene()->find("music")->get_component<AudioSource>();
  next.clip = audio_test::tone(1.0);
  // play is accepted during the pause; lifting the pause makes this source audible without a
  // second call.
  next.play();
  EXPECT_FALSE(next.audible());
  audio->set_paused(false);
  EXPECT_TRUE(next.audible());
  run(0.5);
  EXPECT_TRUE(audio->point_sounds().empty());
  EXPECT_EQ(audio->point_sounds_started(), 1);
}

TEST_F(AudioSourceTest, LoopbackRendersWhatIsAudible) {
  if (!audio->has_openal()) GTEST_SKIP() << "no OpenAL loopback device";
  EXPECT_EQ(audio->backend(), engine::AudioSystem::Backend::Silent);
  EXPECT_EQ(peak(audio->render(480)), 0.0f);

  AudioSource& s = source();
  s.clip = audio_test::tone(2.0, 2);
  s.set_loop(true);
  s.play();
  EXPECT_GT(peak(audio->render(4800)), 0.05f);
  s.set_mute(true);
  audio->render(480);  // let the gain change settle
  EXPECT_LT(peak(audio->render(4800)), 1e-4f);
  s.set_mute(false);
  audio->set_paused(true);
  // The global pause gives exact zeros at once, with no settling render before it, unlike mute
  // above and stop below.
  EXPECT_EQ(peak(audio->render(4800)), 0.0f);
  audio->set_paused(false);
  EXPECT_GT(peak(audio->render(4800)), 0.05f);
  s.stop();
  audio->render(480);
  EXPECT_LT(peak(audio->render(4800)), 1e-4f);
}

// Half a second of a steady mono tone at `level`.
void write_blip(const std::filesystem::path& path, short level) {
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  // A fatal assertion returns from this helper alone, which must therefore be void; the calling
  // test goes on.
  ASSERT_TRUE(f);
  // 11025 samples at 22050 Hz are 0.5 s, the length the load test expects.
  std::vector<short> samples(11025, level);
  sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
}

TEST(AudioClip, DecodesOnceFromAFileAndRejectsMissingOnes) {
  const auto dir = std::filesystem::temp_directory_path() / ("sb_clip_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "blip.wav";
  write_blip(path, 1000);

  auto clip = engine::AudioClip::load(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "blip");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.5, 1e-9);
  // A second load of the same path gives back the same clip.
  EXPECT_EQ(engine::AudioClip::load(path), clip);
  EXPECT_EQ(engine::AudioClip::load(dir / "missing.wav"), nullptr);
  std::filesystem::remove_all(dir);
}

// The background decoder reads a queued clip before its first play (the file may be gone by
// then), and a clip played while still queued decodes on the spot to the same samples.
TEST(AudioClip, DecodesAheadOnTheBackgroundDecoder) {
  const auto dir = std::filesystem::temp_directory_path() / ("sb_ahead_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  write_blip(dir / "early.wav", 700);
  write_blip(dir / "played.wav", -300);
  const auto early = engine::AudioClip::load(dir / "early.wav");
  const auto played = engine::AudioClip::load(dir / "played.wav");
  ASSERT_TRUE(early && played);
  EXPECT_FALSE(early->decoded());
  // The null entry checks that a list with gaps is accepted.
  engine::AudioClip::decode_ahead({early, played, nullptr});
  EXPECT_EQ(played->samples(), std::vector<std::int16_t>(11025, -300));
  // Waits at most 500 · 10 ms = 5 s and ends as soon as the clip is decoded.
  for (int i = 0; i < 500 && !early->decoded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(early->decoded());
  // Deleting the files first proves that the samples below come from memory.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(early->samples(), std::vector<std::int16_t>(11025, 700));
}

}  // namespace
