/*
 * Keeps playback as clock arithmetic: a voice stores a clip offset and the audio time it was taken
 * at, and its position and end are computed from those instead of being asked of OpenAL.
 * play_delayed() and play_one_shot() fill a voice and pass it to start_voice(), which borrows an
 * OpenAL source from the AudioSystem when there is one. The setters send new values through
 * push_settings(), while sync() starts delayed clips and returns finished voices. A change of
 * pitch, a pause or the end of a loop first folds the time played into the offset. push_voice()
 * expects the system's context to be current already.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// Copies the settings only. Voices, play state, counters and registration start fresh, because two
// sources holding the same OpenAL name would both hand it back.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      play_on_awake(other.play_on_awake),
      spatial(other.spatial),
      bus_(other.bus_),
      loop_(other.loop_),
      mute_(other.mute_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      min_distance_(other.min_distance_),
      max_distance_(other.max_distance_) {}

// The names go back while registered_ is still set, and unregistering keeps the system from
// syncing a dead object. After on_destroy() registered_ is null and that step is skipped.
AudioSource::~AudioSource() {
  release_voice(main_);
  for (Voice& v : one_shots_) release_voice(v);
  if (registered_) registered_->unregister_source(*this);
}

AudioSystem* AudioSource::system() const { return registered_ ? registered_ : AudioSystem::current(); }

// Registers the source on first use, so the system can detach it when it goes away. Null means
// there is no OpenAL to play through; otherwise the context is current on return.
AudioSystem* AudioSource::openal_system() {
  AudioSystem* s = system();
  if (!s || !s->has_openal()) return nullptr;
  if (registered_ != s) {
    if (registered_) return registered_;  // keep using the system that owns our names
    s->register_source(*this);
    registered_ = s;
  }
  s->make_current();
  return s;
}

double AudioSource::now() const {
  if (AudioSystem* s = system()) return s->now();
  Runtime* runtime = Runtime::current_or_null();
  return runtime ? runtime->realtime() : 0.0;
}

// Voice time: clip seconds played, unwrapped (a looping clip keeps counting past its end).
double AudioSource::raw_time(const Voice& v) const {
  if (v.paused) return v.offset;
  const double from = std::max(v.since, v.start_at);
  // With offset 2, pitch 1.5, a start at 10 and now at 14 this gives 2 + 4 × 1.5 = 8. Before
  // start_at the difference is negative and the voice stays at its offset.
  return v.offset + std::max(0.0, now() - from) * static_cast<double>(pitch_);
}

double AudioSource::voice_time(const Voice& v, bool looping) const {
  const double t = raw_time(v);
  const double len = v.clip ? v.clip->length() : 0.0;
  if (len <= 0.0) return 0.0;
  // With 8 s played of a 3 s clip, a looping voice stands at 2 and a single play at its end, 3.
  return looping ? std::fmod(t, len) : std::min(t, len);
}

bool AudioSource::voice_done(const Voice& v, bool looping) const {
  if (!v.clip) return true;
  return !looping && raw_time(v) >= v.clip->length();
}

// Folds the time played so far into the offset, so a new pitch applies from now on.
void AudioSource::rebase(Voice& v) const {
  if (v.paused) return;
  const double t = now();
  if (t <= v.start_at) return;
  // Played at pitch 1 from 10 to 14, the offset becomes 4, and at pitch 2 the voice stands at 6 at
  // time 15. Left unfolded, the new pitch would apply to all 5 seconds and give 10.
  v.offset = raw_time(v);
  v.since = t;
}

void AudioSource::push_voice(const Voice& v, bool main) const {
  if (!v.al_source) return;
  const ALuint s = v.al_source;
  // The factors multiply: volume 0.5, a one-shot scale of 0.8 and a bus at 0.5 give a gain of 0.2.
  alSourcef(s, AL_GAIN, mute_ ? 0.0f : volume_ * v.gain * bus_gain(main));
  alSourcef(s, AL_PITCH, std::max(pitch_, 0.001f));  // OpenAL needs a pitch above 0
  alSourcei(s, AL_LOOPING, main && loop_ ? AL_TRUE : AL_FALSE);
  // OpenAL places only mono buffers in space. Other voices sit at the origin relative to the
  // listener, so they sound the same wherever the object is.
  const bool positioned = spatial && v.clip && v.clip->channels() == 1;
  alSourcei(s, AL_SOURCE_RELATIVE, positioned ? AL_FALSE : AL_TRUE);
  const glm::vec3 p = positioned ? transform().position() : glm::vec3(0.0f);
  alSource3f(s, AL_POSITION, p.x, p.y, p.z);
  alSourcef(s, AL_REFERENCE_DISTANCE, min_distance_);
  alSourcef(s, AL_MAX_DISTANCE, max_distance_);
}

float AudioSource::bus_gain(bool main) const {
  const AudioSystem* s = system();
  return s ? s->bus_volume(main ? bus_ : AudioBus::effects) : 1.0f;
}

void AudioSource::set_bus(AudioBus bus) {
  bus_ = bus;
  push_settings();
}

void AudioSource::push_settings() {
  if (!registered_) return;
  registered_->make_current();
  push_voice(main_, true);
  for (const Voice& v : one_shots_) push_voice(v, false);
}

bool AudioSource::start_voice(Voice& v, bool main) {
  AudioSystem* s = openal_system();
  if (!s) return false;
  if (!v.al_source) v.al_source = s->acquire_source();
  if (!v.al_source) return false;
  // OpenAL refuses a new buffer on a playing source, and a restart reuses the source the voice
  // already holds.
  alSourceStop(v.al_source);
  alSourcei(v.al_source, AL_BUFFER, static_cast<ALint>(s->buffer_for(v.clip)));
  push_voice(v, main);
  alSourcef(v.al_source, AL_SEC_OFFSET, static_cast<float>(v.offset));
  // A voice that is not due yet is fully prepared but silent; sync() starts it once start_at is
  // reached.
  v.al_pending = v.start_at > now();
  if (!v.al_pending) alSourcePlay(v.al_source);
  return true;
}

void AudioSource::release_voice(Voice& v) const {
  if (v.al_source && registered_) registered_->release_source(v.al_source);
  v.al_source = 0;
  v.al_pending = false;
}

void AudioSource::set_clip(ClipRef c) {
  if (c == clip) return;
  // Only the main voice ends here; one-shots already started play on.
  if (state_ != State::Stopped) {
    release_voice(main_);
    state_ = State::Stopped;
  }
  clip = std::move(c);
}

void AudioSource::set_loop(bool loop) {
  if (state_ != State::Stopped && loop_ && !loop) {
    // Ending the loop: the lap now playing is the last one.
    const bool held = main_.paused;
    // After 8 s of a 3 s clip the raw time is 8, which would count as finished the moment looping
    // ends. Folding it to the lap position, 2, leaves 1 s to play.
    main_.offset = voice_time(main_, true);
    if (!held) main_.since = std::max(now(), main_.start_at);
  }
  loop_ = loop;
  push_settings();
}

void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  push_settings();
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  push_settings();
}

void AudioSource::set_pitch(float pitch) {
  pitch = std::clamp(pitch, 0.0f, 3.0f);
  if (pitch == pitch_) return;
  rebase(main_);
  for (Voice& v : one_shots_) rebase(v);
  pitch_ = pitch;
  push_settings();
}

void AudioSource::set_linear_rolloff(float min_distance, float max_distance) {
  min_distance_ = std::max(0.0f, min_distance);
  max_distance_ = std::max(min_distance_, max_distance);
  push_settings();
}

void AudioSource::play() { play_delayed(0.0); }

void AudioSource::play_delayed(double seconds) {
  if (!is_active_and_enabled()) {
    log::debug("audio: \"", game_object().name(), "\" cannot play while its source is disabled");
    return;
  }
  if (!clip) {
    log::debug("audio: \"", game_object().name(), "\" has no clip to play");
    return;
  }
  const double t = now();
  // The voice holds its own reference, so assigning the public clip field later does not change
  // what is playing.
  main_.clip = clip;
  main_.gain = 1.0f;
  main_.offset = 0.0;
  main_.since = t;
  main_.start_at = t + std::max(0.0, seconds);
  main_.paused = false;
  state_ = State::Playing;
  ++plays_started_;
  // The result is ignored on purpose of the design: without an OpenAL source the voice still runs
  // on the clock, only silently.
  start_voice(main_, true);
}

void AudioSource::pause() {
  if (state_ != State::Playing) return;
  // Read before paused is set, because raw_time() returns the stored offset for a paused voice.
  main_.offset = raw_time(main_);
  main_.paused = true;
  for (Voice& v : one_shots_) {
    v.offset = raw_time(v);
    v.paused = true;
  }
  state_ = State::Paused;
  if (registered_) {
    registered_->make_current();
    if (main_.al_source) alSourcePause(main_.al_source);
    for (Voice& v : one_shots_)
      if (v.al_source) alSourcePause(v.al_source);
  }
}

void AudioSource::unpause() {
  if (state_ != State::Paused) return;
  const double t = now();
  auto resume = [&](Voice& v) {
    v.paused = false;
    // Restarting the count here leaves the paused span out of the played time.
    v.since = t;
    if (v.al_source && !v.al_pending) alSourcePlay(v.al_source);
  };
  if (registered_) registered_->make_current();
  resume(main_);
  for (Voice& v : one_shots_) resume(v);
  state_ = State::Playing;
}

void AudioSource::stop() {
  release_voice(main_);
  for (Voice& v : one_shots_) release_voice(v);
  one_shots_.clear();
  main_.paused = false;
  state_ = State::Stopped;
}

void AudioSource::play_one_shot(ClipRef c, float volume_scale) {
  if (!c) return;
  if (!is_active_and_enabled()) {
    log::debug("audio: \"", game_object().name(), "\" cannot play a one-shot while its source is disabled");
    return;
  }
  reap();
  const double t = now();
  Voice v;
  v.clip = std::move(c);
  v.gain = std::clamp(volume_scale, 0.0f, 1.0f);
  v.since = t;
  v.start_at = t;
  start_voice(v, false);
  one_shots_.push_back(std::move(v));
  ++one_shots_started_;
}

bool AudioSource::is_playing() const { return state_ == State::Playing && !voice_done(main_, loop_); }

// state_ stays Playing when a clip runs out, so the end is worked out on each query rather than
// stored.
AudioSource::State AudioSource::state() const {
  if (state_ == State::Playing && voice_done(main_, loop_)) return State::Stopped;
  return state_;
}

double AudioSource::time() const { return state() == State::Stopped ? 0.0 : voice_time(main_, loop_); }

void AudioSource::set_time(double seconds) {
  if (state() == State::Stopped || !main_.clip) return;
  main_.offset = std::clamp(seconds, 0.0, main_.clip->length());
  // A seek before a delayed start must not count the remaining delay as played, hence the later of
  // the two times.
  main_.since = std::max(now(), main_.start_at);
  if (main_.al_source && registered_) {
    registered_->make_current();
    alSourcef(main_.al_source, AL_SEC_OFFSET, static_cast<float>(main_.offset));
  }
}

// One-shots end by the clock, so the count is also right without a device. The list is mutable
// because const queries such as playing_one_shots() tidy it too.
void AudioSource::reap() const {
  for (Voice& v : one_shots_)
    if (voice_done(v, false)) release_voice(v);
  std::erase_if(one_shots_, [this](const Voice& v) { return voice_done(v, false); });
}

int AudioSource::playing_one_shots() const {
  reap();
  return static_cast<int>(one_shots_.size());
}

bool AudioSource::audible() const {
  if (AudioSystem* s = system(); s && s->paused()) return false;
  if (mute_ || volume_ <= 0.0f) return false;
  if (is_playing() && bus_gain(true) > 0.0f) return true;
  return bus_gain(false) > 0.0f && playing_one_shots() > 0;
}

void AudioSource::sync() {
  if (!registered_) return;
  registered_->make_current();
  if (main_.al_pending && state_ == State::Playing && now() >= main_.start_at) {
    main_.al_pending = false;
    alSourcePlay(main_.al_source);
  }
  if (state_ == State::Playing && voice_done(main_, loop_)) release_voice(main_);
  reap();
  // An object moves without calling a setter here, so a spatial source sends its position every
  // frame.
  if (spatial) push_settings();
}

// Drops the names without releasing them, since the system is being destroyed. Clearing
// registered_ lets a later start_voice() register with another system.
void AudioSource::detach_audio_system() {
  main_.al_source = 0;
  main_.al_pending = false;
  for (Voice& v : one_shots_) v.al_source = 0;
  registered_ = nullptr;
}

void AudioSource::awake() {}

void AudioSource::on_enable() {
  if (play_on_awake && clip) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::on_destroy() {
  // stop() needs registered_ to return the names, so it runs before the source unregisters.
  stop();
  if (registered_) registered_->unregister_source(*this);
  registered_ = nullptr;
}

}  // namespace engine
