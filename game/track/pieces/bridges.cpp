// Planks and bridges: the see-saw, the breaking bridge, the collapsing span, loose planks, the
// trap plank and the swing-down plank. Moving parts are kinematic bodies that an animator on the
// piece moves, and the rider's trigger or the wheels set them going.
#include <cmath>
#include <string>

#include "engine/render/mesh/shapes.h"
#include "game/track/pieces/pieces.h"

namespace game::track {

namespace {

using engine::anim::Channel;

constexpr float kPlank = 0.3f;  // thickness of a riding plank

// How a moving plank meets the wheels: a plank that holds rides on a surface of its own; a
// plank meant to give way is "Ground" (or its piece's tag) on its own body, so the wheels let it
// drop away a moment after they land on it.
enum class Plank { holds, gives_way };

// A riding plank on a kinematic body: origin at `hinge`, the board running `length` to the right.
engine::GameObject& moving_plank(const Site& site, engine::GameObject& parent, const std::string& name, float length,
                                 glm::vec2 hinge, float angle, unsigned color, Plank kind, bool cracked = false) {
  engine::GameObject& plank = child(site.scene, parent, name, glm::vec3(hinge, 0.0f), angle);
  if (kind == Plank::holds) {
    kinematic_body(plank);
    solid_box(carried_ground(site.scene, plank), {length, kPlank}, {length / 2, -kPlank / 2});
  } else {
    plank.set_tag("Ground");
    solid_box(plank, {length, kPlank}, {length / 2, -kPlank / 2});
    kinematic_body(plank);
  }
  plank_look(site.scene, plank, {length, kPlank}, {length / 2, -kPlank / 2}, color, cracked, site.colors().crack);
  return plank;
}

// A post of the piece's frame standing behind the ribbon from `foot` up `height`.
void post(const Site& site, engine::GameObject& parent, glm::vec2 foot, float height) {
  box_look(site.scene, parent, "post", {0.25f, height, 0.25f}, site.colors().frame,
           {foot.x, foot.y + height / 2, kTrackDepth / 2 + 0.2f});
}

// The rider passes this volume: a tall thin box at `x` from `low` up.
engine::GameObject& rider_switch(const Site& site, engine::GameObject& parent, const char* tag, float x, float low) {
  engine::GameObject& o = child(site.scene, parent, std::string(tag), {x, low, 0.0f});
  o.set_tag(tag);
  trigger_box(o, {0.8f, 4.0f}, {0.0f, 2.0f});
  return o;
}

}  // namespace

void build_seesaw(const Site& site) {
  const float length = site.number("length");
  const float tilt = site.number("tilt");
  const float half = length / 2;
  const float pivot_h = half * std::sin(glm::radians(tilt)) + kPlank;
  engine::GameObject& root = piece_root(site, "see-saw");
  // The stand, a wedge under the middle.
  const std::vector<glm::vec2> stand{{-0.9f, 0.0f}, {0.9f, 0.0f}, {0.0f, pivot_h}};
  look(site.scene, root, "stand", engine::make_extruded_polygon(stand, kTrackDepth * 0.6f), paint(site.colors().frame),
       {half, 0.0f, 0.0f});
  // The plank turns about its middle: its object sits on the pivot, the board centred on it.
  engine::GameObject& plank = child(site.scene, root, "plank", {half, pivot_h, 0.0f}, tilt);
  kinematic_body(plank);
  solid_box(carried_ground(site.scene, plank), {length, kPlank}, {0.0f, -kPlank / 2});
  plank_look(site.scene, plank, {length, kPlank}, {0.0f, -kPlank / 2}, site.colors().wood, false, 0);
  stripe_look(site.scene, plank, length, {0.0f, -kPlank / 2, -kTrackDepth / 2 - 0.03f}, site.colors());
  // Over the pivot, the rider tips it.
  rider_switch(site, root, "sea saw trigger", half + 0.4f, pivot_h + 0.6f);
  auto c = clip("tip", 0.7f);
  c.add_key("plank", Channel::rotation, 0.0f, {0, 0, tilt});
  c.add_key("plank", Channel::rotation, 0.7f, {0, 0, -tilt});
  waiting_animator(root, std::move(c));
}

void build_breaking_bridge(const Site& site) {
  const int sections = site.count("sections");
  const float span = site.number("section");
  const float landing = site.number("landing");
  engine::GameObject& root = piece_root(site, "breaking bridge");
  // Each section holds until the rear wheel is on it, then drops.
  for (int i = 0; i < sections; ++i) {
    const float x = static_cast<float>(i) * span;
    engine::GameObject& section = child(site.scene, root, "section " + std::to_string(i + 1), {x, 0.0f, 0.0f});
    section.set_tag("bridge break");
    solid_box(section, {span - 0.04f, kPlank}, {span / 2, -kPlank / 2});
    kinematic_body(section).set_mass(20.0f);
    plank_look(site.scene, section, {span - 0.04f, kPlank}, {span / 2, -kPlank / 2}, site.colors().loose, true,
               site.colors().crack);
    // The rope rail goes down with its section.
    box_look(site.scene, section, "rail", {span, 0.06f, 0.06f}, site.colors().crack, {span / 2, 1.0f, kTrackDepth / 2});
  }
  const float end = static_cast<float>(sections) * span;
  post(site, root, {0.0f, -3.0f}, 4.2f);
  post(site, root, {end, -3.0f}, 4.2f);
  if (landing > 0.0f) {
    // Solid ground again: the camera comes back in and the throttle is back.
    engine::GameObject& land = child(site.scene, root, "landing", {end, 0.0f, 0.0f});
    land.set_tag("break bridge reset cam");
    solid_box(land, {landing, 1.0f}, {landing / 2, -0.5f});
    box_look(site.scene, land, "slab", {landing, 1.0f, kTrackDepth}, site.colors().deck, {landing / 2, -0.5f, 0.0f});
  }
}

void build_broken_bridge(const Site& site) {
  const float length = site.number("length");
  const float drop = site.number("drop");
  const float landing = site.number("landing");
  engine::GameObject& root = piece_root(site, "broken bridge");
  // The span hangs from its near end; once a wheel is on it, it gives way and tips down.
  engine::GameObject& span =
      moving_plank(site, root, "span", length, {0.0f, 0.0f}, 0.0f, site.colors().loose, Plank::gives_way, true);
  span.set_tag("broken bridge");
  post(site, root, {0.0f, -4.0f}, 5.2f);
  auto c = clip("collapse", 0.9f);
  c.add_key("span", Channel::rotation, 0.0f, {0, 0, 0});
  c.add_key("span", Channel::rotation, 0.15f, {0, 0, -3});
  c.add_key("span", Channel::rotation, 0.9f, {0, 0, -drop});
  waiting_animator(root, std::move(c));
  // Where the tipped span ends, a landing gives the throttle back.
  const float a = glm::radians(drop);
  const glm::vec2 tip{length * std::cos(a), -length * std::sin(a)};
  engine::GameObject& land = child(site.scene, root, "landing", {tip.x - 0.3f, tip.y - 0.05f, 0.0f});
  land.set_tag("break bridge reset cam");
  solid_box(land, {landing, 1.0f}, {landing / 2, -0.5f});
  box_look(site.scene, land, "slab", {landing, 1.0f, kTrackDepth}, site.colors().deck, {landing / 2, -0.5f, 0.0f});
}

void build_loose_planks(const Site& site) {
  const int planks = site.count("planks");
  const float span = site.number("plank");
  engine::GameObject& root = piece_root(site, "loose planks");
  for (int i = 0; i < planks; ++i) {
    engine::GameObject& plank = child(site.scene, root, "plank " + std::to_string(i + 1),
                                      {(static_cast<float>(i) + 0.5f) * span, -kPlank / 2, 0.0f});
    plank.set_tag("Ground");
    solid_box(plank, {span - 0.05f, kPlank});
    // Held where it lies until a wheel has been on it a moment.
    auto& body = plank.add_component<engine::Rigidbody>();
    body.set_mass(6.0f);
    body.set_drag(5.0f);
    body.set_angular_drag(5.0f);
    body.set_freeze_position(true);
    body.set_freeze_rotation(true);
    plank_look(site.scene, plank, {span - 0.05f, kPlank}, {0.0f, 0.0f}, site.colors().loose, true, site.colors().crack);
  }
  post(site, root, {0.0f, -3.0f}, 3.6f);
  post(site, root, {static_cast<float>(planks) * span, -3.0f}, 3.6f);
}

void build_plank_drop(const Site& site) {
  const float length = site.number("length");
  const float delay = site.number("delay");
  // The trap: the rider's volume at the near end carries the animator; the plank is its child.
  engine::GameObject& trap = piece_root(site, "plank drop");
  trap.set_tag("plank drop");
  trigger_box(trap, {0.8f, 4.0f}, {0.4f, 2.6f});
  moving_plank(site, trap, "plank", length, {0.0f, 0.0f}, 0.0f, site.colors().loose, Plank::gives_way, true);
  stripe_look(site.scene, trap, 1.2f, {0.6f, -0.1f, -kTrackDepth / 2 - 0.03f}, site.colors());
  auto c = clip("drop", delay + 0.5f);
  c.add_key("plank", Channel::rotation, 0.0f, {0, 0, 0});
  c.add_key("plank", Channel::rotation, delay, {0, 0, 0});
  c.add_key("plank", Channel::rotation, delay + 0.5f, {0, 0, -70});
  waiting_animator(trap, std::move(c));
}

void build_circle_plank(const Site& site) {
  const float length = site.number("length");
  const float lead = site.number("lead");
  // A drawbridge standing up at the edge of a gap swings down through a quarter circle as the
  // rider comes; its switch is `lead` metres before the edge.
  engine::GameObject& bridge = piece_root(site, "circle plank");
  bridge.set_tag("circle plank");
  trigger_box(bridge, {0.8f, 4.0f}, {-lead, 2.6f});
  engine::GameObject& plank =
      moving_plank(site, bridge, "plank", length, {0.0f, 0.0f}, 90.0f, site.colors().wood, Plank::holds);
  stripe_look(site.scene, plank, length, {length / 2, -kPlank / 2, -kTrackDepth / 2 - 0.03f}, site.colors());
  post(site, bridge, {0.0f, -3.0f}, 3.4f);
  auto c = clip("swing", 0.8f);
  c.add_key("plank", Channel::rotation, 0.0f, {0, 0, 90});
  c.add_key("plank", Channel::rotation, 0.8f, {0, 0, 0});
  waiting_animator(bridge, std::move(c));
}

}  // namespace game::track
