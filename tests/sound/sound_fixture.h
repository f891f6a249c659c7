#pragma once
// A runtime with the silent audio backend and a settings store in a fresh folder, and a scene
// with a sound manager laid out as the game's scenes hold it: music source on the manager,
// voice-over source on its first child.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/store.h"
#include "game/audio/my_audio_settings.h"
#include "game/audio/play_sound.h"
#include "game/state/shared_state.h"
#include "tests/audio/audio_fixture.h"

namespace sound_test {

/// A program run: a runtime and a store opened on `dir`. Class-wide state starts as in a new process.
class SoundFixture : public ::testing::Test, public audio_test::AudioFixture {
 protected:
  SoundFixture() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "switchback-sound-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    open_store();
    game::state::shared.reset();
  }
  ~SoundFixture() override {
    runtime.scenes().unload_all();
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void open_store() {
    store = std::shared_ptr<engine::Store>(engine::Store::open(dir));
    runtime.set_service(store);
  }

  /// Loads a scene holding a sound manager (and, when asked, the audio settings script).
  game::PlaySound& load_sound_scene(const std::string& name = "level", bool with_settings = true) {
    engine::Scene& scene = load(
        [with_settings](engine::Scene& s) {
          engine::GameObject& manager = s.create("SoundManager");
          manager.transform().set_position({3.0f, 1.0f, 0.0f});
          auto& music = manager.add_component<engine::AudioSource>();
          music.clip = audio_test::tone(2.0);
          music.set_loop(true);
          engine::GameObject& voice = s.create("VoiceOvers", &manager);
          voice.add_component<engine::AudioSource>();
          auto& ps = manager.add_component<game::PlaySound>();
          ps.CrowdSound = audio_test::tone(0.5);
          ps.Sound3 = audio_test::tone(0.3);
          if (with_settings) s.create("AudioSettings").add_component<game::MyAudioSettings>();
          // The spin wheel plays its sounds on its own source, without the effects switch.
          s.create("Wheel").add_component<engine::AudioSource>().clip = audio_test::tone(1.0);
        },
        name);
    frames(1);  // starts run
    return *scene.find_component<game::PlaySound>();
  }
  engine::AudioSource& music() { return *game::PlaySound::audioEffect.get(); }
  engine::AudioSource& voice_overs() { return *game::PlaySound::voicOvers.get(); }
  engine::AudioSource& wheel() { return *runtime.active_scene()->find("Wheel")->get_component<engine::AudioSource>(); }

  std::filesystem::path dir;
  std::shared_ptr<engine::Store> store;
};

}  // namespace sound_test
