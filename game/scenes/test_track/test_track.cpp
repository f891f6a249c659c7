#include "game/scenes/test_track/test_track.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/physics/colliders.h"
#include "engine/render/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky/backdrop.h"
#include "game/audio/master_mute.h"
#include "game/bike/bike_def.h"
#include "game/bike/bike_prefab.h"
#include "game/bike/bike_tags.h"
#include "game/camera/follow_cameras.h"
#include "game/track/checkpoint.h"

namespace game {
namespace {

namespace names = bike_names;
using glm::vec2;

constexpr float kWallHeight = 12.0f;
constexpr float kStepHeight = 0.3f;

// A smooth rise of `height` over `length` from `from`, steepening toward the lip.
void kicker(std::vector<vec2>& line, vec2 from, float length, float height) {
  for (int i = 1; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8.0f;
    line.push_back(from + vec2(length * t, height * std::pow(t, 1.3f)));
  }
}

// Rounded humps on the flat at height `base`.
void bumps(std::vector<vec2>& line, float from_x, float base, int count, float length, float height) {
  for (int b = 0; b < count; ++b)
    for (int i = 1; i <= 8; ++i) {
      const float t = static_cast<float>(i) / 8.0f;
      const float s = std::sin(glm::pi<float>() * t);
      line.push_back({from_x + length * (static_cast<float>(b) + t), base + height * s * s});
    }
}

void ground(engine::Scene& scene, const std::vector<vec2>& line) {
  engine::GameObject& o = scene.create("ground");
  o.set_tag(names::kGroundTag);
  auto& edge = o.add_component<engine::EdgeCollider>();
  edge.points = line;
  edge.one_sided = true;  // written left to right: solid from above
  edge.set_friction(1.0f);
  // The ribbon is drawn without the two walls, which only keep the bike on the course.
  const std::vector<vec2> top(line.begin() + 1, line.end() - 1);
  o.add_component<engine::MeshRenderer>(engine::make_extruded_chain(top),
                                        engine::Material::make(engine::rgb_hex(0x9A9DA3)));
}

void camera_and_light(engine::Scene& scene) {
  engine::GameObject& cam = scene.create("Main Camera");
  cam.set_tag(names::kMainCameraTag);
  cam.transform().set_position({-6.0f, 5.0f, -8.0f});
  cam.add_component<engine::Camera>().far_clip = 400.0f;
  add_follow_cameras(cam, false);
  cam.add_component<engine::Backdrop>(engine::SkyTheme::warehouse);

  engine::GameObject& light = scene.create("Light");
  light.transform().set_euler_angles({40.0f, 30.0f, 0.0f});
  light.add_component<engine::Light>();
}

// A checkpoint volume with a post behind the track whose lamp lights up when it is taken. It
// stands at `height`, where a respawned bike's root belongs.
void checkpoint(engine::Scene& scene, float x, float height, engine::GameObject& bike_template) {
  engine::GameObject& o = scene.create("checkpoint");
  o.transform().set_position({x, height, 0.0f});
  auto& volume = o.add_component<engine::BoxCollider>();
  volume.size = {1.0f, 6.0f, 1.0f};
  volume.center = {0.0f, 3.0f - height, 0.0f};
  volume.set_trigger(true);
  auto& post = scene.create("post", &o);
  post.transform().set_local_position({0.0f, 1.75f - height, 2.2f});
  post.add_component<engine::MeshRenderer>(engine::make_box({0.2f, 3.5f, 0.2f}),
                                           engine::Material::make(engine::rgb_hex(0x3A3D45)));
  auto& lamp = scene.create("lamp", &o);
  lamp.transform().set_local_position({0.0f, 3.7f - height, 2.2f});
  auto& lamp_look = lamp.add_component<engine::MeshRenderer>(engine::make_box({0.5f, 0.5f, 0.5f}),
                                                             engine::Material::make(engine::rgb_hex(0xE5484D)));
  auto& cp = o.add_component<Checkpoint>();
  cp.motorcyclePrefab = &bike_template;
  cp.objectToChangeColor = &lamp_look;
}

}  // namespace

std::vector<vec2> test_track_ground(const TestTrackLayout& at) {
  std::vector<vec2> line;
  line.push_back({at.start_x - 20.0f, kWallHeight});
  line.push_back({at.start_x - 20.0f, 0.0f});
  // A 10° ramp up 2 m, a plateau and the way down.
  const float ramp_run = 2.0f / std::tan(glm::radians(10.0f));
  line.push_back({at.ramp_x, 0.0f});
  line.push_back({at.ramp_x + ramp_run, 2.0f});
  line.push_back({at.ramp_x + ramp_run + 10.0f, 2.0f});
  line.push_back({at.ramp_x + 2.0f * ramp_run + 10.0f, 0.0f});
  // The kicker: 3 m up over 10 m, a table, and a long landing slope.
  line.push_back({at.kicker_x, 0.0f});
  kicker(line, {at.kicker_x, 0.0f}, 10.0f, 3.0f);
  line.push_back({at.kicker_x + 18.0f, 3.0f});
  line.push_back({at.kicker_x + 40.0f, 0.0f});
  // A step up, then bumps on the higher flat.
  line.push_back({at.step_x, 0.0f});
  line.push_back({at.step_x, kStepHeight});
  line.push_back({at.bumps_x, kStepHeight});
  bumps(line, at.bumps_x, kStepHeight, 5, 6.0f, 0.25f);
  line.push_back({at.end_x, kStepHeight});
  line.push_back({at.end_x, kWallHeight});
  return line;
}

void build_test_track(engine::Scene& scene, int bike) {
  // The bike's engine sounds from its first frame: a stored mute holds before that.
  ApplyStoredMasterMute();
  ground(scene, test_track_ground());
  camera_and_light(scene);
  const BikeDef def = load_bike(bike);
  const glm::vec3 spawn(kTestTrack.start_x, ride_height(def) + 0.02f, 0.0f);
  build_bike(scene, def, nullptr, spawn);
  // The template a respawn copies, kept hidden.
  engine::GameObject& spare = build_bike(scene, def, nullptr, spawn, BikeOptions{.active = false});
  spare.set_name("bike template");
  checkpoint(scene, kTestTrack.checkpoint_x, spawn.y, spare);
}

}  // namespace game
