#pragma once
// AudioSource: a component that plays one clip (looping or not) and any number of one-shots on
// top, at its volume and pitch. State lives here, so it is the same with or without a sound
// device; the AudioSystem service (when registered) carries it to OpenAL.
// Like common engines: play() restarts from the beginning, disabling the component stops it, and
// play_on_awake plays it each time it is enabled.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

/// The two mixes a player sets apart: a source's own clip plays in its bus; one-shots and clips
/// played at a point are always effects.
enum class AudioBus { effects, music };

class AudioSource final : public Component {
 public:
  enum class State { Stopped, Playing, Paused };

  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // Settings (apply at once, also to a clip already playing).
  ClipRef clip;
  bool play_on_awake = false;
  void set_clip(ClipRef c);
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  bool mute() const { return mute_; }
  void set_mute(bool mute);
  /// 0..1 (clamped).
  float volume() const { return volume_; }
  void set_volume(float volume);
  /// Playback speed and pitch together; clamped to 0..3, 0 holds the clip still.
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);
  /// Linear distance fall-off between min and max distance in metres (positional mono clips only).
  void set_linear_rolloff(float min_distance, float max_distance);
  /// Positioned in the world at its object's position (true) or heard flat (false, the default).
  bool spatial = false;
  /// The mix its own clip plays in (see AudioSystem::set_bus_volume).
  AudioBus bus() const { return bus_; }
  void set_bus(AudioBus bus);

  /// Plays `clip` from the start (restarts it when already playing).
  void play();
  /// Plays after `seconds` of real time.
  void play_delayed(double seconds);
  void pause();
  void unpause();
  /// Stops the clip and every one-shot of this source.
  void stop();
  /// Plays `c` once on top of whatever plays, at volume_scale × volume.
  void play_one_shot(ClipRef c, float volume_scale = 1.0f);

  /// True while the clip plays (a non-looping clip stops at its end); not while paused.
  bool is_playing() const;
  State state() const;
  /// Position in the clip, seconds.
  double time() const;
  void set_time(double seconds);
  /// One-shots of this source still sounding.
  int playing_one_shots() const;
  /// One-shots started since the source was made (tests count them).
  int one_shots_started() const { return one_shots_started_; }
  /// Times the clip was started with play() or play_delayed() (tests count restarts).
  int plays_started() const { return plays_started_; }
  /// True when this source makes sound right now: its clip or a one-shot plays, it is not muted,
  /// its volume and its bus's volume are above 0 and the global pause is off.
  bool audible() const;

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  // Used by the AudioSystem.
  struct Voice {
    ClipRef clip;
    float gain = 1.0f;      // one-shot volume scale
    double offset = 0.0;    // clip seconds at `since`
    double since = 0.0;     // audio time of the last play/pitch change
    double start_at = 0.0;  // audio time it begins (delayed play)
    bool paused = false;
    bool al_pending = false;  // delayed: the OpenAL source starts once start_at is reached
    unsigned al_source = 0;
  };
  const std::vector<Voice>& one_shots() const { return one_shots_; }
  /// Per frame: starts a due delayed clip, follows the object's position, frees finished voices.
  void sync();
  /// The system is going away: forget every OpenAL name it gave out.
  void detach_audio_system();
  /// A bus volume changed: hands the new gains to OpenAL.
  void refresh_gains() { push_settings(); }

 private:
  AudioSystem* system() const;
  AudioSystem* openal_system();
  double now() const;
  double raw_time(const Voice& v) const;
  double voice_time(const Voice& v, bool looping) const;
  bool voice_done(const Voice& v, bool looping) const;
  void reap() const;
  void push_settings();
  void push_voice(const Voice& v, bool main) const;
  bool start_voice(Voice& v, bool main);
  void release_voice(Voice& v) const;
  void rebase(Voice& v) const;

  float bus_gain(bool main) const;

  AudioBus bus_ = AudioBus::effects;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float min_distance_ = 1.0f;
  float max_distance_ = 500.0f;
  State state_ = State::Stopped;
  Voice main_;
  mutable std::vector<Voice> one_shots_;
  int one_shots_started_ = 0;
  int plays_started_ = 0;
  AudioSystem* registered_ = nullptr;  // the system whose OpenAL sources this one holds
};

}  // namespace engine
