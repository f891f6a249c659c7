#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <thread>
#include <utility>

#include "engine/core/asset_dir.h"
#include "engine/core/data_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Decoded clips stay for the life of the process: the game's whole sound set is a few MB.
constexpr sf_count_t kChunkFrames = 16384;
constexpr int kMaxSeconds = 600;  // ten minutes: longer than any music track we ship
std::map<std::string, ClipRef>& cache() {
  static std::map<std::string, ClipRef> clips;
  return clips;
}

std::filesystem::path sound_dir() { return assets::path("sounds"); }

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sample_rate_(sample_rate) {}

namespace {
// The header's length is not to be trusted: a truncated file reports an unknown length as the
// largest count there is. Read in chunks to the real end, up to a size no clip of ours reaches.
// Empty samples after an error logged.
std::vector<std::int16_t> read_samples(const std::string& key, SNDFILE* file, const SF_INFO& info) {
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> chunk(static_cast<std::size_t>(kChunkFrames) * static_cast<std::size_t>(info.channels));
  bool too_long = false;
  for (;;) {
    const sf_count_t got = sf_readf_short(file, chunk.data(), kChunkFrames);
    if (got <= 0) break;
    if (samples.size() / static_cast<std::size_t>(info.channels) + static_cast<std::size_t>(got) >
        static_cast<std::size_t>(kMaxSeconds) * static_cast<std::size_t>(info.samplerate)) {
      too_long = true;
      break;
    }
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
  }
  const int read_error = sf_error(file);
  if (too_long) {
    log::error("audio: sound \"", key, "\" is longer than ", kMaxSeconds, " s; left silent");
    return {};
  }
  if (samples.empty()) {
    log::error("audio: sound \"", key, "\" holds no samples", read_error ? " (the file is damaged)" : "",
               "; left silent");
    return {};
  }
  if (read_error)
    log::warning("audio: sound \"", key, "\" ends early (the file is damaged); playing what could be read");
  return samples;
}

// A header that names a length a clip of ours can have: decoding can wait for the first play.
bool plausible_length(const SF_INFO& info) {
  return info.frames > 0 && info.frames <= static_cast<sf_count_t>(kMaxSeconds) * info.samplerate;
}
}  // namespace

ClipRef AudioClip::load(const std::filesystem::path& path) {
  const std::string key = path.lexically_normal().string();
  if (auto it = cache().find(key); it != cache().end()) return it->second;

  SF_INFO info{};
  SNDFILE* file = sf_open(key.c_str(), SFM_READ, &info);
  if (!file) {
    log::error("audio: cannot read sound \"", key, "\": ", sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
    log::error("audio: sound \"", key, "\" has ", info.channels, " channels at ", info.samplerate,
               " Hz; only mono or stereo clips are played");
    sf_close(file);
    return nullptr;
  }
  ClipRef clip;
  if (plausible_length(info)) {
    // Decoded when first played: a scene holds every sound it might play, and most of them
    // (music included) never play in a given run, or not at its start.
    clip =
        std::make_shared<AudioClip>(path.stem().string(), std::vector<std::int16_t>{}, info.channels, info.samplerate);
    clip->path_ = key;
    clip->decoded_.store(false, std::memory_order_release);
  } else {
    std::vector<std::int16_t> samples = read_samples(key, file, info);
    if (samples.empty()) {
      sf_close(file);
      return nullptr;
    }
    clip = std::make_shared<AudioClip>(path.stem().string(), std::move(samples), info.channels, info.samplerate);
  }
  sf_close(file);
  cache().emplace(key, clip);
  return clip;
}

void AudioClip::decode() const {
  const std::lock_guard lock(decoding_);
  if (path_.empty()) return;
  const std::string key = std::exchange(path_, std::string());
  SF_INFO info{};
  SNDFILE* file = sf_open(key.c_str(), SFM_READ, &info);
  if (file) {
    if (info.channels == channels_ && info.samplerate == sample_rate_) samples_ = read_samples(key, file, info);
    else log::error("audio: sound \"", key, "\" changed on disk; left silent");
    sf_close(file);
  } else {
    log::error("audio: cannot read sound \"", key, "\": ", sf_strerror(nullptr), "; left silent");
  }
  decoded_.store(true, std::memory_order_release);
}

namespace {
// One thread that decodes queued clips; it waits while the queue is empty and is joined at exit
// (a clip it has not reached yet is dropped from the queue and decodes on its first play).
class BackgroundDecoder {
 public:
  ~BackgroundDecoder() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void add(std::vector<ClipRef> clips) {
    {
      const std::lock_guard lock(mutex_);
      for (ClipRef& clip : clips)
        if (clip) queue_.push_back(std::move(clip));
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      const ClipRef clip = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      clip->samples();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<ClipRef> queue_;
  bool stopping_ = false;
  std::thread thread_;
};
}  // namespace

void AudioClip::decode_ahead(std::vector<ClipRef> clips) {
  static BackgroundDecoder decoder;
  decoder.add(std::move(clips));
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
