#pragma once
// The shared kit of the track-piece builders: where a piece stands and what it was given, the
// mode's colours, and the few object, look, body and clip helpers every piece is made of.
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"
#include "game/track/track_piece.h"

namespace game::track {

/// Depth of the riding ribbon (z from -2 to 2) and the z where props stand just behind it.
inline constexpr float kTrackDepth = 4.0f;
inline constexpr float kBehind = 3.2f;

/// The colours of one mode's pieces (0xRRGGBB).
struct Palette {
  unsigned deck;   ///< solid riding surfaces
  unsigned frame;  ///< steel, posts and housings
  unsigned wood;   ///< planks that hold
  unsigned loose;  ///< planks that break: lighter, with dark cracks
  unsigned crack;
  unsigned stripe;  ///< warning stripes, with `band` between them
  unsigned band;
  unsigned accent;  ///< the mode's own accent (neon, paint)
};
const Palette& palette(int mode);

/// The shared looks that the wheels swap: a pipe's own and see-through ones and a container's.
struct SwapLooks {
  engine::MaterialPtr pipe, pipe_see_through, container;
};
const SwapLooks& swap_looks(int mode);

/// One piece being built: its scene, the layout it joins, its entry of the level file and the mode.
struct Site {
  engine::Scene& scene;
  engine::GameObject& layout;
  const TrackPiece& piece;
  int mode;

  const Palette& colors() const { return palette(mode); }
  /// Parameter `key` of the entry (its default when absent), within the range the piece's kind
  /// gives it; the loader has already refused values outside it.
  float number(const char* key) const;
  /// A whole-number parameter, the same way.
  int count(const char* key) const;
};

/// The piece's root: a child of the layout named `name` at the entry's position.
engine::GameObject& piece_root(const Site& site, const std::string& name);
/// An empty child at local `position`, turned `angle_deg` about z.
engine::GameObject& child(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                          glm::vec3 position = glm::vec3(0.0f), float angle_deg = 0.0f);
engine::MaterialPtr paint(unsigned color, float emission = 0.0f, float alpha = 1.0f);
/// Draws `mesh` on `o` itself.
void draw(engine::GameObject& o, engine::MeshPtr mesh, engine::MaterialPtr material);
/// A child that only looks: `mesh` at local `position`, turned `angle_deg` about z.
engine::GameObject& look(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         engine::MeshPtr mesh, engine::MaterialPtr material, glm::vec3 position,
                         float angle_deg = 0.0f);
/// A box that only looks.
engine::GameObject& box_look(engine::Scene& scene, engine::GameObject& parent, const std::string& name, glm::vec3 size,
                             unsigned color, glm::vec3 position, float angle_deg = 0.0f, float emission = 0.0f);

engine::BoxCollider& solid_box(engine::GameObject& o, glm::vec2 size, glm::vec2 center = glm::vec2(0.0f),
                               float friction = 0.9f);
engine::BoxCollider& trigger_box(engine::GameObject& o, glm::vec2 size, glm::vec2 center = glm::vec2(0.0f));
/// A body that only animation or scripts move.
engine::Rigidbody& kinematic_body(engine::GameObject& o);
/// The riding surface of a moving part: a "Ground" child of `o` (which has the kinematic body)
/// to take the part's solid shapes. It has no body of its own, so the wheels do not take the
/// part for a loose plank that drops away; its shapes move with `o`'s body and carry the bike.
engine::GameObject& carried_ground(engine::Scene& scene, engine::GameObject& o);

/// Planks of `size` (x length, y thickness) across the ribbon centred on `o`'s origin plus
/// `center`, with gaps between the boards; `cracked` marks breakable wood.
void plank_look(engine::Scene& scene, engine::GameObject& o, glm::vec2 size, glm::vec2 center, unsigned color,
                bool cracked, unsigned crack_color);
/// Warning stripes along a bar of `length` at local `position` on the front face.
void stripe_look(engine::Scene& scene, engine::GameObject& parent, float length, glm::vec3 position,
                 const Palette& colors);

/// An animator on `o` holding `clip`, switched off until a trigger sets it going.
engine::anim::Animator& waiting_animator(engine::GameObject& o, engine::anim::Clip clip);
/// An animator on `o` playing `clip` for the look alone, posing only while a camera could see
/// it: nothing it moves may carry a collider or a body.
engine::anim::Animator& scenery_animator(engine::GameObject& o, engine::anim::Clip clip);
/// A one-shot clip named `name` lasting `duration` seconds.
engine::anim::Clip clip(const std::string& name, float duration, bool loop = false);
/// A looping spin of the object at `path` about `axis` (one turn every `seconds`).
engine::anim::Clip spin_clip(const std::string& path, glm::vec3 axis, float seconds);

}  // namespace game::track
