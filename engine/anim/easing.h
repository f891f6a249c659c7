#pragma once
// Easing curves for tweens: each maps 0..1 to 0..1 (back and elastic overshoot in between).
namespace engine::anim {

enum class Ease { linear, in_quad, out_quad, in_out_quad, in_cubic, out_cubic, in_out_cubic, in_out_sine, out_back };

/// The eased fraction for `t` in 0..1 (clamped).
float ease(Ease curve, float t);

}  // namespace engine::anim
