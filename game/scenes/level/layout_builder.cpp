/*
 * Builds one course from its layout data under a single root object, starting with the riding
 * surface and ending with the track pieces. Small helpers make coloured boxes, meshes and trigger
 * volumes, and the builders after them place these with x along the ride, y up and z across the
 * track. The start light, finish and signals take their height from the ground line at their own
 * x, while stars use the height stored in the layout. Tags and trigger colliders mark the objects
 * that a ride reacts to.
 */
#include "game/scenes/level/layout_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/game_play_design.h"
#include "game/scenes/level/crowd.h"
#include "game/scenes/level/scenery.h"
#include "game/track/track_pieces.h"

namespace game {

namespace {

using engine::GameObject;

// Width of the ribbon in z. Gate posts and warning boards sit just outside half of it, so changing
// it moves them too.
constexpr float kTrackDepth = 4.0f;
constexpr float kBehind = 3.2f;  // z of props standing just behind the ribbon

engine::MaterialPtr material(unsigned color, float emission = 0.0f) {
  auto m = engine::Material::make(engine::rgb_hex(color));
  m->emission = emission;
  return m;
}

// Creates a child with a mesh; the position is local to the parent, so the part moves with it.
GameObject& part(engine::Scene& scene, GameObject& parent, std::string name, engine::MeshPtr mesh,
                 engine::MaterialPtr mat, glm::vec3 position) {
  GameObject& o = scene.create(std::move(name), &parent);
  o.transform().set_local_position(position);
  o.add_component<engine::MeshRenderer>(std::move(mesh), std::move(mat));
  return o;
}

GameObject& box(engine::Scene& scene, GameObject& parent, std::string name, glm::vec3 size, unsigned color,
                glm::vec3 position, float emission = 0.0f) {
  return part(scene, parent, std::move(name), engine::make_box(size), material(color, emission), position);
}

// Adds a collider that reports contact without blocking the bike. The centre is an offset from the
// object's own origin, so callers must allow for where that origin sits.
engine::BoxCollider& trigger_box(GameObject& o, glm::vec2 size, glm::vec2 center) {
  auto& c = o.add_component<engine::BoxCollider>();
  c.size = {size.x, size.y, 1.0f};
  c.center = {center.x, center.y, 0.0f};
  c.set_trigger(true);
  return c;
}

// The visible mesh and the edge collider use the same points, so the bike rides exactly on the
// surface that is drawn; change one and the other must follow.
void build_ground(engine::Scene& scene, GameObject& root, const LevelLayout& l) {
  GameObject& ground = scene.create("ground", &root);
  ground.set_tag("Ground");
  engine::ChainExtrudeDef def;
  def.depth = kTrackDepth;
  def.thickness = 3.0f;
  ground.add_component<engine::MeshRenderer>(engine::make_extruded_chain(l.ground, def),
                                             material(course_colors(l.mode).ground));
  auto& edge = ground.add_component<engine::EdgeCollider>();
  edge.points = l.ground;
  edge.set_friction(0.9f);
}

// The start light: red until the rider passes under it.
void build_start_light(engine::Scene& scene, GameObject& root, const LevelLayout& l) {
  const float x = l.start.x + 4.0f;
  GameObject& light = scene.create("start light", &root);
  light.set_tag("greenlight");
  light.transform().set_local_position({x, ground_height_at(l, x) + 5.2f, kBehind - 0.6f});
  light.add_component<engine::MeshRenderer>(engine::make_cylinder(0.35f, 0.3f, engine::Axis::z),
                                            material(0xE5484D, 0.8f));
  // The lamp hangs 5.2 m up, so the centre is shifted down by 3: the volume runs from 2.8 m below
  // the ground to 7.2 m above it, and a rider on the ground or in a jump crosses it.
  trigger_box(light, {0.6f, 10.0f}, {0.0f, -3.0f});
  box(scene, light, "post", {0.18f, 5.6f, 0.18f}, 0x3A3F4B, {0.0f, -2.6f, 0.6f});
}

// The finish: a checkered gate over the track, a crowd stand behind it and the line itself.
void build_finish(engine::Scene& scene, GameObject& root, const LevelLayout& l) {
  GameObject& finish = scene.create("Finish", &root);
  finish.set_tag("Finish");
  finish.transform().set_local_position({l.finish.x, ground_height_at(l, l.finish.x), 0.0f});
  // Reaches from 1 m below the ground to 9 m above it, so a bike that flies over the line still
  // touches it.
  trigger_box(finish, {0.5f, 10.0f}, {0.0f, 4.0f});

  GameObject& gate = scene.create("gate", &finish);
  for (float z : {-kTrackDepth / 2 - 0.3f, kTrackDepth / 2 + 0.3f})
    box(scene, gate, "post", {0.3f, 5.0f, 0.3f}, 0xF2F2F2, {0.0f, 2.5f, z});
  const int squares = 8;
  // Eight squares fill the distance between the two posts: 4.6 / 8 = 0.575 m each. The sum of row
  // and column picks the colour, which shifts the second row by one square.
  const float side = (kTrackDepth + 0.6f) / squares;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < squares; ++i)
      box(scene, gate, "check", {0.2f, side, side}, (i + row) % 2 ? 0x111111 : 0xFFFFFF,
          {0.0f, 4.6f + row * side, -kTrackDepth / 2 - 0.3f + side * (i + 0.5f)});

  CrowdDef crowd;
  crowd.footing = 0.4f;
  build_crowd(scene, finish, "crowd stand", {-1.0f, 0.0f, 6.0f}, crowd);
}

// A signal post: child 0 the post, child 1 the red lamp (lit), child 2 the green lamp (dark).
// A run resumed here puts the bike where the signal stands, so the signal's own point is at the
// height the bike rides at; the post reaches down to the ground.
void build_signal(engine::Scene& scene, GameObject& root, const LevelLayout& l, glm::vec2 at, int index) {
  // Height of the start point above the ground there, but at least 0.5 m. The children subtract it
  // again: with a ride of 1.2 the post is centred at local 0.9, which is 2.1 m above the ground,
  // and its 4.2 m length still starts at the ground.
  const float ride = std::max(0.5f, l.start.y - ground_height_at(l, l.start.x));
  GameObject& signal = scene.create("signal " + std::to_string(index + 1), &root);
  signal.set_tag("signal");
  signal.transform().set_local_position({at.x, ground_height_at(l, at.x) + ride, 0.0f});
  trigger_box(signal, {0.6f, 8.0f}, {0.0f, 3.0f - ride});
  box(scene, signal, "post", {0.2f, 4.2f, 0.2f}, 0x3A3F4B, {0.0f, 2.1f - ride, kBehind});
  part(scene, signal, "red lamp", engine::make_cylinder(0.28f, 0.25f, engine::Axis::z), material(0xE5484D, 0.9f),
       {0.0f, 4.5f - ride, kBehind - 0.2f});
  // Both lamps occupy the same spot, so exactly one should be active at a time; swapping their
  // active flags changes the light's colour.
  part(scene, signal, "green lamp", engine::make_cylinder(0.28f, 0.25f, engine::Axis::z), material(0x3CC46A, 0.9f),
       {0.0f, 4.5f - ride, kBehind - 0.2f})
      .set_active(false);
}

// Ten points, 36 degrees apart, alternate between the outer and inner radius. The first lies at 90
// degrees, so one tip points straight up.
std::vector<glm::vec2> star_outline(float outer, float inner) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = 1.5707964f + static_cast<float>(i) * 0.62831855f;
    const float r = i % 2 ? inner : outer;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

void build_star(engine::Scene& scene, GameObject& root, glm::vec2 at, int index) {
  // Built on the first call and shared by every star after that, so it must not be altered for a
  // single star.
  static const engine::MeshPtr kStarMesh = engine::make_extruded_polygon(star_outline(0.55f, 0.24f), 0.22f);
  GameObject& star =
      part(scene, root, "star" + std::to_string(index + 1), kStarMesh, material(0xFFC83D, 0.45f), {at.x, at.y, 0.0f});
  star.set_tag("star" + std::to_string(index + 1));
  auto& c = star.add_component<engine::CircleCollider>();
  c.radius = 0.7f;
  c.set_trigger(true);
  // Stars turn slowly so they catch the light.
  auto& spin = star.add_component<engine::anim::Animator>();
  engine::anim::Clip clip;
  clip.name = "spin";
  clip.duration = 2.5f;
  clip.loop = true;
  clip.add_key("", engine::anim::Channel::rotation, 0.0f, {0.0f, 0.0f, 0.0f});
  // The last key is a full turn from the first, so the loop restarts without a visible jump.
  clip.add_key("", engine::anim::Channel::rotation, 2.5f, {0.0f, 360.0f, 0.0f});
  spin.add_clip(std::move(clip));
}

// Edges the bike drops off (pit lips and drops) carry striped warning boards on both sides of
// the ribbon, so the hazard reads before the rider gets there.
void build_edge_warnings(engine::Scene& scene, GameObject& root, const LevelLayout& l) {
  GameObject& marks = scene.create("edge warnings", &root);
  const unsigned stripe = l.mode == 0 ? 0xFFC83D : 0xF2F2F2;
  const unsigned band = l.mode == 0 ? 0x1A1A1A : 0xE5484D;
  // Testing i + 1 against the size keeps an empty ground line from wrapping below zero.
  for (std::size_t i = 0; i + 1 < l.ground.size(); ++i) {
    const glm::vec2 a = l.ground[i], b = l.ground[i + 1];
    // Only a steep fall in the direction of travel counts: at most 0.6 m along and at least 1.5 m
    // down. From (10, 2) to (10.2, -1) is 0.2 along and 3 down, so it gets boards; a rising wall
    // gives a negative drop and is skipped.
    if (b.x - a.x > 0.6f || a.y - b.y < 1.5f) continue;
    for (float z : {-kTrackDepth / 2 - 0.25f, kTrackDepth / 2 + 0.25f}) {
      GameObject& board = scene.create("warning", &marks);
      // Four stripes of 0.45 m make a board 1.8 m wide, so centring it 0.9 m before the edge puts
      // its far end exactly at the lip.
      board.transform().set_local_position({a.x - 0.9f, a.y, z});
      box(scene, board, "post", {0.12f, 1.1f, 0.12f}, 0x3A3F4B, {0.0f, 0.55f, 0.0f});
      for (int k = 0; k < 4; ++k)
        box(scene, board, "stripe", {0.45f, 0.3f, 0.06f}, k % 2 ? band : stripe,
            {-0.675f + 0.45f * static_cast<float>(k), 0.95f, 0.0f}, 0.25f);
    }
  }
}

}  // namespace

// Mode 0 and any unknown mode share the default greys, so a lookup cannot fail.
CourseColors course_colors(int mode) {
  switch (mode) {
    case 1: return {0xC9955E, 0xE6CB98};  // boardwalk planks over the sand
    case 2: return {0x5A6275, 0x2E323C};  // asphalt a shade lighter than the night around it
    case 3: return {0xB8603E, 0x9A5236};
    default: return {0x9EA3AB, 0x6A6E75};
  }
}

GameObject& build_layout(engine::Scene& scene, GameObject& parent, const LevelLayout& layout) {
  GameObject& root = scene.create("Level " + std::to_string(layout.level), &parent);
  build_ground(scene, root, layout);
  build_start_light(scene, root, layout);
  build_finish(scene, root, layout);
  for (std::size_t i = 0; i < layout.checkpoints.size(); ++i)
    build_signal(scene, root, layout, layout.checkpoints[i], static_cast<int>(i));
  // Stars past the third in the layout are ignored.
  for (std::size_t i = 0; i < layout.stars.size() && i < 3; ++i)
    build_star(scene, root, layout.stars[i], static_cast<int>(i));
  build_scenery(scene, root, layout);
  build_start_crowd(scene, root, layout);
  build_edge_warnings(scene, root, layout);
  for (const TrackPiece& piece : layout.pieces) build_track_piece(scene, root, {layout.level, layout.mode}, piece);
  return root;
}

}  // namespace game
