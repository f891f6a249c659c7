/*
 * Decides which points of an image's unit square a partial fill leaves visible; a radial fill
 * compares its amount with the share of a turn that radial_fill_fraction() measures.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Image::set_fill_amount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

float radial_fill_fraction(float u, float v, FillOrigin origin, bool clockwise) {
  constexpr float kTau = 6.28318530718f;
  // Angle of the start direction, counter-clockwise from +x.
  float start = 0.0f;
  switch (origin) {
    case FillOrigin::right: start = 0.0f; break;
    case FillOrigin::top: start = kTau / 4.0f; break;
    case FillOrigin::left: start = kTau / 2.0f; break;
    case FillOrigin::bottom: start = 3.0f * kTau / 4.0f; break;
  }
  const float a = std::atan2(v - 0.5f, u - 0.5f);
  float swept = clockwise ? start - a : a - start;
  swept = std::fmod(swept, kTau);
  // fmod keeps the sign of its first argument. Clockwise from the top, the left edge's middle is
  // 0.25 - 0.5 = -0.25 of a turn, which becomes 0.75.
  if (swept < 0.0f) swept += kTau;
  return swept / kTau;
}

bool Image::fill_covers(float u, float v) const {
  const float a = fill_amount_;
  if (fill_method == FillMethod::none || a >= 1.0f) return true;
  // Otherwise u <= a would still show the edge at u = 0.
  if (a <= 0.0f) return false;
  switch (fill_method) {
    case FillMethod::horizontal: return fill_origin == FillOrigin::right ? u >= 1.0f - a : u <= a;
    case FillMethod::vertical: return fill_origin == FillOrigin::top ? v >= 1.0f - a : v <= a;
    case FillMethod::radial: return radial_fill_fraction(u, v, fill_origin, fill_clockwise) <= a;
    case FillMethod::none: break;
  }
  return true;
}

}  // namespace engine::ui
