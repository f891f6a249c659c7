/*
 * Maps a clamped fraction through the chosen curve; the quadratic and cubic in-out curves use one
 * formula per half, and both halves meet at 0.5.
 */
#include "engine/anim/easing.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Ease::linear: return t;
    case Ease::in_quad: return t * t;
    case Ease::out_quad: return t * (2.0f - t);
    case Ease::in_out_quad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::in_cubic: return t * t * t;
    case Ease::out_cubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::in_out_cubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::in_out_sine: return 0.5f - 0.5f * std::cos(t * 3.14159265f);
    case Ease::out_back: {
      // With c3 = c1 + 1 the curve starts at 1 - c3 + c1 = 0. At t = 0.5 it is already about 1.09,
      // past the end value.
      constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
      const float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace engine::anim
