/*
 * Inverts affine maps and finds the upright box around a mapped rectangle.
 */
#include "engine/ui/geometry.h"

#include <cmath>

namespace engine::ui {

Affine2 Affine2::inverse() const {
  const float det = glm::determinant(linear);
  // Every point then maps to 1e30, outside any rect of ordinary size.
  if (std::abs(det) < 1e-12f) return {glm::mat2(0.0f), glm::vec2(1e30f)};
  const glm::mat2 inv = glm::inverse(linear);
  // Solving p' = L * p + o for p gives inv * p' - inv * o.
  return {inv, -(inv * offset)};
}

Rect bounds(const Rect& r, const Affine2& m) {
  const glm::vec2 corners[4] = {m.apply(r.min), m.apply({r.max.x, r.min.y}), m.apply(r.max),
                                m.apply({r.min.x, r.max.y})};
  Rect out{corners[0], corners[0]};
  for (const glm::vec2& p : corners) {
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

}  // namespace engine::ui
