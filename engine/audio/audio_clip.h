#pragma once
// AudioClip: a sound decoded once into 16-bit PCM, shared by every source that plays it.
// Clips are cached by path for the life of the process, so loading the same file twice is free.
// Loading reads the file's header; the samples are decoded when first asked for (first play), or
// earlier on the background decoder when a scene asks for its sounds ahead (decode_ahead).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// Decodes `path` (wav, ogg, flac ...) once; later calls return the cached clip. nullptr and a
  /// log line when the file is missing or unreadable.
  static std::shared_ptr<AudioClip> load(const std::filesystem::path& path);
  /// load() of `name` under the game's sound folder (assets/sounds), e.g. "horn.ogg".
  static std::shared_ptr<AudioClip> load_sound(const std::string& name);
  /// A clip from samples already in memory (tests, generated tones); not cached.
  static std::shared_ptr<AudioClip> from_samples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                 int sample_rate);
  /// Decodes `clips` on a background thread, in order, so their first play finds the samples
  /// ready. A clip played before its turn decodes on the spot (or waits for the decode under way).
  static void decode_ahead(std::vector<std::shared_ptr<AudioClip>> clips);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }
  /// Interleaved samples (decoded on the first call; empty if the file turned out unreadable).
  const std::vector<std::int16_t>& samples() const {
    if (!decoded_.load(std::memory_order_acquire)) decode();
    return samples_;
  }
  /// True once the samples are in memory (after the first play or the background decoder's turn).
  bool decoded() const { return decoded_.load(std::memory_order_acquire); }
  std::size_t frames() const { return channels_ ? samples().size() / static_cast<std::size_t>(channels_) : 0; }
  /// Length in seconds at pitch 1.
  double length() const { return sample_rate_ ? static_cast<double>(frames()) / sample_rate_ : 0.0; }

  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate);

 private:
  void decode() const;

  std::string name_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::string path_;  ///< set while the samples wait to be decoded
  mutable std::atomic<bool> decoded_{true};
  mutable std::mutex decoding_;  ///< the background decoder and a first play may meet
  int channels_;
  int sample_rate_;
};

using ClipRef = std::shared_ptr<AudioClip>;

}  // namespace engine
