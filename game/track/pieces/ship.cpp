// The ship: a ferry across open water between two docks. The rider boards over the stern
// ("ship move": the bike is parented to the ship, which sails off, and the throttle stops); as
// the ship berths at the far dock its hull comes into the berth volume, whose ship trigger lowers
// the bow gate and lets the bike go, and the rider coming in ("ship") gets the throttle back.
#include <string>

#include "engine/anim/animation.h"
#include "engine/render/mesh/shapes.h"
#include "game/track/pieces/pieces.h"
#include "game/track/props/ship_trigger.h"

namespace game::track {

namespace {

using engine::anim::Channel;

void dock(const Site& site, engine::GameObject& parent, const char* name, float from, float length) {
  engine::GameObject& o = child(site.scene, parent, name, {from, 0.0f, 0.0f});
  o.set_tag("Ground");
  solid_box(o, {length, 1.0f}, {length / 2, -0.5f});
  plank_look(site.scene, o, {length, 0.3f}, {length / 2, -0.15f}, site.colors().wood, false, 0);
  box_look(site.scene, o, "pier", {length, 3.0f, kTrackDepth - 0.4f}, site.colors().frame, {length / 2, -1.8f, 0.0f});
}

}  // namespace

void build_ship(const Site& site) {
  const float gap = site.number("gap");
  const float deck = site.number("deck");
  const float speed = site.number("speed");
  const float voyage = gap - deck - 0.3f;
  const float sail_time = voyage / speed;
  engine::GameObject& root = piece_root(site, "ship crossing");
  dock(site, root, "near dock", -8.0f, 8.0f);
  dock(site, root, "far dock", gap, 10.0f);

  // The sea between the docks.
  const TrackPiece sea{"water", {0.0f, -1.3f}, {{"width", gap}, {"depth", 4.0f}}};
  build_water(Site{site.scene, root, sea, site.mode});

  // The rig sails the vessel and carries the bow gate along, and lowers nothing itself.
  engine::GameObject& rig = child(site.scene, root, "ship rig", {0.0f, 0.0f, 0.0f});
  engine::GameObject& vessel = child(site.scene, rig, "vessel", {0.15f, 0.0f, 0.0f});
  kinematic_body(vessel);
  solid_box(carried_ground(site.scene, vessel), {deck, 0.4f}, {deck / 2, -0.2f});
  const std::vector<glm::vec2> hull{{-0.6f, 0.0f}, {deck + 0.8f, 0.0f}, {deck - 0.4f, -1.9f}, {0.4f, -1.9f}};
  look(site.scene, vessel, "hull", engine::make_extruded_polygon(hull, kTrackDepth + 0.6f), paint(site.colors().accent),
       {0.0f, -0.02f, 0.0f});
  box_look(site.scene, vessel, "deck boards", {deck, 0.06f, kTrackDepth}, site.colors().wood, {deck / 2, -0.03f, 0.0f});
  box_look(site.scene, vessel, "waterline", {deck + 0.6f, 0.25f, kTrackDepth + 0.64f}, 0xF2F2F2,
           {deck / 2, -1.1f, 0.0f});
  box_look(site.scene, vessel, "cabin", {3.0f, 2.2f, 1.4f}, 0xF2F2F2, {2.0f, 1.1f, kTrackDepth / 2 + 0.5f});
  box_look(site.scene, vessel, "mast", {0.15f, 5.5f, 0.15f}, site.colors().frame,
           {4.5f, 2.75f, kTrackDepth / 2 + 0.5f});
  box_look(site.scene, vessel, "flag", {1.2f, 0.7f, 0.05f}, site.colors().stripe, {5.1f, 5.0f, kTrackDepth / 2 + 0.5f},
           0.0f, 0.2f);
  // Boarding over the stern.
  engine::GameObject& board = child(site.scene, vessel, "boarding", {1.2f, 0.6f, 0.0f});
  board.set_tag("ship move");
  trigger_box(board, {1.0f, 4.0f}, {0.0f, 2.0f});
  // The hull's own volume, a shape of the vessel's body, with the gate player as its child: the
  // gate hinges at the bow and lowers onto the far dock.
  engine::GameObject& keel = child(site.scene, vessel, "keel", {deck / 2, -1.0f, 0.0f});
  keel.set_tag("ship");
  trigger_box(keel, {deck, 1.6f});
  engine::GameObject& gate = child(site.scene, keel, "bow gate", {deck / 2, 1.0f, 0.0f});
  kinematic_body(gate);
  solid_box(carried_ground(site.scene, gate), {0.15f, 0.6f}, {0.0f, 0.3f});
  box_look(site.scene, gate, "gate", {0.15f, 0.6f, kTrackDepth}, site.colors().stripe, {0.0f, 0.3f, 0.0f});
  auto& lower = keel.add_component<engine::anim::Animation>();
  auto down = clip("lower gate", 0.5f);
  down.add_key("bow gate", Channel::rotation, 0.0f, {0, 0, 0});
  down.add_key("bow gate", Channel::rotation, 0.5f, {0, 0, -90});
  lower.add_clip(std::move(down));
  lower.set_enabled(false);

  auto sail = clip("sail", sail_time + 0.6f);
  sail.add_key("vessel", Channel::position, 0.0f, {0.15f, 0.0f, 0.0f});
  sail.add_key("vessel", Channel::position, 0.6f, {0.15f, 0.0f, 0.0f});
  sail.add_key("vessel", Channel::position, sail_time + 0.6f, {0.15f + voyage, 0.0f, 0.0f});
  waiting_animator(rig, std::move(sail));

  // The landing: the rider on the front of the deck as the ship berths gets the throttle back,
  // and its child barrier lifts as the rider arrives. It ends short of the berth, which would
  // take it for the hull.
  engine::GameObject& landing = child(site.scene, root, "landing", {gap - 3.0f, 0.0f, 0.0f});
  landing.set_tag("ship");
  trigger_box(landing, {2.5f, 6.0f}, {1.25f, 0.5f});
  // The berth at the dock's edge: its ship trigger sees the hull come in only as the ship
  // berths, so the gate lowers and the bike is let go once the ship stands still. It stands on a
  // weightless body of its own to meet the hull's volume, which rides on the vessel's kinematic
  // body (a body under the vessel would make the vessel move its children by their transforms,
  // and a bike let go on its deck would no longer ride along).
  engine::GameObject& berth = child(site.scene, root, "berth", {gap - 0.35f, 0.0f, 0.0f});
  berth.set_tag("ship");
  trigger_box(berth, {0.6f, 6.0f}, {0.3f, 0.5f});
  auto& float_body = berth.add_component<engine::Rigidbody>();
  float_body.set_use_gravity(false);
  float_body.set_freeze_rotation(true);
  berth.add_component<shipTrigger>();
  engine::GameObject& barrier = child(site.scene, landing, "barrier", {5.5f, 0.0f, kTrackDepth / 2 + 0.4f});
  box_look(site.scene, barrier, "post", {0.3f, 1.3f, 0.3f}, site.colors().frame, {0.0f, 0.65f, 0.0f});
  engine::GameObject& arm = child(site.scene, barrier, "arm", {0.0f, 1.2f, -0.2f});
  box_look(site.scene, arm, "boom", {0.12f, 0.12f, kTrackDepth + 0.4f}, site.colors().stripe,
           {0.0f, 0.0f, -kTrackDepth / 2}, 0.0f, 0.3f);
  auto lift = clip("open", 0.6f);
  lift.add_key("arm", Channel::rotation, 0.0f, {0, 0, 0});
  lift.add_key("arm", Channel::rotation, 0.6f, {-80, 0, 0});
  waiting_animator(barrier, std::move(lift));
}

}  // namespace game::track
