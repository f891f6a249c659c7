#pragma once
// OverlayTexture: a sprite drawn straight on the screen, outside any canvas (the bike's touch
// buttons). It sits at a viewport point (0..1, y-up from the bottom-left) plus a pixel inset in
// reference pixels that scales like a canvas. Scripts poll it with a screen-point hit test; it
// never consumes pointer events itself.
#include <glm/glm.hpp>

#include "engine/ui/geometry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class OverlayTexture final : public Graphic {
 public:
  OverlayTexture() { raycast_target = false; }

  Shape shape = Shape::circle;
  /// Anchor of the inset on the screen, 0..1 from the bottom-left.
  glm::vec2 viewport_position{0.0f};
  /// The bottom-left corner relative to the anchor, and the size, in reference pixels (y-up).
  glm::vec2 inset_position{0.0f};
  glm::vec2 inset_size{100.0f};
  /// Drawn after (over) overlays with a lower depth.
  int depth = 0;
  /// A disc drawn behind the shape so it reads on any background (alpha 0: none); the shape then
  /// shrinks to `icon_scale` of the rect, centred.
  glm::vec4 backing_color{0.0f};
  float icon_scale = 0.6f;

  /// The rect on screen in window pixels (y-down).
  Rect screen_rect() const;
  /// True when the window point (pixels, y-down) is inside, while active and enabled.
  bool hit_test(glm::vec2 window_px) const;
  /// The same for a point given y-up from the bottom-left (pixels), like old touch APIs.
  bool hit_test_bottom_left(glm::vec2 screen_px) const;
};

}  // namespace engine::ui
