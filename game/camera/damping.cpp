#include "game/camera/damping.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace game::damping {

float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float lerp_angle(float a, float b, float t) {
  float delta = std::fmod(b - a, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 smooth_damp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smooth_time,
                      float dt) {
  // Exact for a critically damped spring up to a Padé-style fit of exp(-omega·dt).
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 out = target + (change + temp) * decay;
  // Never overshoot: a spring that passes its goal would make the camera wobble.
  if (glm::dot(target - current, out - target) > 0.0f) {
    out = target;
    velocity = glm::vec3(0.0f);
  }
  return out;
}

}  // namespace game::damping
