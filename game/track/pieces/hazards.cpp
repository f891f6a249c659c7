// Hazards and zones: deep water, slow mud, landmines, the hurdle the rider knocks over and the
// camera volumes. Hazards read by colour first: water blue, mines red with a blinking light.
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/particles/particle_system.h"
#include "game/bike/play_on_show.h"
#include "game/track/pieces/pieces.h"
#include "game/track/props/landmines.h"

namespace game::track {

namespace {

using engine::anim::Channel;

// A striped warning board behind the ribbon at local `x`, so a hazard reads well before it.
void warning_sign(const Site& site, engine::GameObject& parent, float x, unsigned face) {
  engine::GameObject& sign = child(site.scene, parent, "warning sign", {x, 0.0f, kBehind});
  box_look(site.scene, sign, "post", {0.12f, 2.4f, 0.12f}, site.colors().frame, {0.0f, 1.2f, 0.0f});
  const std::vector<glm::vec2> triangle{{-0.75f, 0.0f}, {0.75f, 0.0f}, {0.0f, 1.3f}};
  look(site.scene, sign, "board", engine::make_extruded_polygon(triangle, 0.08f), paint(face, 0.35f),
       {0.0f, 2.2f, -0.1f});
  box_look(site.scene, sign, "mark", {0.14f, 0.5f, 0.04f}, 0x1A1A1A, {0.0f, 2.75f, -0.16f});
  box_look(site.scene, sign, "dot", {0.14f, 0.14f, 0.04f}, 0x1A1A1A, {0.0f, 2.4f, -0.16f});
}

}  // namespace

void build_water(const Site& site) {
  const float width = site.number("width");
  const float depth = site.number("depth");
  engine::GameObject& water = piece_root(site, "water");
  water.set_tag("water");
  // Falling in is felt a little below the surface, where the rider is under.
  trigger_box(water, {width, depth}, {width / 2, -depth / 2 - 0.3f});
  look(site.scene, water, "body", engine::make_box({width, depth, kTrackDepth + 1.0f}), paint(0x1E6FB8, 0.05f, 0.8f),
       {width / 2, -depth / 2, 0.0f});
  // Wave crests drift along the surface.
  engine::GameObject& waves = child(site.scene, water, "waves", {0.0f, 0.0f, 0.0f});
  const int crests = std::max(2, static_cast<int>(width / 2.0f));
  auto c = clip("swell", 2.0f, true);
  for (int i = 0; i < crests; ++i) {
    const std::string name = "crest " + std::to_string(i);
    const float x = width * (static_cast<float>(i) + 0.5f) / static_cast<float>(crests);
    box_look(site.scene, waves, name, {1.0f, 0.08f, kTrackDepth + 1.0f}, 0xBFE6FF, {x, 0.02f, 0.0f}, 0.0f, 0.3f);
    const float lift = i % 2 ? 0.12f : 0.0f;
    c.add_key(name, Channel::position, 0.0f, {x, 0.02f + lift, 0.0f});
    c.add_key(name, Channel::position, 1.0f, {x + 0.3f, 0.14f - lift, 0.0f});
    c.add_key(name, Channel::position, 2.0f, {x, 0.02f + lift, 0.0f});
  }
  scenery_animator(waves, std::move(c));
}

void build_slow_zone(const Site& site) {
  const float length = site.number("length");
  const float reset = site.number("reset");
  engine::GameObject& root = piece_root(site, "slow zone");
  // Thick mud on the riding line, its ends bevelled so the wheels roll on and off.
  engine::GameObject& mud = child(site.scene, root, "mud", {0.0f, 0.0f, 0.0f});
  mud.set_tag("speed slow");
  const std::vector<glm::vec2> patch{{0.0f, 0.0f}, {0.6f, 0.08f}, {length - 0.6f, 0.08f}, {length, 0.0f}};
  auto& c = mud.add_component<engine::PolygonCollider>();
  c.points = patch;
  c.set_friction(0.9f);
  static constexpr unsigned kMud[] = {0x3B2F25, 0xC9A86A, 0x2A2F3A, 0x6B3A22};
  const unsigned colour = kMud[static_cast<std::size_t>(std::clamp(site.mode, 0, 3))];
  look(site.scene, mud, "mud", engine::make_extruded_polygon(patch, kTrackDepth + 0.1f), paint(colour),
       glm::vec3(0.0f));
  for (float x = 1.0f; x < length - 1.0f; x += 1.7f)
    box_look(site.scene, mud, "puddle", {0.8f, 0.02f, 1.2f}, colour + 0x101010, {x, 0.09f, std::sin(x) * 1.2f});
  warning_sign(site, root, 0.0f, 0xF28C28);
  if (reset <= 0.0f) return;
  // Firm ground after it gives the throttle and the camera back.
  engine::GameObject& firm = child(site.scene, root, "firm", {length, 0.0f, 0.0f});
  firm.set_tag("break bridge reset cam");
  const std::vector<glm::vec2> strip{{0.0f, 0.0f}, {0.3f, 0.04f}, {reset - 0.3f, 0.04f}, {reset, 0.0f}};
  auto& f = firm.add_component<engine::PolygonCollider>();
  f.points = strip;
  f.set_friction(0.9f);
  look(site.scene, firm, "firm", engine::make_extruded_polygon(strip, kTrackDepth + 0.1f),
       paint(site.colors().stripe, 0.1f), glm::vec3(0.0f));
}

void build_landmine(const Site& site) {
  engine::GameObject& mine = piece_root(site, "landmine");
  mine.set_tag("landmine");
  auto& volume = mine.add_component<engine::CircleCollider>();
  volume.radius = 0.45f;
  volume.center = {0.0f, 0.2f, 0.0f};
  volume.set_trigger(true);
  mine.add_component<landmines>();
  // 0: the blast, hidden until it goes off.
  engine::GameObject& blast = child(site.scene, mine, "explosion", {0.0f, 0.3f, 0.0f});
  engine::ParticleSettings fire = engine::ParticleSettings::preset(engine::ParticlePreset::fireworks);
  fire.colors = {engine::rgb_hex(0xFFC83D), engine::rgb_hex(0xF28C28), engine::rgb_hex(0xE5484D),
                 engine::rgb_hex(0x3A3A3A)};
  fire.looping = false;
  blast.add_component<engine::ParticleSystem>(fire);
  blast.add_component<PlayOnShow>();
  look(site.scene, blast, "flash", engine::make_cylinder(1.2f, 0.1f, engine::Axis::z, 16), paint(0xFFD27A, 1.0f, 0.6f),
       {0.0f, 0.6f, -0.3f});
  blast.set_active(false);
  // 1: the mine, red with a blinking lamp.
  engine::GameObject& body = child(site.scene, mine, "mine", {0.0f, 0.0f, 0.0f});
  look(site.scene, body, "casing", engine::make_cylinder(0.42f, 0.16f, engine::Axis::y, 20), paint(0xC62828),
       {0.0f, 0.08f, 0.0f});
  look(site.scene, body, "plate", engine::make_cylinder(0.26f, 0.06f, engine::Axis::y, 16), paint(0x5A1010),
       {0.0f, 0.18f, 0.0f});
  look(site.scene, body, "lamp", engine::make_cylinder(0.08f, 0.1f, engine::Axis::y, 10), paint(0xFF3030, 1.0f),
       {0.0f, 0.25f, 0.0f});
  auto blink = clip("blink", 0.8f, true);
  blink.add_key("lamp", Channel::scale, 0.0f, glm::vec3(1.0f));
  blink.add_key("lamp", Channel::scale, 0.39f, glm::vec3(1.0f));
  blink.add_key("lamp", Channel::scale, 0.4f, glm::vec3(0.0f));
  blink.add_key("lamp", Channel::scale, 0.79f, glm::vec3(0.0f));
  scenery_animator(body, std::move(blink));
  // 2: the warning board, standing at the mine.
  warning_sign(site, mine, 0.0f, 0xE5484D);
}

void build_hurdle(const Site& site) {
  engine::GameObject& hurdle = piece_root(site, "hurdle");
  hurdle.set_tag("hurdle break");
  // The rider runs into the volume; the bars have bodies of their own and fly apart.
  trigger_box(hurdle, {0.6f, 3.0f}, {0.0f, 2.2f});
  struct Part {
    const char* name;
    glm::vec2 size, at;
    unsigned color;
  };
  const Part parts[] = {
      {"foot", {0.5f, 0.2f}, {0.0f, 0.1f}, site.colors().frame},
      {"upright", {0.12f, 0.8f}, {0.0f, 0.6f}, 0xF2F2F2},
      {"bar", {0.2f, 0.2f}, {0.0f, 1.1f}, 0xE5484D},
  };
  for (const Part& p : parts) {
    engine::GameObject& part = child(site.scene, hurdle, p.name, glm::vec3(p.at, 0.0f));
    part.set_tag("hurdle break");
    solid_box(part, p.size, glm::vec2(0.0f), 0.6f);
    part.add_component<engine::Rigidbody>().set_mass(0.5f);
    if (std::string(p.name) == "upright") {
      for (float z : {-kTrackDepth / 2 + 0.2f, kTrackDepth / 2 - 0.2f})
        box_look(site.scene, part, "post", {p.size.x, p.size.y, 0.12f}, p.color, {0.0f, 0.0f, z});
    } else {
      box_look(site.scene, part, p.name, {p.size.x, p.size.y, kTrackDepth}, p.color, glm::vec3(0.0f));
      if (std::string(p.name) == "bar")
        for (int i = 0; i < 5; ++i)
          box_look(site.scene, part, "band", {p.size.x + 0.01f, p.size.y + 0.01f, 0.4f}, 0xF2F2F2,
                   {0.0f, 0.0f, -kTrackDepth / 2 + 0.4f + static_cast<float>(i) * 0.8f});
    }
  }
}

void build_camera_zone(const Site& site) {
  const float width = site.number("width");
  // Only the camera feels it: nothing to see.
  engine::GameObject& zone = piece_root(site, "camera zone");
  zone.set_tag("Change camera");
  trigger_box(zone, {width, 12.0f}, {width / 2, 5.0f});
}

}  // namespace game::track
