#pragma once
// Canvas: the root of a UI tree. Layout is written in canvas units against a reference resolution
// (1280×720) and the whole canvas is scaled to the window.
//
// Scale rule: scale = exp(lerp(ln(w / ref_w), ln(h / ref_h), match)). With match = 0.5 (the
// default) a wider or taller window than 16:9 scales by the geometric mean of the two ratios;
// match = 0 follows the width only, 1 the height only. The canvas then spans (w, h) / scale
// canvas units, so anchored edges stay on the window's edges at any aspect.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/geometry.h"

namespace engine::ui {

/// The reference resolution every layout is written for.
inline constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

/// Window size in pixels that every canvas scales to (process-wide; the platform sets it on resize).
void set_screen_size(int width, int height);
glm::ivec2 screen_size();

/// The canvas scale for a window of `screen` pixels (see the rule above).
float canvas_scale(glm::vec2 screen, glm::vec2 reference = kReferenceSize, float match = 0.5f);

class Canvas : public Component {
 public:
  /// Canvases draw and receive pointers in this order: higher on top and asked first.
  int sort_order = 0;
  glm::vec2 reference_size = kReferenceSize;
  float match = 0.5f;

  /// Window pixels per canvas unit for the current screen size.
  float scale() const;
  /// The canvas' own rect in canvas units: (0,0) .. screen / scale.
  Rect rect() const;
  /// Canvas units (y-up) to window pixels (y-down) and back.
  Affine2 to_window() const;
  glm::vec2 window_to_canvas(glm::vec2 window_px) const;
};

}  // namespace engine::ui
