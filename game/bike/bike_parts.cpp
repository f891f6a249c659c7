/*
 * Helpers that create a named child object and hang a body or a mesh on it. add_visual is
 * make_object followed by draw_on, while bar_between only works out a pose and touches no scene.
 */
#include "game/bike/bike_parts.h"

#include <cmath>

#include "engine/render/mesh_renderer.h"

namespace game::bike_parts {

engine::GameObject& make_object(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                const glm::vec3& local_position, float angle_deg) {
  engine::GameObject& o = scene.create(name, &parent);
  o.transform().set_local_position(local_position);
  // An angle of zero leaves the new object's rotation as it was created.
  if (angle_deg != 0.0f) o.transform().set_local_euler_angles({0.0f, 0.0f, angle_deg});
  return o;
}

engine::Rigidbody& add_body(engine::GameObject& object, const BodySettings& settings) {
  auto& rb = object.add_component<engine::Rigidbody>();
  rb.set_mass(settings.mass);
  rb.set_angular_drag(settings.angular_drag);
  rb.max_angular_velocity = settings.max_angular_velocity;
  return rb;
}

engine::GameObject& add_visual(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                               engine::MeshPtr mesh, const engine::MaterialPtr& material,
                               const glm::vec3& local_position, float angle_deg) {
  engine::GameObject& o = make_object(scene, parent, name, local_position, angle_deg);
  draw_on(o, std::move(mesh), material);
  return o;
}

void draw_on(engine::GameObject& object, engine::MeshPtr mesh, const engine::MaterialPtr& material) {
  object.add_component<engine::MeshRenderer>(std::move(mesh), material);
}

// From (0, 0) to (3, 4) the middle is (1.5, 2), the length 5 and the angle about 53.1 degrees.
// Swapping the ends turns the angle by 180 degrees; equal points give length 0, so a caller that
// divides by it needs two distinct points.
Bar bar_between(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = b - a;
  return {(a + b) * 0.5f, glm::length(d), glm::degrees(std::atan2(d.y, d.x))};
}

}  // namespace game::bike_parts
