/*
 * Turns a viewport anchor and a scaled inset into a window-pixel rect, which both hit tests use,
 * the bottom-left variant after flipping y.
 */
#include "engine/ui/overlay_texture.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

Rect OverlayTexture::screen_rect() const {
  const glm::vec2 screen(screen_size());
  const float s = canvas_scale(screen);
  // Bottom-left origin, y up, then flipped to window pixels.
  const glm::vec2 anchor = viewport_position * screen;
  const glm::vec2 lo = anchor + inset_position * s;
  const glm::vec2 hi = lo + inset_size * s;
  // The flip swaps the y ends: on a 720-pixel-high screen, 20 to 120 from the bottom becomes 600
  // to 700 from the top.
  return {{lo.x, screen.y - hi.y}, {hi.x, screen.y - lo.y}};
}

bool OverlayTexture::hit_test(glm::vec2 window_px) const {
  return enabled() && alive() && game_object().active_in_hierarchy() && screen_rect().contains(window_px);
}

bool OverlayTexture::hit_test_bottom_left(glm::vec2 screen_px) const {
  return hit_test({screen_px.x, static_cast<float>(screen_size().y) - screen_px.y});
}

}  // namespace engine::ui
