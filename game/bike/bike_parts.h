#pragma once
// Small builders the bike prefab is made of: a physical part (object, body, collider), a drawn
// shape on a part, and the bar-shaped pose shared by limbs and struts.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"

namespace game::bike_parts {

/// Settings shared by every body of one bike.
struct BodySettings {
  float mass = 1.0f;                  ///< kg
  float angular_drag = 0.05f;         ///< per second
  float max_angular_velocity = 7.0f;  ///< rad/s
};

/// A new object `name` under `parent` at local (x, y) of the root's space (z kept as given), turned
/// by `angle_deg` about z.
engine::GameObject& make_object(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                const glm::vec3& local_position, float angle_deg = 0.0f);
/// Gives `object` a dynamic body with `settings`.
engine::Rigidbody& add_body(engine::GameObject& object, const BodySettings& settings);
/// A drawn shape as a child of `parent` (no collider, so it only shows), at `local_position` turned
/// by `angle_deg` about z.
engine::GameObject& add_visual(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                               engine::MeshPtr mesh, const engine::MaterialPtr& material,
                               const glm::vec3& local_position = glm::vec3(0.0f), float angle_deg = 0.0f);
/// Draws `mesh` on `object` itself.
void draw_on(engine::GameObject& object, engine::MeshPtr mesh, const engine::MaterialPtr& material);

/// A straight bar from `a` to `b` (x, y): its middle, length and angle (degrees about z) so that a
/// shape along local x spans it.
struct Bar {
  glm::vec2 middle;
  float length;
  float angle_deg;
};
Bar bar_between(glm::vec2 a, glm::vec2 b);

}  // namespace game::bike_parts
