#pragma once
// A hand-clocked runtime with the silent audio backend registered, and small generated clips.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/core/core_fixture.h"

namespace audio_test {

/// A sine tone of `seconds` at 440 Hz, mono unless told.
inline engine::ClipRef tone(double seconds, int channels = 1, int rate = 8000) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(
        12000.0 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i / static_cast<std::size_t>(channels)) / rate));
  return engine::AudioClip::from_samples("tone", std::move(samples), channels, rate);
}

class AudioFixture : public core_test::CoreFixture {
 public:
  AudioFixture() : audio(engine::AudioSystem::open_silent()) { runtime.set_service(audio); }

  /// A new active object in the loaded scene with an audio source on it.
  engine::AudioSource& source(const char* name = "speaker") {
    if (!runtime.active_scene()) empty_scene();
    return runtime.active_scene()->create(name).add_component<engine::AudioSource>();
  }
  /// Advances real time by `seconds` in 1/60 s frames, as the desktop loop would.
  void run(double seconds) {
    frames(static_cast<int>(std::lround(seconds * 60.0)));
    audio->update();
  }

  std::shared_ptr<engine::AudioSystem> audio;
};

}  // namespace audio_test
