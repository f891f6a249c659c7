#include "engine/ui/geometry.h"

#include <cmath>

namespace engine::ui {

Affine2 Affine2::inverse() const {
  const float det = glm::determinant(linear);
  if (std::abs(det) < 1e-12f) return {glm::mat2(0.0f), glm::vec2(1e30f)};
  const glm::mat2 inv = glm::inverse(linear);
  return {inv, -(inv * offset)};
}

}  // namespace engine::ui
