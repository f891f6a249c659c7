/*
 * Late in the frame, writes a field of view fitted to the window's aspect, and the lens shift, to
 * the camera.
 */
#include "game/camera/chase_lens.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera/camera.h"

namespace game {

float ChaseLens::field_of_view_for(float aspect) const {
  constexpr float kWide = 16.0f / 9.0f;
  const float half = glm::radians(wide_field_of_view) * 0.5f;
  // At 4:3 the factor is 1.778 / 1.333 = 1.33, so 42 degrees becomes about 54; the 0.1 floor
  // prevents division by zero.
  return glm::degrees(2.0f * std::atan(std::tan(half) * std::max(1.0f, kWide / std::max(aspect, 0.1f))));
}

void ChaseLens::late_update() {
  auto* cam = game_object().get_component<engine::Camera>();
  if (!cam) return;
  cam->field_of_view = field_of_view_for(cam->aspect());
  cam->lens_shift = shift;
}

}  // namespace game
