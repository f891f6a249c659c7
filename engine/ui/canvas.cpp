/*
 * Maps between canvas units and window pixels, using one window size that all canvases share.
 * scale() picks a rule from the canvas settings, and rect() and both conversions build on it, so
 * they follow a resize without stored state to refresh.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
glm::ivec2 g_screen{1280, 720};
}

void set_screen_size(int width, int height) { g_screen = {std::max(width, 1), std::max(height, 1)}; }
glm::ivec2 screen_size() { return g_screen; }

float canvas_scale(glm::vec2 screen, glm::vec2 reference) {
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

float matched_canvas_scale(glm::vec2 screen, glm::vec2 reference, float match) {
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  match = std::clamp(match, 0.0f, 1.0f);
  const float lw = std::log(screen.x / reference.x);
  const float lh = std::log(screen.y / reference.y);
  // A 1280×1440 window against 1280×720 at match 0.5 has logs 0 and ln 2, giving a scale of about
  // 1.41.
  return std::exp(lw + (lh - lw) * match);
}

float Canvas::scale() const {
  return scaling == CanvasScaling::expand ? canvas_scale(glm::vec2(g_screen), reference_size)
                                          : matched_canvas_scale(glm::vec2(g_screen), reference_size, match);
}

Rect Canvas::rect() const { return {glm::vec2(0.0f), glm::vec2(g_screen) / scale()}; }

Affine2 Canvas::to_window() const {
  const float s = scale();
  // y is flipped and shifted: canvas y 0 lands on the window's bottom edge.
  return {glm::mat2(s, 0.0f, 0.0f, -s), glm::vec2(0.0f, static_cast<float>(g_screen.y))};
}

glm::vec2 Canvas::window_to_canvas(glm::vec2 window_px) const { return to_window().inverse().apply(window_px); }

}  // namespace engine::ui
