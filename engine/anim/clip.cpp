/*
 * Builds keyframe clips and reads values from their tracks. Sampling relies on the time order
 * add_key() keeps, since it finds its keys by binary search.
 */
#include "engine/anim/clip.h"

#include <algorithm>

namespace engine::anim {

Clip& Clip::add_key(const std::string& path, Channel channel, float time, glm::vec3 value) {
  auto it = std::find_if(tracks.begin(), tracks.end(),
                         [&](const Track& t) { return t.path == path && t.channel == channel; });
  if (it == tracks.end()) {
    tracks.push_back(Track{path, channel, {}});
    it = tracks.end() - 1;
  }
  // Goes after keys of equal time, so two keys at one time make a jump: sample() at that very time
  // takes the one added later, unless the track starts there.
  auto at =
      std::upper_bound(it->keys.begin(), it->keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  it->keys.insert(at, Keyframe{time, value});
  return *this;
}

Clip& Clip::add_event(float time, std::function<void()> fn) {
  events.push_back(ClipEvent{time, std::move(fn)});
  return *this;
}

glm::vec3 sample(const Track& track, float time) {
  const auto& keys = track.keys;
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // A previous key exists because time is past the first one. With value 1 at 0 s and 3 at 2 s,
  // time 0.5 gives f = 0.25 and value 1.5.
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
  return glm::mix(prev->value, next->value, f);
}

Clip scale_clip(std::string name, std::initializer_list<std::pair<float, float>> keys, bool loop) {
  Clip clip;
  clip.name = std::move(name);
  clip.loop = loop;
  // Replaces the default of 1 s, so a last key at 0.3 s gives a 0.3 s clip.
  clip.duration = 0.0f;
  for (const auto& [time, scale] : keys) {
    clip.add_key("", Channel::scale, time, glm::vec3(scale));
    clip.duration = std::max(clip.duration, time);
  }
  return clip;
}

}  // namespace engine::anim
