#pragma once
// Keyframe clips: tracks of local position, rotation (Euler degrees, so a track can spin past a
// full turn) or scale of the animated object or of a descendant named by path, sampled with
// linear interpolation. Events call back at given times (a panel's clip can call a script's
// operation when it ends).
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine::anim {

enum class Channel { position, rotation, scale };

struct Keyframe {
  float time = 0.0f;  ///< seconds from the clip's start
  glm::vec3 value{0.0f};
};

struct Track {
  /// "" for the animator's own object, else a child path "a/b" below it.
  std::string path;
  Channel channel = Channel::position;
  /// Sorted by time (add_key keeps them sorted).
  std::vector<Keyframe> keys;
};

struct ClipEvent {
  float time = 0.0f;  ///< fires when playback passes this time (each loop again)
  std::function<void()> fn;
};

struct Clip {
  std::string name;
  float duration = 1.0f;  ///< seconds; a clip shorter than its last key stops at `duration`
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;

  /// Adds a key to the track of `path` and `channel`, creating the track when missing.
  Clip& add_key(const std::string& path, Channel channel, float time, glm::vec3 value);
  /// Adds an event at `time` seconds.
  Clip& add_event(float time, std::function<void()> fn);
};

/// A clip that scales the animator's own object uniformly through `keys` (seconds, scale); it
/// lasts until the last key.
Clip scale_clip(std::string name, std::initializer_list<std::pair<float, float>> keys, bool loop = false);

/// The track's value at `time`: linear between keys, held before the first and after the last.
glm::vec3 sample(const Track& track, float time);

}  // namespace engine::anim
