/*
 * Opens an OpenAL device, or a loopback device that mixes into memory, and serves the audio
 * sources from it: pooled source names, one buffer per clip, bus volumes and sounds played at a
 * point. It also defines audio time, which stands still during a global pause and which voices use
 * to measure their progress. update() syncs the registered sources and then clears finished point
 * sounds. When no context could be made, context_ stays null, names come back as 0 and the timing
 * still runs without sound.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }

// Extension functions are looked up by name at run time. The lookup can give null, so test the
// result or the extension before calling it.
template <class Fn>
Fn alc_proc(ALCdevice* device, const char* name) {
  return reinterpret_cast<Fn>(alcGetProcAddress(device, name));
}

double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Returns a system even when the loopback device fails as well; sources then keep their state
// without OpenAL.
std::shared_ptr<AudioSystem> AudioSystem::open() {
  std::shared_ptr<AudioSystem> system(new AudioSystem());
  if (system->open_device()) {
    system->backend_ = Backend::Device;
    return system;
  }
  log::info("audio: no sound device could be opened; playing silently");
  system->open_loopback();
  return system;
}

// The last argument of setenv is 0, so a driver choice already in the environment wins over this
// one.
std::shared_ptr<AudioSystem> AudioSystem::open_silent() {
  // OpenAL reads this on its first call: without it a machine with no sound card fails to open
  // anything, and with a card the headless runner would make noise.
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::shared_ptr<AudioSystem> system(new AudioSystem());
  system->open_loopback();
  return system;
}

bool AudioSystem::open_device() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return false;
  device_ = device;
  // make_context() reads device_, so that is set first, and it reports failure only by leaving
  // context_ null.
  make_context({});
  if (!context_) {
    alcCloseDevice(device);
    device_ = nullptr;
    return false;
  }
  return true;
}

bool AudioSystem::open_loopback() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    log::info("audio: no loopback device; audio state is kept without OpenAL");
    return false;
  }
  auto open_loop = alc_proc<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
  ALCdevice* device = open_loop ? open_loop(nullptr) : nullptr;
  if (!device) {
    log::info("audio: the loopback device did not open; audio state is kept without OpenAL");
    return false;
  }
  device_ = device;
  // A loopback context must be told its output format. render() relies on this one: two float
  // channels per frame.
  make_context(
      {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kMixRate});
  if (!context_) {
    alcCloseDevice(device);
    device_ = nullptr;
    return false;
  }
  loopback_ = true;
  return true;
}

void AudioSystem::make_context(std::vector<int> attributes) {
  // No voice sends to effect slots: the game has no reverb or echo, and the library makes room for
  // 256 voices up front whatever a context asks for, each send 3 KB more on every one of them.
  attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 0, 0});
  // The final 0 appended above ends the attribute list, so callers pass bare key and value pairs
  // without a terminator.
  ALCcontext* context = alcCreateContext(dev(device_), attributes.data());
  if (!context || !alcMakeContextCurrent(context)) {
    log::warning("audio: cannot create an OpenAL context");
    if (context) alcDestroyContext(context);
    return;
  }
  context_ = context;
  // Gain falls in a straight line between the reference and maximum distances and is held outside
  // them. With 1 and 500, a source 250.5 away is at half gain.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  alListener3f(AL_POSITION, listener_.x, listener_.y, listener_.z);
}

AudioSystem::~AudioSystem() {
  // Sources outlive the system, so they must forget its names first, even when there is no
  // context.
  for (AudioSource* s : sources_) s->detach_audio_system();
  sources_.clear();
  if (!context_) return;
  alcMakeContextCurrent(ctx(context_));
  // Returning the point sounds to the pool lets the loop over free_sources_ delete them too.
  // Buffers come after, because OpenAL does not delete a buffer that is still attached to a
  // source.
  for (Point& p : points_) release_source(p.al_source);
  points_.clear();
  for (unsigned s : free_sources_) alDeleteSources(1, &s);
  for (Buffer& b : buffers_) alDeleteBuffers(1, &b.al_buffer);
  // A context is released from use before it is destroyed, and the device closes last.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(ctx(context_));
  alcCloseDevice(dev(device_));
}

AudioSystem* AudioSystem::current() {
  Runtime* runtime = Runtime::current_or_null();
  return runtime ? runtime->service<AudioSystem>() : nullptr;
}

void AudioSystem::set_paused(bool paused) {
  if (paused == paused_) return;
  const double t = clock_now();
  if (paused) {
    paused_at_ = t;
  } else {
    // Paused at 10 and resumed at 25, the total grows by 15, so at clock time 26 audio time is 11,
    // one second after the pause began.
    paused_total_ += t - paused_at_;
  }
  paused_ = paused;
  // A loopback device needs no pause call, since nothing is mixed until render() asks for it.
  if (device_ && !loopback_ && alcIsExtensionPresent(dev(device_), "ALC_SOFT_pause_device")) {
    if (paused) alc_proc<LPALCDEVICEPAUSESOFT>(dev(device_), "alcDevicePauseSOFT")(dev(device_));
    else alc_proc<LPALCDEVICERESUMESOFT>(dev(device_), "alcDeviceResumeSOFT")(dev(device_));
  }
}

void AudioSystem::set_bus_volume(AudioBus bus, float gain) {
  gain = std::clamp(gain, 0.0f, 1.0f);
  bus_gain_[static_cast<int>(bus)] = gain;
  for (AudioSource* s : sources_) s->refresh_gains();
  // Point sounds play in the effects mix, so a change to another bus does not touch them.
  if (bus != AudioBus::effects || !context_) return;
  make_current();
  for (const Point& p : points_)
    if (p.al_source) alSourcef(p.al_source, AL_GAIN, p.sound.volume * gain);
}

void AudioSystem::play_clip_at_point(ClipRef clip, glm::vec3 position, float volume) {
  if (!clip) return;
  reap_points();
  volume = std::clamp(volume, 0.0f, 1.0f);
  // The sound keeps its volume without the bus gain, so set_bus_volume() can rescale it later. It
  // is recorded even if no source was available, and then lasts its clip's length in silence.
  Point p{{clip, position, volume, now()}, acquire_source()};
  if (p.al_source) {
    const ALuint s = p.al_source;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer_for(clip)));
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(s, AL_POSITION, position.x, position.y, position.z);
    alSourcef(s, AL_GAIN, volume * bus_volume(AudioBus::effects));
    alSourcef(s, AL_PITCH, 1.0f);
    alSourcei(s, AL_LOOPING, AL_FALSE);
    alSourcePlay(s);
  }
  points_.push_back(std::move(p));
  ++point_sounds_started_;
}

std::vector<AudioSystem::PointSound> AudioSystem::point_sounds() const {
  reap_points();
  std::vector<PointSound> out;
  for (const Point& p : points_) out.push_back(p.sound);
  return out;
}

void AudioSystem::reap_points() const {
  // One clock reading serves both passes, so the points erased are exactly those whose sources
  // were released.
  const double t = now();
  auto done = [&](const Point& p) { return t - p.sound.started >= p.sound.clip->length(); };
  for (Point& p : points_)
    if (done(p)) const_cast<AudioSystem*>(this)->release_source(p.al_source);
  std::erase_if(points_, done);
}

void AudioSystem::set_listener_position(glm::vec3 position) {
  listener_ = position;
  make_current();
  if (context_) alListener3f(AL_POSITION, position.x, position.y, position.z);
}

// An injected clock comes first, then the runtime's real time, then the steady clock.
double AudioSystem::clock_now() const {
  if (clock_) return clock_();
  if (Runtime* runtime = Runtime::current_or_null()) return runtime->realtime();
  return steady_seconds();
}

double AudioSystem::now() const { return (paused_ ? paused_at_ : clock_now()) - paused_total_; }

void AudioSystem::set_clock(std::function<double()> clock) {
  const double before = now();
  clock_ = std::move(clock);
  // Keep audio time continuous so playing voices do not jump.
  const double raw = paused_ ? paused_at_ : clock_now();
  // If audio time was 12 and the new clock reads 100, the total becomes 88 and now() still gives
  // 12.
  paused_total_ = raw - before;
  if (paused_) paused_at_ = raw;
}

void AudioSystem::update() {
  // Walks a copy, so a change to sources_ during a sync would not invalidate the loop.
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* s : sources) s->sync();
  reap_points();
}

// Gives interleaved stereo, so 480 frames make 960 floats, or an empty vector without a loopback
// device. While paused it returns silence without advancing the mixer, so voices keep their place.
std::vector<float> AudioSystem::render(int frames) {
  if (!loopback_ || frames <= 0) return {};
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
  if (paused_) return out;
  make_current();
  auto render_samples = alc_proc<LPALCRENDERSAMPLESSOFT>(dev(device_), "alcRenderSamplesSOFT");
  if (render_samples) render_samples(dev(device_), out.data(), frames);
  return out;
}

void AudioSystem::make_current() const {
  if (context_ && alcGetCurrentContext() != ctx(context_)) alcMakeContextCurrent(ctx(context_));
}

unsigned AudioSystem::acquire_source() {
  if (!context_) return 0;
  make_current();
  if (!free_sources_.empty()) {
    const unsigned s = free_sources_.back();
    free_sources_.pop_back();
    return s;
  }
  // Clears an older error, which would otherwise be taken for a failure of alGenSources.
  alGetError();
  ALuint s = 0;
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) {
    log::warning("audio: out of OpenAL sources; this sound plays silently");
    return 0;
  }
  return s;
}

// The name goes back to the pool for acquire_source() instead of being deleted. A 0, meaning no
// source, is ignored.
void AudioSystem::release_source(unsigned source) {
  if (!source || !context_) return;
  make_current();
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // stopped first: a playing source cannot change its buffer
  free_sources_.push_back(source);
}

// Each clip is uploaded once and the buffer shared by its voices. The first request decodes the
// clip on the spot if its samples are not ready. A failed upload gives 0 and is not remembered, so
// the next request tries again.
unsigned AudioSystem::buffer_for(const ClipRef& clip) {
  if (!context_ || !clip) return 0;
  make_current();
  for (const Buffer& b : buffers_)
    if (b.clip == clip) return b.al_buffer;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples().data(),
               static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t)), clip->sample_rate());
  if (alGetError() != AL_NO_ERROR) {
    log::warning("audio: cannot upload clip \"", clip->name(), "\"");
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  // Keeping the clip reference keeps the clip alive, so the pointer comparison above cannot match
  // a different clip at a reused address.
  buffers_.push_back({clip, buffer});
  return buffer;
}

// Stores a plain pointer without ownership, so a source has to unregister before it dies. A second
// registration changes nothing, which keeps it to one sync per update.
void AudioSystem::register_source(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::unregister_source(AudioSource& source) { std::erase(sources_, &source); }

}  // namespace engine
