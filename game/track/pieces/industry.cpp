// Pipes, containers and fans. A pipe and a container wear the shared looks the wheels swap for
// see-through ones while the bike is in or on them; fans push through the volumes above or in
// front of them, which the wheels feel.
#include <cmath>
#include <string>

#include "engine/render/mesh/shapes.h"
#include "game/track/pieces/pieces.h"
#include "game/track/props/spinners.h"

namespace game::track {

namespace {

using engine::anim::Channel;

// Blades on a hub turning about `axis`, marked as the fan's blades and spun by their animator.
engine::GameObject& blades(const Site& site, engine::GameObject& parent, glm::vec3 at, engine::Axis axis,
                           float radius) {
  engine::GameObject& hub = look(site.scene, parent, "blades", engine::make_cylinder(radius * 0.2f, 0.3f, axis, 12),
                                 paint(site.colors().frame), at);
  hub.add_component<rotateFan>();
  const glm::vec3 blade_size =
      axis == engine::Axis::y ? glm::vec3(radius * 1.9f, 0.05f, 0.3f) : glm::vec3(0.05f, radius * 1.9f, 0.3f);
  for (float a : {0.0f, 60.0f, 120.0f}) {
    engine::GameObject& b = box_look(site.scene, hub, "blade", blade_size, site.colors().accent, glm::vec3(0.0f));
    b.transform().set_local_euler_angles(axis == engine::Axis::y ? glm::vec3(0.0f, a, 0.0f) : glm::vec3(a, 0.0f, 0.0f));
  }
  const glm::vec3 turn = axis == engine::Axis::y ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  scenery_animator(hub, spin_clip("", turn, 0.4f));
  return hub;
}

// The faint air stream: pale streaks drifting along `dir` through a box of `size` at `center`.
void air_stream(const Site& site, engine::GameObject& parent, glm::vec2 size, glm::vec2 center, glm::vec2 dir) {
  engine::GameObject& air = child(site.scene, parent, "air", glm::vec3(center, 0.0f));
  look(site.scene, air, "stream", engine::make_box({size.x, size.y, kTrackDepth}), paint(0xDDF3FF, 0.3f, 0.1f),
       glm::vec3(0.0f));
  const float travel = std::abs(dir.x) > 0.5f ? size.x : size.y;
  auto c = clip("drift", 0.8f, true);
  for (int i = 0; i < 4; ++i) {
    const std::string name = "streak " + std::to_string(i);
    const glm::vec3 streak = std::abs(dir.x) > 0.5f ? glm::vec3(0.9f, 0.04f, 0.04f) : glm::vec3(0.04f, 0.9f, 0.04f);
    const float lane = -kTrackDepth / 2 + 0.5f + static_cast<float>(i) * 1.0f;
    look(site.scene, air, name, engine::make_box(streak), paint(0xFFFFFF, 0.6f, 0.45f), glm::vec3(0.0f, 0.0f, lane));
    const glm::vec2 across = std::abs(dir.x) > 0.5f ? glm::vec2(0.0f, (static_cast<float>(i) - 1.5f) * size.y * 0.22f)
                                                    : glm::vec2((static_cast<float>(i) - 1.5f) * size.x * 0.22f, 0.0f);
    const float phase = static_cast<float>(i) * 0.25f;
    const glm::vec2 from = across - dir * travel * (0.45f - phase * 0.6f);
    c.add_key(name, Channel::position, 0.0f, glm::vec3(from, lane));
    c.add_key(name, Channel::position, 0.8f, glm::vec3(from + dir * travel * 0.6f, lane));
  }
  scenery_animator(air, std::move(c));
}

// A shipping container body on `o`, whose origin is the container's centre: the shared container
// look on the object itself (the wheels swap it), ribs and a rail on the back face only, so that
// nothing but the see-through body stands between the camera and the bike.
void container_body(const Site& site, engine::GameObject& o, float length, float height) {
  o.set_tag("container");
  solid_box(o, {length, height});
  draw(o, engine::make_box({length, height, kTrackDepth + 0.4f}), swap_looks(site.mode).container);
  const int ribs = static_cast<int>(length / 0.6f);
  for (int i = 0; i <= ribs; ++i)
    box_look(site.scene, o, "rib", {0.08f, height * 0.92f, 0.06f}, site.colors().frame,
             {-length / 2 + length * static_cast<float>(i) / static_cast<float>(ribs), 0.0f, kTrackDepth / 2 + 0.23f});
  box_look(site.scene, o, "roof rail", {length, 0.08f, 0.1f}, site.colors().frame,
           {0.0f, height / 2, kTrackDepth / 2 + 0.2f});
}

}  // namespace

void build_pipe(const Site& site) {
  const float length = site.number("length");
  const float radius = 2.1f;
  const float roof = site.number("roof");
  engine::GameObject& pipe = piece_root(site, "pipe");
  pipe.set_tag("pipe");
  // The tube sits around the ribbon; its floor is the riding line.
  draw(pipe, engine::make_cylinder(radius, length, engine::Axis::x, 32), swap_looks(site.mode).pipe);
  // Its mouths are safe boxes for the rider and volumes the wheels go through ...
  trigger_box(pipe, {length, roof - 0.1f}, {0.0f, (roof - 0.1f) / 2 - roof / 2 + 0.05f});
  // ... its floor carries the wheels, and its roof is solid: a rider who hits it falls.
  auto& floor = pipe.add_component<engine::EdgeCollider>();
  floor.points = {{-length / 2, -roof / 2 + 0.03f}, {length / 2, -roof / 2 + 0.03f}};
  auto& ceiling = pipe.add_component<engine::EdgeCollider>();
  ceiling.points = {{-length / 2, roof / 2}, {length / 2, roof / 2}};
  // The object stands at the tube's centre: the entry's position is the floor at the near mouth.
  pipe.transform().set_local_position(glm::vec3(site.piece.position + glm::vec2(length / 2, roof / 2 - 0.03f), 0.0f));
  // Rims of bolted segments at both mouths and a band every few metres, behind the ribbon.
  for (float x : {-length / 2, length / 2})
    for (int i = 0; i < 12; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
      const glm::vec3 at{x, (radius + 0.08f) * std::cos(a), (radius + 0.08f) * std::sin(a)};
      if (at.z < -0.5f) continue;  // nothing in front of the bike
      box_look(site.scene, pipe, "rim", {0.25f, 0.5f, 0.5f}, site.colors().stripe, at, 0.0f, 0.15f);
    }
}

void build_container(const Site& site) {
  const float length = site.number("length");
  const float height = site.number("height");
  engine::GameObject& root = piece_root(site, "container");
  container_body(site, child(site.scene, root, "container", {length / 2, height / 2, 0.0f}), length, height);
}

void build_container_lift(const Site& site) {
  const float length = site.number("length");
  const float height = site.number("height");
  const float rise = site.number("rise");
  const float ledge = site.number("ledge");
  engine::GameObject& root = piece_root(site, "container lift");
  // A crane hook holds the container; the rider's volume at its near end sets the crane going.
  const glm::vec3 rest{length / 2, height / 2, 0.0f};
  engine::GameObject& box = child(site.scene, root, "container", rest);
  container_body(site, box, length, height);
  kinematic_body(box);
  engine::GameObject& up = child(site.scene, root, "container up", {1.0f, height + 0.6f, 0.0f});
  up.set_tag("container up");
  trigger_box(up, {0.8f, 4.0f}, {0.0f, 2.0f});
  for (float x : {0.5f, length - 0.5f})
    box_look(site.scene, box, "cable", {0.05f, 30.0f, 0.05f}, 0x202020,
             {x - length / 2, height / 2 + 15.0f, kTrackDepth / 2 - 0.2f});
  const float time = site.number("time");
  auto c = clip("lift", 0.05f + time);
  c.add_key("container", Channel::position, 0.0f, rest);
  c.add_key("container", Channel::position, 0.05f, rest);
  c.add_key("container", Channel::position, 0.05f + time, rest + glm::vec3(0.0f, rise, 0.0f));
  waiting_animator(root, std::move(c));
  // The ledge the lift brings the bike up to.
  engine::GameObject& top = child(site.scene, root, "ledge", {length + 0.05f, height + rise, 0.0f});
  top.set_tag("Ground");
  solid_box(top, {ledge, 1.0f}, {ledge / 2, -0.5f});
  box_look(site.scene, top, "slab", {ledge, 1.0f, kTrackDepth}, site.colors().deck, {ledge / 2, -0.5f, 0.0f});
  stripe_look(site.scene, top, ledge, {ledge / 2, -0.2f, -kTrackDepth / 2 - 0.03f}, site.colors());
  box_look(site.scene, top, "pillar", {1.0f, height + rise + 4.0f, 1.0f}, site.colors().frame,
           {ledge - 0.6f, -(height + rise + 4.0f) / 2, kTrackDepth / 2 + 0.6f});
}

void build_fan(const Site& site) {
  const float width = site.number("width");
  const float reach = site.number("reach");
  engine::GameObject& root = piece_root(site, "fan");
  // The housing is sunk flush into the floor; its grille shows where to ride.
  box_look(site.scene, root, "housing", {width + 0.4f, 0.3f, kTrackDepth}, site.colors().frame,
           {width / 2, -0.14f, 0.0f});
  for (int i = 0; i < 6; ++i)
    box_look(site.scene, root, "grille", {0.06f, 0.02f, kTrackDepth}, site.colors().stripe,
             {width * (static_cast<float>(i) + 0.5f) / 6.0f, 0.01f, 0.0f});
  blades(site, root, {width / 2, -0.05f, 0.0f}, engine::Axis::y, std::min(width, kTrackDepth) * 0.45f);
  engine::GameObject& lift = child(site.scene, root, "fan volume", {0.0f, 0.0f, 0.0f});
  lift.set_tag("fan");
  trigger_box(lift, {width, reach}, {width / 2, reach / 2});
  air_stream(site, root, {width, reach}, {width / 2, reach / 2}, {0.0f, 1.0f});
}

void build_head_wind(const Site& site) {
  const float length = site.number("length");
  const float height = site.number("height");
  engine::GameObject& root = piece_root(site, "head wind");
  engine::GameObject& wind = child(site.scene, root, "fan2 volume", {0.0f, 0.0f, 0.0f});
  wind.set_tag("fan2");
  trigger_box(wind, {length, height}, {length / 2, height / 2});
  air_stream(site, root, {length + 3.0f, height}, {(length + 3.0f) / 2, height / 2}, {-1.0f, 0.0f});
  // A big wall fan on a frame beside the track at the far end, facing the rider.
  engine::GameObject& frame = child(site.scene, root, "fan frame", {length + 3.2f, 0.0f, kBehind});
  box_look(site.scene, frame, "stand", {0.4f, 2.2f, 0.4f}, site.colors().frame, {0.0f, 1.1f, 0.0f});
  look(site.scene, frame, "cage", engine::make_cylinder(1.5f, 0.5f, engine::Axis::x, 24), paint(site.colors().frame),
       {0.0f, 2.6f, 0.0f});
  blades(site, frame, {-0.3f, 2.6f, 0.0f}, engine::Axis::x, 1.4f);
}

}  // namespace game::track
