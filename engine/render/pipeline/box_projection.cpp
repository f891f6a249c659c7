/*
 * Finds the pixel rectangle that bounds a box on screen. The corners go to clip space, those in
 * front of the eye and the points where edges cross the near limit widen a range in normalized
 * coordinates, and that range is clamped and turned into pixels.
 */
#include "engine/render/pipeline/box_projection.h"

#include <array>

namespace engine {

PixelRect project_box(const glm::mat4& mvp, const glm::vec3& lo, const glm::vec3& hi, const glm::ivec4& viewport) {
  std::array<glm::vec4, 8> clip;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    clip[static_cast<std::size_t>(corner)] = mvp * glm::vec4(p, 1.0f);
  }
  constexpr float kNear = 1e-3f;
  glm::vec2 ndc_min(1e9f), ndc_max(-1e9f);
  int in_front = 0;
  const auto take = [&](const glm::vec4& c) {
    const glm::vec2 ndc = glm::vec2(c) / c.w;
    ndc_min = glm::min(ndc_min, ndc);
    ndc_max = glm::max(ndc_max, ndc);
  };
  for (int a = 0; a < 8; ++a) {
    const glm::vec4& ca = clip[static_cast<std::size_t>(a)];
    if (ca.w > kNear) {
      take(ca);
      ++in_front;
    }
    // Where an edge crosses the eye's plane the part in front ends at a small w: the hull of
    // what is in front stays bounded.
    for (int bit : {1, 2, 4}) {
      // Edges are taken only from the end whose bit is clear, so each of the 12 is visited once.
      if (a & bit) continue;
      const glm::vec4& cb = clip[static_cast<std::size_t>(a | bit)];
      if ((ca.w > kNear) == (cb.w > kNear)) continue;
      // With w of 1 and -1 the factor is 0.4995, which lands on w = kNear and keeps the divide in
      // take() away from zero.
      take(glm::mix(ca, cb, (kNear - ca.w) / (cb.w - ca.w)));
    }
  }
  if (in_front == 0) return {};
  ndc_min = glm::clamp(ndc_min, glm::vec2(-1.0f), glm::vec2(1.0f));
  ndc_max = glm::clamp(ndc_max, glm::vec2(-1.0f), glm::vec2(1.0f));
  // A box beyond one side clamps to a single value, such as 1.5 to 2 becoming 1 and 1, and counts
  // as empty.
  if (ndc_max.x <= ndc_min.x || ndc_max.y <= ndc_min.y) return {};
  PixelRect r = pixel_bounds(ndc_min, ndc_max, {viewport.z, viewport.w});
  r.min += glm::ivec2(viewport.x, viewport.y);
  r.max += glm::ivec2(viewport.x, viewport.y);
  return r;
}

}  // namespace engine
