#pragma once
// Graphic: what a UI element draws, with a tint colour. A graphic that is a raycast target takes
// pointer events at its rect, so the world behind it never sees them.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycast_target = true;
  /// Extra multiplier of the alpha (buttons use it for their disabled look).
  float alpha_multiplier = 1.0f;

  /// The colour actually drawn: colour with the alpha multiplier and any tint from a Button.
  glm::vec4 draw_color() const;
  /// Tint set by an owning Button for its normal/pressed/disabled looks.
  glm::vec4 tint{1.0f};
  /// Pixels (canvas units) the element is drawn lower by, for a pressed look; hit tests ignore it.
  float press_offset = 0.0f;

  /// Drop shadow drawn under the graphic: colour (alpha 0: none), offset (canvas units, y-up)
  /// and blur radius (canvas units; 0 gives a hard shadow).
  glm::vec4 shadow_color{0.0f};
  glm::vec2 shadow_offset{0.0f, -6.0f};
  float shadow_softness = 0.0f;
  /// Sets a soft drop shadow of `alpha` black, `distance` below and `softness` wide.
  void set_shadow(float alpha, float distance, float softness);
};

/// A colour from 0xRRGGBB and an alpha 0..1.
glm::vec4 rgb(unsigned hex, float alpha = 1.0f);

}  // namespace engine::ui
