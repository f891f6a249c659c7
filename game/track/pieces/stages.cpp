// Moving stages: lifts, folding stairs, ferrying platforms and paths that straighten. Each is a
// kinematic platform that the piece's animator moves once the rider's volume sets it going.
#include <string>

#include "engine/render/mesh/shapes.h"
#include "game/track/pieces/pieces.h"

namespace game::track {

namespace {

using engine::anim::Channel;

constexpr float kDeck = 0.4f;

// A stage platform: a kinematic deck of `length` whose object stands at its near top
// corner `at`, with a striped front edge and a frame skirt. The deck rides on a surface of its
// own, so the wheels never take it for a loose plank.
engine::GameObject& platform(const Site& site, engine::GameObject& parent, const std::string& name, float length,
                             glm::vec2 at, float angle = 0.0f) {
  engine::GameObject& deck = child(site.scene, parent, name, glm::vec3(at, 0.0f), angle);
  kinematic_body(deck);
  solid_box(carried_ground(site.scene, deck), {length, kDeck}, {length / 2, -kDeck / 2});
  box_look(site.scene, deck, "deck", {length, kDeck, kTrackDepth}, site.colors().deck, {length / 2, -kDeck / 2, 0.0f});
  box_look(site.scene, deck, "skirt", {length, 0.6f, 0.1f}, site.colors().frame,
           {length / 2, -kDeck - 0.3f, kTrackDepth / 2});
  stripe_look(site.scene, deck, length, {length / 2, -0.12f, -kTrackDepth / 2 - 0.03f}, site.colors());
  return deck;
}

// The rider's volume: a tall thin trigger at local `x`, `low` and up.
engine::GameObject& rider_volume(const Site& site, engine::GameObject& parent, const char* tag, glm::vec2 at) {
  engine::GameObject& o = child(site.scene, parent, tag, glm::vec3(at, 0.0f));
  o.set_tag(tag);
  trigger_box(o, {0.8f, 4.0f}, {0.0f, 2.0f});
  return o;
}

// A fixed ledge of `length` whose near top corner is at `at`.
void ledge(const Site& site, engine::GameObject& parent, float length, glm::vec2 at) {
  engine::GameObject& o = child(site.scene, parent, "ledge", glm::vec3(at, 0.0f));
  o.set_tag("Ground");
  solid_box(o, {length, 1.0f}, {length / 2, -0.5f});
  box_look(site.scene, o, "slab", {length, 1.0f, kTrackDepth}, site.colors().deck, {length / 2, -0.5f, 0.0f});
  box_look(site.scene, o, "pillar", {0.8f, at.y + 3.0f, 0.8f}, site.colors().frame,
           {0.5f, -(at.y + 3.0f) / 2, kTrackDepth / 2 + 0.5f});
}

engine::anim::Clip move_clip(const std::string& name, const std::string& path, glm::vec2 from, glm::vec2 to, float hold,
                             float travel) {
  auto c = clip(name, hold + travel);
  c.add_key(path, Channel::position, 0.0f, glm::vec3(from, 0.0f));
  c.add_key(path, Channel::position, hold, glm::vec3(from, 0.0f));
  c.add_key(path, Channel::position, hold + travel, glm::vec3(to, 0.0f));
  return c;
}

}  // namespace

void build_stage_lift(const Site& site) {
  const float length = site.number("length");
  const float rise = site.number("rise");
  engine::GameObject& root = piece_root(site, "stage lift");
  platform(site, root, "platform", length, {0.0f, 0.0f});
  rider_volume(site, root, "stage up trigger", {length * 0.25f, 0.4f});
  waiting_animator(root, move_clip("up", "platform", {0, 0}, {0, rise}, 0.05f, site.number("time")));
  for (float x : {0.3f, length - 0.3f})
    box_look(site.scene, root, "mast", {0.3f, rise + 5.0f, 0.3f}, site.colors().frame,
             {x, (rise + 5.0f) / 2 - 1.0f, kBehind});
  ledge(site, root, site.number("ledge"), {length + 0.05f, rise});
}

void build_stage_stairs(const Site& site) {
  const float length = site.number("length");
  const float height = site.number("height");
  engine::GameObject& root = piece_root(site, "stage stairs");
  // The stairs wait folded into the floor and come up as the rider nears.
  engine::GameObject& stairs = child(site.scene, root, "stairs", {0.0f, -height - 0.1f, 0.0f});
  kinematic_body(stairs);
  auto& slope = carried_ground(site.scene, stairs).add_component<engine::PolygonCollider>();
  slope.points = {{0.0f, 0.0f}, {length, height}, {length, 0.0f}};
  slope.set_friction(0.9f);
  const int steps = 6;
  for (int i = 0; i < steps; ++i) {
    const float w = length / steps, h = height * static_cast<float>(i + 1) / steps;
    box_look(site.scene, stairs, "step", {w, h, kTrackDepth}, i % 2 ? site.colors().deck : site.colors().frame,
             {w * (static_cast<float>(i) + 0.5f), h / 2, 0.0f});
  }
  rider_volume(site, root, "stage stairs", {-site.number("lead"), 0.3f});
  waiting_animator(root, move_clip("unfold", "stairs", {0.0f, -height - 0.1f}, {0.0f, 0.0f}, 0.0f, 0.5f));
  ledge(site, root, site.number("stage"), {length, height});
}

void build_moving_stage(const Site& site) {
  const float length = site.number("length");
  const float travel = site.number("travel");
  engine::GameObject& root = piece_root(site, "moving stage");
  platform(site, root, "platform", length, {0.0f, 0.0f});
  rider_volume(site, root, "moving stage", {length * 0.15f, 0.4f});
  waiting_animator(root, move_clip("ferry", "platform", {0, 0}, {travel, 0}, 0.3f, travel / 4.0f));
  // Its rail behind the ribbon shows where it runs.
  box_look(site.scene, root, "rail", {travel + length, 0.15f, 0.15f}, site.colors().accent,
           {(travel + length) / 2, -1.0f, kTrackDepth / 2 + 0.3f}, 0.0f, 0.4f);
}

void build_big_moving_stage(const Site& site) {
  const float length = site.number("length");
  const glm::vec2 travel{site.number("travel x"), site.number("travel y")};
  // The rider's volume is a child of the stage rig whose animator it starts.
  engine::GameObject& rig = piece_root(site, "big moving stage");
  engine::GameObject& deck = platform(site, rig, "platform", length, {0.0f, 0.0f});
  box_look(site.scene, deck, "truss", {length, 1.2f, 0.2f}, site.colors().frame,
           {length / 2, -1.2f, kTrackDepth / 2 - 0.1f});
  rider_volume(site, rig, "big moving stage", {length * 0.15f, 0.4f});
  waiting_animator(rig, move_clip("carry", "platform", {0, 0}, travel, 0.3f, 2.5f));
}

void build_straight_path(const Site& site) {
  const float length = site.number("length");
  const float sag = site.number("sag");
  engine::GameObject& root = piece_root(site, "straight path");
  // The path hangs down into the gap until the rider's volume, once, swings it straight.
  platform(site, root, "path", length, {0.0f, 0.0f}, -sag);
  rider_volume(site, root, "straight path", {-site.number("lead"), 0.3f});
  auto c = clip("straighten", 0.7f);
  c.add_key("path", Channel::rotation, 0.0f, {0, 0, -sag});
  c.add_key("path", Channel::rotation, 0.7f, {0, 0, 0});
  waiting_animator(root, std::move(c));
}

void build_rising_path(const Site& site) {
  const float length = site.number("length");
  const float depth = site.number("depth");
  // The rider's volume carries the path as its child, and the path its own animator.
  engine::GameObject& root = piece_root(site, "rising path");
  const float lead = site.number("lead");
  engine::GameObject& volume = rider_volume(site, root, "straight trigger child", {-lead, 0.3f});
  engine::GameObject& path = platform(site, volume, "path", length, {lead, -0.3f - depth});
  auto c = clip("rise", 0.6f);
  c.add_key("", Channel::position, 0.0f, {lead, -0.3f - depth, 0.0f});
  c.add_key("", Channel::position, 0.6f, {lead, -0.3f, 0.0f});
  waiting_animator(path, std::move(c));
}

}  // namespace game::track
