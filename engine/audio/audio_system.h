#pragma once
// AudioSystem: the audio service (register it with Runtime::set_service). It owns the OpenAL
// device, the listener, the global pause and the clips played at a world point. It picks a real
// device when one opens; headless runs and machines without sound get the silent backend: an
// OpenAL loopback device that renders only when asked (tests), or no device at all. Every state
// change is kept in the sources either way, so tests observe the same thing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace engine {

class AudioSystem {
 public:
  enum class Backend { Device, Silent };

  /// Opens the default sound device, else falls back to the silent backend.
  static std::shared_ptr<AudioSystem> open();
  /// The silent backend (headless runner, tests). Sets ALSOFT_DRIVERS=null first when unset.
  static std::shared_ptr<AudioSystem> open_silent();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The service of the current runtime, or nullptr.
  static AudioSystem* current();

  Backend backend() const { return backend_; }
  /// True when an OpenAL context exists (a real or a loopback device).
  bool has_openal() const { return context_ != nullptr; }

  /// Global pause of all output: every source and one-shot holds its place. Survives scene
  /// loads (the service outlives scenes).
  void set_paused(bool paused);
  bool paused() const { return paused_; }

  /// The gain (0..1) of every voice in `bus`, on top of each source's own volume; 1 at first.
  void set_bus_volume(AudioBus bus, float gain);
  float bus_volume(AudioBus bus) const { return bus_gain_[static_cast<int>(bus)]; }

  /// Plays `clip` once at `position` (world, metres) at `volume`, in the effects bus. Mono clips
  /// are positioned.
  void play_clip_at_point(ClipRef clip, glm::vec3 position, float volume = 1.0f);
  struct PointSound {
    ClipRef clip;
    glm::vec3 position;
    float volume;
    double started;  // audio time
  };
  /// Clips played at a point that are still sounding (while paused they keep their place).
  std::vector<PointSound> point_sounds() const;
  /// Clips played at a point since the system was made.
  int point_sounds_started() const { return point_sounds_started_; }

  void set_listener_position(glm::vec3 position);
  glm::vec3 listener_position() const { return listener_; }

  /// Audio time in seconds: follows the runtime's real clock (or the one given) and stands still
  /// while the global pause is on.
  double now() const;
  /// Replaces the clock (seconds, monotonic); default: the current runtime's realtime.
  void set_clock(std::function<double()> clock);

  /// Once per frame, after Runtime::frame (the desktop loop and the headless runner call it):
  /// starts delayed clips that are due, moves positioned sources to their objects and frees the
  /// voices that have finished.
  void update();

  /// Silent backend with a loopback device only: mixes `frames` stereo frames of whatever plays
  /// and returns them interleaved (zeros while paused). Empty when there is no loopback device.
  std::vector<float> render(int frames);
  static constexpr int kMixRate = 48000;

  // Used by AudioSource.
  /// Makes this system's OpenAL context the current one (several systems may exist in tests).
  void make_current() const;
  unsigned acquire_source();
  void release_source(unsigned source);
  unsigned buffer_for(const ClipRef& clip);
  void register_source(AudioSource& source);
  void unregister_source(AudioSource& source);

 private:
  AudioSystem() = default;
  bool open_device();
  bool open_loopback();
  /// A context on device_ from key and value pairs (no closing 0).
  void make_context(std::vector<int> attributes);
  double clock_now() const;
  void reap_points() const;

  Backend backend_ = Backend::Silent;
  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool loopback_ = false;
  bool paused_ = false;
  float bus_gain_[2] = {1.0f, 1.0f};
  double paused_at_ = 0.0;
  double paused_total_ = 0.0;
  std::function<double()> clock_;
  glm::vec3 listener_{0.0f};
  struct Point {
    PointSound sound;
    unsigned al_source;
  };
  mutable std::vector<Point> points_;
  int point_sounds_started_ = 0;
  struct Buffer {
    ClipRef clip;  // kept alive so its address is never reused for another clip
    unsigned al_buffer;
  };
  std::vector<Buffer> buffers_;
  std::vector<unsigned> free_sources_;
  std::vector<AudioSource*> sources_;
};

}  // namespace engine
