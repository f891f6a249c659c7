#pragma once
// Small 2D types of the UI: rectangles and affine maps. Canvas space is y-up with its origin at
// the bottom-left of the canvas (like the layout code scripts write); window space is pixels,
// y-down from the top-left (like SDL's events).
#include <glm/glm.hpp>

namespace engine::ui {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  /// Inclusive of the min edges, exclusive of the max edges, so adjoining rects never both hit.
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  bool empty() const { return !(max.x > min.x && max.y > min.y); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

/// p' = linear * p + offset.
struct Affine2 {
  glm::mat2 linear{1.0f};
  glm::vec2 offset{0.0f};

  glm::vec2 apply(glm::vec2 p) const { return linear * p + offset; }
  Affine2 then(const Affine2& outer) const { return {outer.linear * linear, outer.linear * offset + outer.offset}; }
  /// The inverse map; a singular map (zero scale) inverts to a map that sends everything far away.
  Affine2 inverse() const;
};

/// The axis-aligned box around `r` mapped by `m` (a rotated rect's outer box).
Rect bounds(const Rect& r, const Affine2& m);

}  // namespace engine::ui
