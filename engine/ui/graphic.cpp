/*
 * Works out a graphic's final colour, sets its black drop shadow and unpacks hex colours.
 */
#include "engine/ui/graphic.h"

namespace engine::ui {

glm::vec4 Graphic::draw_color() const {
  glm::vec4 c = color * tint;
  c.a *= alpha_multiplier;
  return c;
}

void Graphic::set_shadow(float alpha, float distance, float softness) {
  shadow_color = {0.0f, 0.0f, 0.0f, alpha};
  // y points up, so below is negative.
  shadow_offset = {0.0f, -distance};
  shadow_softness = softness;
}

// 0xFF8000 gives 1, 128 / 255 = 0.502 and 0.
glm::vec4 rgb(unsigned hex, float alpha) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

}  // namespace engine::ui
