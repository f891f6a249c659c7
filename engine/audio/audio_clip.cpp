#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <cstdlib>
#include <map>

#include "engine/core/asset_dir.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Decoded clips stay for the life of the process: the game's whole sound set is a few MB.
std::map<std::string, ClipRef>& cache() {
  static std::map<std::string, ClipRef> clips;
  return clips;
}

std::filesystem::path sound_dir() {
  return assets::path("sounds");
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sample_rate_(sample_rate) {}

ClipRef AudioClip::load(const std::filesystem::path& path) {
  const std::string key = path.lexically_normal().string();
  if (auto it = cache().find(key); it != cache().end()) return it->second;

  SF_INFO info{};
  SNDFILE* file = sf_open(key.c_str(), SFM_READ, &info);
  if (!file) {
    log::error("audio: cannot read sound \"", key, "\": ", sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames < 0) {
    log::error("audio: sound \"", key, "\" has ", info.channels, " channels at ", info.samplerate,
               " Hz; only mono or stereo clips are played");
    sf_close(file);
    return nullptr;
  }
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  const sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
  sf_close(file);
  samples.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
  if (samples.empty()) {
    log::error("audio: sound \"", key, "\" holds no samples");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(path.stem().string(), std::move(samples), info.channels, info.samplerate);
  cache().emplace(key, clip);
  return clip;
}

ClipRef AudioClip::load_sound(const std::string& name) { return load(sound_dir() / name); }

ClipRef AudioClip::from_samples(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate) {
  if (channels < 1 || channels > 2 || sample_rate <= 0) {
    log::error("audio: clip \"", name, "\" needs 1 or 2 channels and a positive rate");
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sample_rate);
}

}  // namespace engine
