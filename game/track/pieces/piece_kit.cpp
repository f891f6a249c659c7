/*
 * Turns a piece's level entry into checked numbers and mode colours, and makes the objects,
 * materials, colliders and clips that builders assemble. A builder reads its parameters through
 * Site, makes a root under the layout and hangs children on it in local coordinates. The look
 * helpers build on one another: box_look makes a mesh and material for look, which creates a child
 * and draws on it. Clips work the other way round: keys are added first, then the finished clip is
 * moved into an animator. The colour and material tables are function statics shared by all
 * callers.
 */
#include "game/track/pieces/piece_kit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/pose_while_seen.h"
#include "engine/core/log.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/piece_kinds.h"

namespace game::track {

// The rows are filled by position, so their order must follow the fields of Palette; reordering
// the struct alone would silently shift the colours.
const Palette& palette(int mode) {
  // Warehouse concrete and hazard yellow; Miami boardwalk and pastels; Mega City steel and neon;
  // Rocky Mountain sandstone and timber.
  static const std::array<Palette, 4> kModes{{
      {0x8F949C, 0x4A4F58, 0x9A7446, 0xD9B77A, 0x4A3520, 0xFFC83D, 0x1A1A1A, 0xF28C28},
      {0xE9D3A6, 0x6FA8B8, 0xB98A55, 0xF0D29A, 0x6B4A2A, 0xFFFFFF, 0xFF6F91, 0x3FC1C9},
      {0x5B6478, 0x2B3140, 0x6E6A66, 0xB9B2A6, 0x2A2522, 0x29E0F5, 0x141821, 0xE83FD1},
      {0xB8603E, 0x5A4634, 0x8A5A32, 0xD6A46A, 0x3D2716, 0xF2F2F2, 0xC0392B, 0x3F7A4A},
  }};
  // A mode outside the table takes the nearest row: -1 gives row 0 and 7 gives row 3. The
  // reference stays valid because the table is static.
  return kModes[static_cast<std::size_t>(std::clamp(mode, 0, 3))];
}

// The materials are made once, on the first call, and then shared. Pieces of the same mode hold
// the same pointers, so changing a material's properties shows on all of them; swap the pointer to
// change a single object.
const SwapLooks& swap_looks(int mode) {
  static const std::array<SwapLooks, 4> kLooks = [] {
    static constexpr unsigned kPipe[] = {0xC4C9D1, 0x7FC8D8, 0x8A93A8, 0x9C8F7A};
    static constexpr unsigned kContainer[] = {0x2F6FA8, 0xF28C28, 0xE83FD1, 0x3F7A4A};
    std::array<SwapLooks, 4> looks;
    for (std::size_t i = 0; i < 4; ++i) {
      looks[i].pipe = paint(kPipe[i]);
      // See-through enough to show the rider inside, solid enough to show the pipe.
      looks[i].pipe_see_through = paint(kPipe[i], 0.1f, 0.28f);
      looks[i].container = paint(kContainer[i]);
    }
    return looks;
  }();
  return kLooks[static_cast<std::size_t>(std::clamp(mode, 0, 3))];
}

// The kind's table decides which keys exist, their fallback and their range; the entry can only
// override the value. With a fallback of 4 and a range of 1 to 10, an entry of 25 gives 10, while
// a missing or non-numeric one gives 4.
float Site::number(const char* key) const {
  const PieceParam* kind = find_piece_param(piece.type, key);
  if (!kind) {
    // A builder asking for a parameter its kind does not list is a programming fault.
    engine::log::error("track piece \"", piece.type, "\" has no parameter \"", key, "\"");
    // The build goes on after the log line, and this zero has not been through any range.
    return 0.0f;
  }
  float v = kind->fallback;
  if (piece.params.is_object()) {
    auto it = piece.params.find(key);
    if (it != piece.params.end() && it->is_number()) v = it->get<float>();
  }
  // NaN must be caught before the clamp, since its comparisons are all false and std::clamp would
  // pass it on. Infinity also takes the fallback here instead of a limit.
  if (!std::isfinite(v)) v = kind->fallback;
  return std::clamp(v, kind->lo, kind->hi);
}

// Rounding goes to the nearest whole number, halves away from zero: 2.5 gives 3, where a plain
// cast would give 2.
int Site::count(const char* key) const { return static_cast<int>(std::lround(number(key))); }

// The layout need not be the level's top object: build_ship passes its own root as the layout, so
// its water hangs beneath the crossing.
engine::GameObject& piece_root(const Site& site, const std::string& name) {
  return child(site.scene, site.layout, name, glm::vec3(site.piece.position, 0.0f));
}

engine::GameObject& child(engine::Scene& scene, engine::GameObject& parent, const std::string& name, glm::vec3 position,
                          float angle_deg) {
  engine::GameObject& o = scene.create(name, &parent);
  o.transform().set_local_position(position);
  if (angle_deg != 0.0f) o.transform().set_local_euler_angles({0.0f, 0.0f, angle_deg});
  return o;
}

// Each call makes a new material. Code that draws many alike parts, such as plank_look, calls it
// once and reuses the pointer.
engine::MaterialPtr paint(unsigned color, float emission, float alpha) {
  auto m = engine::Material::make(engine::rgb_hex(color, alpha));
  m->emission = emission;
  return m;
}

void draw(engine::GameObject& o, engine::MeshPtr mesh, engine::MaterialPtr material) {
  o.add_component<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

engine::GameObject& look(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         engine::MeshPtr mesh, engine::MaterialPtr material, glm::vec3 position, float angle_deg) {
  engine::GameObject& o = child(scene, parent, name, position, angle_deg);
  draw(o, std::move(mesh), std::move(material));
  return o;
}

engine::GameObject& box_look(engine::Scene& scene, engine::GameObject& parent, const std::string& name, glm::vec3 size,
                             unsigned color, glm::vec3 position, float angle_deg, float emission) {
  return look(scene, parent, name, engine::make_box(size), paint(color, emission), position, angle_deg);
}

// The collider is 1 deep around z 0 whatever the depth of the look, so contact happens in the
// middle of the ribbon and not at its edges.
engine::BoxCollider& solid_box(engine::GameObject& o, glm::vec2 size, glm::vec2 center, float friction) {
  auto& c = o.add_component<engine::BoxCollider>();
  c.size = {size.x, size.y, 1.0f};
  c.center = {center.x, center.y, 0.0f};
  c.set_friction(friction);
  return c;
}

engine::BoxCollider& trigger_box(engine::GameObject& o, glm::vec2 size, glm::vec2 center) {
  auto& c = o.add_component<engine::BoxCollider>();
  c.size = {size.x, size.y, 1.0f};
  c.center = {center.x, center.y, 0.0f};
  c.set_trigger(true);
  return c;
}

engine::Rigidbody& kinematic_body(engine::GameObject& o) {
  auto& body = o.add_component<engine::Rigidbody>();
  body.set_kinematic(true);
  return body;
}

engine::GameObject& carried_ground(engine::Scene& scene, engine::GameObject& o) {
  engine::GameObject& surface = child(scene, o, "surface");
  surface.set_tag("Ground");
  return surface;
}

void plank_look(engine::Scene& scene, engine::GameObject& o, glm::vec2 size, glm::vec2 center, unsigned color,
                bool cracked, unsigned crack_color) {
  // Boards run across the ribbon, so their joints pass under the wheels and show the speed.
  const int boards = std::max(1, static_cast<int>(size.x / 0.5f));
  // The boards stretch to fill the length exactly: 3.3 gives 6 boards of pitch 0.55. The minimum
  // of one board keeps this division from meeting zero.
  const float pitch = size.x / static_cast<float>(boards);
  const auto board = engine::make_box({pitch - 0.06f, size.y, kTrackDepth});
  const auto wood = paint(color);
  for (int i = 0; i < boards; ++i) {
    // The half step finds a board's middle. For a length of 8 centred on 4, the first board lies
    // at 0.25 and the last at 7.75.
    const float x = center.x - size.x / 2 + pitch * (static_cast<float>(i) + 0.5f);
    look(scene, o, "board", board, wood, {x, center.y, 0.0f});
  }
  if (!cracked) return;
  const auto crack = paint(crack_color);
  // Every second board gets two cracks, a slanted one on the front face and a flat one on top.
  // Both stand slightly proud of the wood, because surfaces in the same plane would flicker.
  for (int i = 0; i < boards; i += 2) {
    const float x = center.x - size.x / 2 + pitch * (static_cast<float>(i) + 0.5f);
    look(scene, o, "crack", engine::make_box({0.05f, size.y * 0.8f, 0.02f}), crack,
         {x + 0.08f, center.y, -kTrackDepth / 2 - 0.01f}, 25.0f);
    look(scene, o, "crack", engine::make_box({pitch * 0.5f, 0.03f, kTrackDepth * 0.6f}), crack,
         {x - 0.05f, center.y + size.y / 2 + 0.005f, 0.3f}, 0.0f);
  }
}

void stripe_look(engine::Scene& scene, engine::GameObject& parent, float length, glm::vec3 position,
                 const Palette& colors) {
  // At least two tiles are laid so that both colours show. A length of 1.8 gives 4 tiles of 0.45,
  // the first centred 0.675 left of the middle.
  const int n = std::max(2, static_cast<int>(length / 0.4f));
  const float w = length / static_cast<float>(n);
  const auto a = paint(colors.stripe, 0.2f), b = paint(colors.band);
  const auto tile = engine::make_box({w, 0.14f, 0.04f});
  for (int i = 0; i < n; ++i)
    look(scene, parent, "stripe", tile, i % 2 ? b : a,
         position + glm::vec3(-length / 2 + w * (static_cast<float>(i) + 0.5f), 0.0f, 0.0f));
}

engine::anim::Animator& waiting_animator(engine::GameObject& o, engine::anim::Clip c) {
  auto& animator = o.add_component<engine::anim::Animator>();
  animator.add_clip(std::move(c));
  animator.set_enabled(false);
  return animator;
}

// The animator stays enabled, unlike in waiting_animator. Out of view the objects keep an old
// pose, so a collider among them would be in the wrong place.
engine::anim::Animator& scenery_animator(engine::GameObject& o, engine::anim::Clip c) {
  auto& animator = o.add_component<engine::anim::Animator>();
  animator.add_clip(std::move(c));
  o.add_component<engine::anim::PoseWhileSeen>();
  return animator;
}

engine::anim::Clip clip(const std::string& name, float duration, bool loop) {
  engine::anim::Clip c;
  c.name = name;
  c.duration = duration;
  c.loop = loop;
  return c;
}

// The end key is a full turn from the start, so the loop closes without a jump. The axis must have
// length 1, as it scales the angle: length 2 would give two turns.
engine::anim::Clip spin_clip(const std::string& path, glm::vec3 axis, float seconds) {
  engine::anim::Clip c = clip("spin", seconds, true);
  c.add_key(path, engine::anim::Channel::rotation, 0.0f, glm::vec3(0.0f));
  c.add_key(path, engine::anim::Channel::rotation, seconds, axis * 360.0f);
  return c;
}

}  // namespace game::track
