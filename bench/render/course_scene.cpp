/*
 * Turns a CourseDef into a scene in one pass: backdrop and light, then the ground ribbon, the
 * props, the bike, the camera and the fireworks. ground_height() ties these together, since the
 * ribbon is sampled from it and the props, bike and camera take their heights from it. The theme
 * picks the backdrop, the light's colour and the palette of ground and props. No random numbers
 * are drawn here, so the same def gives the same layout.
 */
#include "bench/render/course_scene.h"

#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles/particle_system.h"

namespace render_bench {

namespace {

struct Palette {
  unsigned ground, prop_a, prop_b, prop_c;
};

// Ground and props per theme, after the art direction: concrete and crates, sand and huts,
// asphalt and girders, sandstone and timber.
constexpr std::array<Palette, 4> kPalettes{{
    {0x9A9A96, 0xB07A45, 0xE0B43A, 0x5F6B78},
    {0xE3CE9A, 0x9B6B43, 0xF2A7A0, 0x8FD3E0},
    {0x4A4E57, 0x7E8794, 0x2FD6E8, 0xE040B0},
    {0xB5553A, 0x8A5A35, 0x6E7B4A, 0xC9B49A},
}};

float ground_height(float x) { return 1.2f * std::sin(x * 0.09f) + 0.6f * std::sin(x * 0.23f + 1.0f); }

// Mesh and material come by value, so callers can hand the same one to many objects; the moves
// only use up the local copies.
engine::GameObject& shape(engine::Scene& scene, const char* name, engine::MeshPtr mesh, engine::MaterialPtr material,
                          glm::vec3 position, engine::GameObject* parent = nullptr) {
  auto& object = scene.create(name, parent);
  object.transform().set_local_position(position);
  object.add_component<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

// Only the parent is placed in the scene; the parts sit relative to it, with y = 0 where the
// wheels touch the ground. The bike faces +x, so dirt and flame go at negative x.
void add_bike(engine::Scene& scene, glm::vec3 at) {
  auto& bike = scene.create("Bike");
  bike.transform().set_position(at);
  const auto red = engine::Material::make(engine::rgb_hex(0xE5484D));
  const auto dark = engine::Material::make(engine::rgb_hex(0x22252B));
  const auto rim = engine::Material::make(engine::rgb_hex(0xC9CED6));
  const auto suit = engine::Material::make(engine::rgb_hex(0x3A8DDE));
  const auto visor = engine::Material::make(glm::vec3(0.15f, 0.2f, 0.3f), 0.7f);
  const auto wheel = engine::make_cylinder(0.36f, 0.18f, engine::Axis::z, 28);
  const auto hub = engine::make_cylinder(0.2f, 0.2f, engine::Axis::z, 20);
  for (float x : {-0.7f, 0.7f}) {
    shape(scene, "Wheel", wheel, dark, {x, 0.36f, 0.0f}, &bike);
    shape(scene, "Rim", hub, rim, {x, 0.36f, 0.0f}, &bike);
  }
  shape(scene, "Frame", engine::make_box({1.3f, 0.32f, 0.3f}), red, {0.0f, 0.78f, 0.0f}, &bike);
  shape(scene, "Tank", engine::make_box({0.5f, 0.22f, 0.34f}), red, {0.25f, 0.98f, 0.0f}, &bike);
  auto& torso = shape(scene, "Torso", engine::make_capsule(0.16f, 0.7f), suit, {-0.1f, 1.35f, 0.0f}, &bike);
  // Tips the torso's top towards +x: half its 0.7 length times sin 25° is about 0.15, which brings
  // the top from x = -0.1 to 0.05, close to the helmet at 0.08.
  torso.transform().set_local_euler_angles({0.0f, 0.0f, -25.0f});
  shape(scene, "Helmet", engine::make_capsule(0.17f, 0.36f, engine::Axis::x), red, {0.08f, 1.82f, 0.0f}, &bike);
  shape(scene, "Visor", engine::make_box({0.12f, 0.12f, 0.26f}), visor, {0.24f, 1.82f, 0.0f}, &bike);

  auto& dirt = scene.create("Dirt", &bike);
  dirt.transform().set_local_position({-0.8f, 0.1f, 0.0f});
  dirt.add_component<engine::ParticleSystem>(engine::ParticlePreset::dirt).play();
  auto& flame = scene.create("Nitro", &bike);
  flame.transform().set_local_position({-0.75f, 0.7f, 0.0f});
  flame.add_component<engine::ParticleSystem>(engine::ParticlePreset::nitro_flame).play();
}

void add_camera(engine::Scene& scene, glm::vec3 target) {
  // BM_RenderSubmission finds the camera by this exact name, so the two must change together.
  auto& object = scene.create("Main Camera");
  object.set_tag("MainCamera");
  // Where the follow camera settles: 10 m back at a 36° yaw, 5 m up, looking at the bike.
  const float yaw = glm::radians(36.0f);
  // With sin 36° ≈ 0.59 and cos 36° ≈ 0.81 the offset is (-5.9, 5, -8.1). The camera looks towards
  // +z, so props with a larger z appear behind the track.
  const glm::vec3 eye = target + glm::vec3(-10.0f * std::sin(yaw), 5.0f, -10.0f * std::cos(yaw));
  object.transform().set_position(eye);
  object.transform().set_rotation(glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
  object.add_component<engine::Camera>();
}

}  // namespace

void build_course(engine::Scene& scene, const CourseDef& def) {
  // The theme's numeric value is the row number, so kPalettes must keep one row per theme, in the
  // enum's order.
  const Palette& palette = kPalettes[static_cast<std::size_t>(def.theme)];
  scene.create("Backdrop").add_component<engine::Backdrop>(def.theme);
  auto& sun = scene.create("Light");
  sun.transform().set_euler_angles({50.0f, 30.0f, 0.0f});
  sun.add_component<engine::Light>().color = engine::sky_style(def.theme).key_light;

  // The ground: one ribbon for the whole course.
  std::vector<glm::vec2> line;
  // The default length gives 206 points, from x = -10 to 400. Starting below 0 leaves some ground
  // before the first prop.
  for (float x = -10.0f; x <= def.length; x += 2.0f) line.push_back({x, ground_height(x)});
  shape(scene, "Ground", engine::make_extruded_chain(line), engine::Material::make(engine::rgb_hex(palette.ground)),
        {0.0f, 0.0f, 0.0f})
      .set_tag("Ground");

  // Props: crates and barrels behind the track, a few low ones in front, pipes and stars above.
  const auto crate = engine::make_box({1.2f, 1.2f, 1.2f});
  const auto barrel = engine::make_cylinder(0.45f, 1.1f);
  const auto pipe = engine::make_cylinder(1.1f, 4.0f, engine::Axis::x, 32);
  const auto star = engine::make_extruded_polygon(
      [] {
        std::vector<glm::vec2> points;
        for (int i = 0; i < 10; ++i) {
          // Starts at 90° so that a tip points straight up, then alternates tip and notch: i = 0
          // gives (0, 0.45), i = 1 at 126° gives about (-0.12, 0.16).
          const float a = glm::radians(90.0f + 36.0f * static_cast<float>(i));
          const float r = i % 2 == 0 ? 0.45f : 0.2f;
          points.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return points;
      }(),
      0.12f);
  const std::array<engine::MaterialPtr, 3> prop_materials{engine::Material::make(engine::rgb_hex(palette.prop_a)),
                                                          engine::Material::make(engine::rgb_hex(palette.prop_b)),
                                                          engine::Material::make(engine::rgb_hex(palette.prop_c))};
  auto glass = engine::Material::make(glm::vec3(0.55f, 0.8f, 0.95f), 0.35f);
  glass->double_sided = true;
  auto gold = engine::Material::make(engine::rgb_hex(0xFFC83D));
  gold->emission = 0.35f;
  const auto mine = engine::Material::make(engine::rgb_hex(0xE5484D));
  // 400 / 300 puts a prop every 1.33 m, the last at about 398.7, still on the ribbon. The max()
  // keeps the division valid when there are no props.
  const float spacing = def.length / static_cast<float>(std::max(def.props, 1));
  for (int i = 0; i < def.props; ++i) {
    const float x = static_cast<float>(i) * spacing;
    const float y = ground_height(x);
    // The kind repeats every six props. The y offsets of crates and barrels are half their height,
    // so they stand on the ground.
    switch (i % 6) {
      case 0:
      case 1:
      case 2:
        // The depth runs from 3.2 to 6.2 in steps of 1. For i = 7 that is the second material at z
        // = 6.2; for i = 8 the third at 3.2.
        shape(scene, "Crate", crate, prop_materials[i % 3], {x, y + 0.6f, 3.2f + static_cast<float>(i % 4)});
        break;
      case 3: shape(scene, "Barrel", barrel, prop_materials[2], {x, y + 0.55f, -2.6f}); break;
      case 4:
        // Takes turns between the two: i = 4 is a pipe, 10 a mine, 16 a pipe again.
        if (i % 12 == 4) shape(scene, "Pipe", pipe, glass, {x, y + 1.4f, 0.0f});
        else shape(scene, "Mine", barrel, mine, {x, y + 0.3f, 0.0f}).transform().set_local_scale({0.6f, 0.5f, 0.6f});
        break;
      case 5: shape(scene, "Star", star, gold, {x, y + 1.2f, 0.0f}); break;
    }
  }

  const glm::vec3 bike(def.bike_x, ground_height(def.bike_x), 0.0f);
  add_bike(scene, bike);
  add_camera(scene, bike + glm::vec3(0.0f, 1.0f, 0.0f));

  auto& fireworks = scene.create("Fireworks");
  fireworks.transform().set_position(bike + glm::vec3(6.0f, 6.0f, 4.0f));
  fireworks.add_component<engine::ParticleSystem>(engine::ParticlePreset::fireworks).play();
}

}  // namespace render_bench
