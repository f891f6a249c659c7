#pragma once
// Canvas: the root of a UI tree. Layout is written in canvas units against a reference resolution
// (1280×720) and the whole canvas is scaled to the window.
//
// Scale rules. Expand (the default): scale = min(w / ref_w, h / ref_h), so the whole reference
// area is always on screen and a window of another aspect only adds room at two sides; nothing
// laid out for 1280×720 is ever cut off. Match: scale = exp(lerp(ln(w / ref_w), ln(h / ref_h),
// match)); 0 follows the width only, 1 the height only. Either way the canvas spans
// (w, h) / scale canvas units, so anchored edges stay on the window's edges at any aspect.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/geometry.h"

namespace engine::ui {

/// The reference resolution every layout is written for.
inline constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

/// Window size in pixels that every canvas scales to (process-wide; the platform sets it on resize).
void set_screen_size(int width, int height);
glm::ivec2 screen_size();

enum class CanvasScaling { expand, match };

/// The expand scale for a window of `screen` pixels (see the rules above).
float canvas_scale(glm::vec2 screen, glm::vec2 reference = kReferenceSize);
/// The match scale (see the rules above).
float matched_canvas_scale(glm::vec2 screen, glm::vec2 reference, float match);

class Canvas final : public Component {
 public:
  /// Canvases draw and receive pointers in this order: higher on top and asked first.
  int sort_order = 0;
  glm::vec2 reference_size = kReferenceSize;
  CanvasScaling scaling = CanvasScaling::expand;
  /// Used by CanvasScaling::match.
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
