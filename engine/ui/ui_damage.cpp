/*
 * Builds the current draw list and compares it by position with the previous one, collecting the
 * pixel bounds of quads that differ. The two lists swap roles after each call, so update must run
 * once per drawn state for the damage to match what is on screen.
 */
#include "engine/ui/ui_damage.h"

#include <algorithm>
#include <utility>

namespace engine::ui {

PixelRect quad_pixels(const DrawQuad& q, glm::ivec2 size) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  // Taking the bounds of all four transformed corners also covers a rotated quad.
  for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
    const glm::vec2 ndc = glm::vec2(q.to_ndc * glm::vec3(corner, 1.0f));
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  return pixel_bounds(lo, hi, size);
}

bool same_quad(const DrawQuad& a, const DrawQuad& b) {
  return a.kind == b.kind && a.shape == b.shape && a.to_ndc == b.to_ndc && a.size_px == b.size_px &&
         a.expand_px == b.expand_px && a.color == b.color && a.color_bottom == b.color_bottom &&
         a.radius_px == b.radius_px && a.softness_px == b.softness_px && a.outline_px == b.outline_px &&
         a.outline_color == b.outline_color && a.fill_method == b.fill_method && a.fill_origin == b.fill_origin &&
         a.fill_clockwise == b.fill_clockwise && a.fill_amount == b.fill_amount &&
         (a.kind != QuadKind::text || a.text == b.text);
}

Damage UiDamage::update(Scene& scene, glm::ivec2 size) {
  now_.quads.clear();
  now_.texts = 0;
  build_draw_list(scene, size, now_);
  Damage damage;
  // size_ starts at -1, so a first call with a real size lands here.
  if (size != size_) {
    damage.full = true;
    size_ = size;
  } else {
    const std::size_t common = std::min(now_.quads.size(), last_.quads.size());
    // Inserting a quad shifts those after it: going from A, B to A, X, B damages B and X at index
    // 1, then B again as the extra quad.
    for (std::size_t i = 0; i < common; ++i) {
      if (same_quad(now_.quads[i], last_.quads[i])) continue;
      damage.add(quad_pixels(last_.quads[i], size));
      damage.add(quad_pixels(now_.quads[i], size));
    }
    for (std::size_t i = common; i < last_.quads.size(); ++i) damage.add(quad_pixels(last_.quads[i], size));
    for (std::size_t i = common; i < now_.quads.size(); ++i) damage.add(quad_pixels(now_.quads[i], size));
  }
  std::swap(last_, now_);
  return damage;
}

}  // namespace engine::ui
