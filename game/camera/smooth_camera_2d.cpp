/*
 * Moves the camera by the gap between the target and the world point now shown at (x, y, z), eased
 * through smooth_damp, whose velocity persists between frames.
 */
#include "game/camera/smooth_camera_2d.h"

#include "engine/core/runtime.h"
#include "engine/render/camera/camera.h"
#include "game/camera/damping.h"

namespace game {

void SmoothCamera2D::start() {
  instance = this;
  game_object().set_parent(nullptr, /*keep_world=*/true);
}

void SmoothCamera2D::update() {
  if (!target) return;
  auto* camera = game_object().get_component<engine::Camera>();
  if (!camera) return;
  const float dt = static_cast<float>(runtime().time().delta_time);
  // smooth_damp requires dt > 0; a frame without elapsed time leaves position and velocity alone.
  if (dt <= 0.0f) return;
  engine::Transform& t = transform();
  const glm::vec3 framed = camera->viewport_to_world_point({x, y, z});
  const glm::vec3 wanted = t.position() + (target->transform().position() - framed);
  t.set_position(game::damping::smooth_damp(t.position(), wanted, velocity, dampTime, dt));
}

}  // namespace game
