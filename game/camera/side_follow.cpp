/*
 * Places the camera beside the target, leading it by an eased offset taken from its horizontal
 * speed. The target, distance and height damping come from the SmoothFollow on the same object,
 * and the last position and lead carry over between frames.
 */
#include "game/camera/side_follow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera/camera.h"
#include "game/camera/damping.h"
#include "game/camera/smooth_follow.h"

namespace game {

void SideFollow::late_update() {
  auto* follow = game_object().get_component<SmoothFollow>();
  if (!follow || !follow->target) return;
  const float dt = static_cast<float>(runtime().time().delta_time);
  const glm::vec3 goal = follow->target->transform().position();
  engine::Transform& cam = transform();
  // The travel is read from the target's own motion, so a new target (the rider after a crash)
  // starts with no jump in the look-ahead.
  const float vx = seen_ && dt > 0.0f ? (goal.x - last_.x) / dt : 0.0f;
  auto* lens = game_object().get_component<engine::Camera>();
  const float depth = follow->distance * depth_per_distance;
  const float half_width =
      depth * std::tan(glm::radians(field_of_view) * 0.5f) * (lens ? lens->aspect() : 16.0f / 9.0f);
  // With a distance of 10 at 16:9, depth is 19 and the half-width about 12.3, so the lead stops
  // near 6.8, reached at about 8.4 units per second.
  const float max_lead = max_lead_share * half_width;
  const float wanted = std::clamp(vx * lead_seconds, -max_lead, max_lead);
  lead_ = game::damping::lerp(lead_, wanted, lead_damping * dt);
  // The first frame takes the height directly, as there is no earlier follow position to ease
  // from.
  const float y =
      seen_ ? game::damping::lerp(cam.position().y, goal.y + lift, follow->heightDamping * dt) : goal.y + lift;
  seen_ = true;
  last_ = goal;
  cam.set_position({goal.x + lead_, y, goal.z - depth});
  // The identity rotation looks along +z, which is why the camera sits at goal.z - depth.
  cam.set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (lens) {
    lens->field_of_view = field_of_view;
    lens->lens_shift = glm::vec2(0.0f);
  }
}

}  // namespace game
