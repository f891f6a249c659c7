// The menu's 3D world. The showroom (liveMenu) stands at the origin, the garage platform
// (garageBikes) 60 m to the right, and the confetti camera far to the left where nothing else is
// in its view, so it only adds the confetti over whatever the other cameras show.
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sky/backdrop.h"
#include "game/camera/smooth_camera_2d.h"
#include "game/scenes/menu/menu_world.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
using engine::Scene;

// The showroom floor is 60 wide and ends at x = 30, while the 30-wide garage floor starts at x =
// 45, so the two worlds never overlap.
constexpr glm::vec3 kGarageOrigin{60.0f, 0.0f, 0.0f};
constexpr glm::vec3 kConfettiCamera{-100.0f, 0.0f, 0.0f};

// Adds one mesh object under `parent`. `position` is local, so a part hung on another part is
// placed from that part's centre. Each call makes its own material, so setting `emission` changes
// this object alone.
GameObject& solid(Scene& scene, const std::string& name, GameObject& parent, engine::MeshPtr mesh, unsigned color,
                  glm::vec3 position, float emission = 0.0f) {
  GameObject& object = scene.create(name, &parent);
  object.transform().set_local_position(position);
  auto material = engine::Material::make(engine::rgb_hex(color));
  material->emission = emission;
  object.add_component<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

/// A turntable that keeps turning: an animator looping a full turn about y.
GameObject& turntable(Scene& scene, GameObject& parent, glm::vec3 position, float seconds_per_turn) {
  GameObject& table = scene.create("turntable", &parent);
  table.transform().set_local_position(position);
  auto& animator = table.add_component<engine::anim::Animator>();
  engine::anim::Clip spin;
  spin.name = "spin";
  spin.duration = seconds_per_turn;
  spin.loop = true;
  // 0 and 360 degrees are the same pose, so the loop restarts without a visible jump. Both keys
  // must stay a whole number of turns apart.
  spin.add_key("", engine::anim::Channel::rotation, 0.0f, {0.0f, 0.0f, 0.0f});
  spin.add_key("", engine::anim::Channel::rotation, seconds_per_turn, {0.0f, 360.0f, 0.0f});
  animator.add_clip(std::move(spin));
  return table;
}

/// A lamp post with a glowing head that pulses slowly.
void lamp(Scene& scene, GameObject& parent, glm::vec3 foot, unsigned glow, float phase) {
  // The cylinder is centred on its position, so half of its 3.2 height is added to stand it on
  // `foot`.
  GameObject& post =
      solid(scene, "lamp", parent, engine::make_cylinder(0.06f, 3.2f), 0x2A2F3A, foot + glm::vec3(0, 1.6f, 0));
  // The head is a child of the post: 1.65 above the post's centre puts it 0.05 above the post's
  // top.
  GameObject& head = solid(scene, "lamp light", post, engine::make_capsule(0.16f, 0.7f, engine::Axis::x), glow,
                           {0.0f, 1.65f, 0.0f}, 1.0f);
  auto& animator = head.add_component<engine::anim::Animator>();
  // `phase` moves the peak within the loop, not its start: phase 0 peaks at 1.2 s, phase 3 at 1.92
  // s. It must stay below 5, where the peak would reach the closing key at 2.4 s.
  animator.add_clip(engine::anim::scale_clip(
      "pulse", {{0.0f, 1.0f}, {1.2f * (1.0f + phase * 0.2f), 1.15f}, {2.4f, 1.0f}}, /*loop=*/true));
}

// `at` is the point on the floor. The lower crate's top is at 1.1, which is where the upper one's
// base lies (1.6 - 0.5). The stripe is 0.02 wider than the lower crate, so it shows on its sides.
void crate_stack(Scene& scene, GameObject& parent, glm::vec3 at) {
  solid(scene, "crate", parent, engine::make_box({1.1f, 1.1f, 1.1f}), 0xB07A3E, at + glm::vec3(0, 0.55f, 0));
  solid(scene, "crate", parent, engine::make_box({1.0f, 1.0f, 1.0f}), 0x9C6A33, at + glm::vec3(0.2f, 1.6f, 0.1f));
  solid(scene, "hazard stripe", parent, engine::make_box({1.12f, 0.12f, 1.12f}), 0xF2C230, at + glm::vec3(0, 0.9f, 0));
}

// Cameras are created without a parent, so each is switched on and off separately from the world
// it looks at.
GameObject& camera(Scene& scene, const std::string& name, glm::vec3 position, float pitch, float depth,
                   engine::ClearFlags clear) {
  GameObject& object = scene.create(name);
  object.transform().set_position(position);
  object.transform().set_euler_angles({pitch, 0.0f, 0.0f});
  auto& cam = object.add_component<engine::Camera>();
  cam.field_of_view = 42.0f;
  cam.depth = depth;
  cam.clear_flags = clear;
  return object;
}

GameObject& build_showroom(Scene& scene) {
  GameObject& room = scene.create("liveMenu");
  room.add_component<engine::Backdrop>(engine::SkyTheme::mega_city);
  GameObject& sun = scene.create("key light", &room);
  sun.transform().set_euler_angles({35.0f, 30.0f, 0.0f});
  auto& light = sun.add_component<engine::Light>();
  light.color = {1.0f, 0.93f, 0.85f};
  light.ambient = {0.36f, 0.38f, 0.5f};

  // The floor's top is at -1.4 + 0.1 = -1.3, the height used as the foot of the lamps, crates and
  // ramp below. Move them together.
  solid(scene, "floor", room, engine::make_box({60.0f, 0.2f, 30.0f}), 0x252A36, {0.0f, -1.4f, 8.0f});
  solid(scene, "podium", room, engine::make_cylinder(1.9f, 0.55f, engine::Axis::y, 48), 0x323846, {0.0f, -1.02f, 0.0f});
  // The glowing band sits just below the podium's top, so only its edge shows.
  solid(scene, "podium ring", room, engine::make_cylinder(1.98f, 0.1f, engine::Axis::y, 48), 0x38E1FF,
        {0.0f, -0.81f, 0.0f}, 0.9f);
  // The podium's top is at -1.02 + 0.275 = -0.745, and the table sits just above it. Raising a
  // bike by 0.72 cancels its wheels' -0.72, so the tyres touch the table's height, -0.74.
  GameObject& table = turntable(scene, room, {0.0f, -0.74f, 0.0f}, 14.0f);
  // All five bikes stand on the same spot, so only one may be active at a time; bike 0 starts.
  for (int i = 0; i < 5; ++i) {
    GameObject& bike = build_display_bike(scene, i, &table, {0.0f, 0.72f, 0.0f});
    // These bikes are not returned in MenuWorld, unlike the garage's, so the name is what tells
    // them apart.
    bike.set_name("showroom bike " + std::to_string(i));
    bike.set_active(i == 0);
  }

  // Phases 0 to 3 spread the four pulse peaks over 1.2, 1.44, 1.68 and 1.92 s, so the lamps don't
  // throb in step.
  lamp(scene, room, {-3.6f, -1.3f, 2.5f}, 0xFF3FA4, 0.0f);
  lamp(scene, room, {3.6f, -1.3f, 2.5f}, 0x38E1FF, 1.0f);
  lamp(scene, room, {-6.5f, -1.3f, 6.0f}, 0x38E1FF, 2.0f);
  lamp(scene, room, {6.5f, -1.3f, 6.0f}, 0xFF3FA4, 3.0f);
  crate_stack(scene, room, {-5.0f, -1.3f, 4.5f});
  crate_stack(scene, room, {5.2f, -1.3f, 5.5f});
  // The side profile is a triangle, listed counter-clockwise: 3 long, rising from nothing to 1.1
  // at its right end.
  const std::array<glm::vec2, 3> ramp{{{0.0f, 0.0f}, {3.0f, 0.0f}, {3.0f, 1.1f}}};
  solid(scene, "ramp", room, engine::make_extruded_polygon(ramp, 2.0f), 0x4A5263, {-8.5f, -1.3f, 3.0f});
  return room;
}

// Appends the bikes in index order, so `bikes` must arrive empty for bikes[i] to be bike i.
GameObject& build_garage(Scene& scene, std::vector<GameObject*>& bikes) {
  GameObject& garage = scene.create("garageBikes");
  // The parts below are children with local positions, so they are written as if the garage stood
  // at the origin.
  garage.transform().set_position(kGarageOrigin);
  garage.add_component<engine::Backdrop>(engine::SkyTheme::warehouse);
  solid(scene, "floor", garage, engine::make_box({30.0f, 0.2f, 20.0f}), 0x3A3F48, {0.0f, -1.4f, 5.0f});
  solid(scene, "back wall", garage, engine::make_box({30.0f, 9.0f, 0.3f}), 0x2C313B, {0.0f, 3.0f, 7.0f});
  // Stripes 1.2 wide at steps of 1.2 join into one band from x = -3 to 3. For i = -1 the remainder
  // is -1, which still counts as true, so both odd stripes are yellow and -2, 0 and 2 are dark.
  // Their back faces, at z = 6.845, stay just clear of the wall's front at 6.85.
  for (int i = -2; i <= 2; ++i)
    solid(scene, "wall stripe", garage, engine::make_box({1.2f, 0.25f, 0.05f}), i % 2 ? 0xF2C230 : 0x1B1D22,
          {i * 1.2f, 0.2f, 6.82f});
  solid(scene, "platform", garage, engine::make_cylinder(2.1f, 0.5f, engine::Axis::y, 48), 0x4B5262,
        {0.0f, -1.05f, 0.0f});
  // The ring's top is 0.01 below the platform's (-0.81 against -0.8), and it is 0.08 wider, so
  // only its rim shows.
  solid(scene, "platform ring", garage, engine::make_cylinder(2.18f, 0.1f, engine::Axis::y, 48), 0xFFC83D,
        {0.0f, -0.86f, 0.0f}, 0.8f);
  solid(scene, "ceiling lamp", garage, engine::make_box({3.0f, 0.12f, 0.6f}), 0xFFF4D6, {0.0f, 3.2f, 1.5f}, 1.0f);
  GameObject& table = turntable(scene, garage, {0.0f, -0.76f, 0.0f}, 18.0f);
  for (int i = 0; i < 5; ++i) {
    GameObject& bike = build_display_bike(scene, i, &table, {0.0f, 0.72f, 0.0f});
    bike.set_active(i == 0);
    bikes.push_back(&bike);
  }
  // Tyre stacks and a tool shelf along the wall.
  for (int i = 0; i < 3; ++i)
    solid(scene, "tyre", garage, engine::make_cylinder(0.45f, 0.28f, engine::Axis::y, 24), 0x17181C,
          {-5.0f, -1.15f + 0.3f * i, 4.0f});
  solid(scene, "shelf", garage, engine::make_box({2.4f, 2.2f, 0.6f}), 0x6B4A2B, {5.2f, -0.2f, 5.5f});
  return garage;
}

}  // namespace

// The returned pointers refer to objects created in `scene` and are usable only while the scene
// keeps them.
MenuWorld build_menu_world(Scene& scene) {
  MenuWorld world;
  world.liveMenu = &build_showroom(scene);
  // The bike stands right of centre: the main panel's buttons take the left.
  world.liveMenuCam = &camera(scene, "liveMenuCam", {-1.9f, 0.9f, -7.0f}, 8.0f, 0.0f, engine::ClearFlags::sky);

  world.garageBikes = &build_garage(scene, world.Bikes);
  // Hiding the parent hides everything on the platform, while bike 0 keeps its own active flag and
  // so shows as soon as the garage does.
  world.garageBikes->set_active(false);
  world.BikeCam =
      &camera(scene, "BikeCam", kGarageOrigin + glm::vec3(0.0f, 0.5f, -6.0f), 6.0f, 0.0f, engine::ClearFlags::sky);
  auto& follow = world.BikeCam->add_component<SmoothCamera2D>();
  follow.x = 0.5f;
  follow.y = 0.45f;
  // Matches the 6 m between the camera and the turntable's centre.
  follow.z = 6.0f;
  follow.dampTime = 0.4f;
  // Needs build_garage to have filled `Bikes` first.
  follow.target = world.Bikes[0];
  world.BikeCam->set_active(false);

  // Depth 5 comes after the other cameras' 0, and clearing only depth keeps the picture they have
  // drawn.
  world.MCamera = &camera(scene, "MCamera", kConfettiCamera, 0.0f, 5.0f, engine::ClearFlags::depth_only);
  // The showroom floor's nearest edge is 70 m away, well beyond this limit, while the confetti's 8
  // m offset is well within it.
  world.MCamera->get_component<engine::Camera>()->far_clip = 40.0f;

  GameObject& templates = scene.create("Templates");
  // The inactive parent keeps the template from playing, although it is set to play on awake.
  templates.set_active(false);
  world.confettiParticle = &scene.create("confettiParticle", &templates);
  world.confettiParticle->transform().set_local_position({0.0f, -2.0f, 8.0f});
  auto& confetti = world.confettiParticle->add_component<engine::ParticleSystem>(engine::ParticlePreset::confetti);
  confetti.settings.play_on_awake = true;
  return world;
}

}  // namespace game::menu_scene
