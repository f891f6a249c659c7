// A showroom model of a bike built from primitive meshes: frame, tank and seat, engine, forks,
// swingarm, exhaust and two spoked wheels, in the colours of the bike's data file.
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/bike_def.h"
#include "game/scenes/menu/menu_world.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;

/// `color` lighter or darker by `factor`, alpha kept.
glm::vec4 shade(const glm::vec4& color, float factor) {
  // Each channel is capped at 1 separately: 0.8 at a factor of 1.4 would be 1.12 and becomes 1. A
  // bright colour can therefore shift in hue as well as lighten.
  return {glm::min(glm::vec3(color) * factor, glm::vec3(1.0f)), color.a};
}

GameObject& part(engine::Scene& scene, const std::string& name, GameObject& parent, engine::MeshPtr mesh,
                 const glm::vec4& color, glm::vec3 position, float angle_z = 0.0f, float emission = 0.0f) {
  // Position and angle are relative to the parent, and the angle is in degrees. Each call makes
  // its own material, so a colour or emission set for one part does not spread to others.
  GameObject& object = scene.create(name, &parent);
  object.transform().set_local_position(position);
  object.transform().set_local_euler_angles({0.0f, 0.0f, angle_z});
  auto material = engine::Material::make(color);
  material->emission = emission;
  object.add_component<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

/// A bar between two points of the x-y plane at depth z.
GameObject& strut(engine::Scene& scene, const std::string& name, GameObject& parent, glm::vec2 a, glm::vec2 b,
                  float thickness, const glm::vec4& color, float z = 0.0f) {
  // The box is made along x, turned to the direction from a to b and placed at their midpoint. The
  // exhaust, from (0.15, -0.26) to (-0.7, 0), comes out about 0.89 long, at 163 degrees, centred
  // on (-0.275, -0.13).
  const glm::vec2 d = b - a;
  const float angle = glm::degrees(std::atan2(d.y, d.x));
  return part(scene, name, parent, engine::make_box({glm::length(d), thickness, thickness}), color,
              {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, z}, angle);
}

void wheel(engine::Scene& scene, const std::string& name, GameObject& bike, glm::vec2 at, float radius,
           const BikeLook& look) {
  // The tyre is the parent and the other pieces share its centre. Each layer is a little deeper
  // than the one before, from 0.13 for the tyre to 0.2 for the axle, so its faces stand proud
  // instead of coinciding and flickering.
  GameObject& hub =
      part(scene, name, bike, engine::make_cylinder(radius, 0.13f, engine::Axis::z, 32), look.tyre, {at.x, at.y, 0.0f});
  part(scene, "rim", hub, engine::make_cylinder(radius * 0.72f, 0.14f, engine::Axis::z, 32), look.rim, {});
  part(scene, "disc", hub, engine::make_cylinder(radius * 0.6f, 0.15f, engine::Axis::z, 32), shade(look.tyre, 0.6f),
       {});
  // Each bar runs across the whole disc, 1.2 radii being the diameter of a 0.6 radius disc. Four
  // bars at 0, 45, 90 and 135 degrees thus look like eight spokes, and going on to 180 would only
  // repeat the first.
  for (int i = 0; i < 4; ++i)
    part(scene, "spoke", hub, engine::make_box({radius * 1.2f, 0.025f, 0.16f}), look.rim, {}, 45.0f * i);
  part(scene, "axle", hub, engine::make_cylinder(0.05f, 0.2f, engine::Axis::z), look.trim, {});
}

}  // namespace

GameObject& build_display_bike(engine::Scene& scene, int index, GameObject* parent, const glm::vec3& position) {
  const BikeDef def = load_bike(index);
  const BikeLook& look = def.look;
  GameObject& bike = scene.create("Bike" + std::to_string(index), parent);
  bike.transform().set_local_position(position);

  // The wheel base moves the wheels, and the fork ends, front fender and swingarm end follow them.
  // The shell and the parts fixed to it keep their place for every bike.
  const float half_base = def.wheel_base * 0.5f;
  const glm::vec2 rear{-half_base, -0.42f};
  const glm::vec2 front{half_base, -0.42f};
  const float r_rear = 0.3f;
  const float r_front = 0.3f;
  // Wheels sit so that both touch y = -0.72 whatever the bike's own numbers.
  wheel(scene, "rear wheel", bike, {rear.x, -0.72f + r_rear}, r_rear, look);
  wheel(scene, "front wheel", bike, {front.x, -0.72f + r_front}, r_front, look);

  // Body shell: rear fender, seat line, tank and the radiator shroud, side-on.
  const std::array<glm::vec2, 9> shell{{{-0.95f, 0.02f},
                                        {-0.55f, 0.12f},
                                        {0.02f, 0.14f},
                                        {0.28f, 0.26f},
                                        {0.52f, 0.22f},
                                        {0.42f, -0.12f},
                                        {0.08f, -0.2f},
                                        {-0.28f, -0.1f},
                                        {-0.62f, -0.04f}}};
  // The outline runs forward along the top and back along the underside. A new point belongs
  // between its neighbours in that order, or the outline would cross itself.
  auto body = engine::make_extruded_polygon(shell, 0.2f);
  part(scene, "body", bike, body, look.frame, {});
  part(scene, "seat", bike, engine::make_box({0.62f, 0.07f, 0.22f}), look.trim, {-0.28f, 0.16f, 0.0f}, 3.0f);
  part(scene, "engine block", bike, engine::make_box({0.36f, 0.26f, 0.24f}), shade(look.trim, 1.4f),
       {0.06f, -0.2f, 0.0f});
  part(scene, "cylinder", bike, engine::make_cylinder(0.08f, 0.26f, engine::Axis::z), shade(look.rim, 0.75f),
       {0.22f, -0.12f, 0.0f});
  // Front fork, bars and fender; swingarm and exhaust at the back.
  const glm::vec2 head{0.5f, 0.24f};
  // The two legs have the same end points, from the head to the front wheel's centre, and differ
  // only in the sign of z.
  strut(scene, "front fork", bike, head, {front.x, -0.72f + r_front}, 0.06f, look.rim, 0.09f);
  strut(scene, "front fork left", bike, head, {front.x, -0.72f + r_front}, 0.06f, look.rim, -0.09f);
  part(scene, "handlebar", bike, engine::make_capsule(0.025f, 0.56f, engine::Axis::z), look.trim, {0.46f, 0.34f, 0.0f});
  // The top of the tyre is at -0.72 + 0.6 = -0.12, so the fender's centre at -0.06 sits 0.06 above
  // it.
  part(scene, "front fender", bike, engine::make_box({0.36f, 0.04f, 0.16f}), look.frame,
       {front.x + 0.04f, -0.72f + 2.0f * r_front + 0.06f, 0.0f}, -12.0f);
  strut(scene, "swingarm", bike, {-0.2f, -0.16f}, {rear.x, -0.72f + r_rear}, 0.07f, look.trim, 0.08f);
  strut(scene, "exhaust", bike, {0.15f, -0.26f}, {-0.7f, 0.0f}, 0.08f, shade(look.rim, 0.85f), -0.14f);
  part(scene, "number plate", bike, engine::make_box({0.05f, 0.2f, 0.22f}), glm::vec4(0.96f, 0.96f, 0.96f, 1.0f),
       {0.56f, 0.08f, 0.0f}, -18.0f);
  // The angle of 0 is spelled out only to reach the emission argument after it. This is the one
  // part that glows.
  part(scene, "headlight", bike, engine::make_cylinder(0.05f, 0.03f, engine::Axis::x),
       glm::vec4(1.0f, 0.95f, 0.7f, 1.0f), {0.6f, 0.1f, 0.0f}, 0.0f, 0.9f);
  // All parts hang below this object, so the caller can move or turn the whole bike through it.
  return bike;
}

}  // namespace game::menu_scene
