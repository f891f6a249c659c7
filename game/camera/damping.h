#pragma once
// The easing helpers the follow cameras share: clamped lerps, the shorter-way angle lerp and a
// critically damped spring.
#include <glm/vec3.hpp>

namespace game::damping {

/// a + (b - a)·t with t clamped to [0, 1].
float lerp(float a, float b, float t);
/// Degrees: moves from `a` toward `b` the shorter way round by t (clamped to [0, 1]).
float lerp_angle(float a, float b, float t);
/// Moves `current` toward `target` like a critically damped spring that settles in about
/// `smooth_time` seconds; `velocity` carries the spring's state between calls. dt > 0 seconds.
glm::vec3 smooth_damp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smooth_time,
                      float dt);

}  // namespace game::damping
