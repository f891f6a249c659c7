/*
 * Turns tagged volumes into Mover records. For each volume it finds the animator, takes its entry
 * clip, and makes a record of each kinematic body with a solid outline that the clip has a track
 * for. The outline is gathered once in the body's own space, then put through three world
 * matrices: the pose now and the poses at the clip's first and last keys. Comparing those boxes
 * with the clip's progress tells where the piece is in its motion. Nothing is kept between calls,
 * so a caller asks again whenever the scene has moved on.
 */
#include "tools/rider/movers.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/clip_player.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"

namespace rider {
namespace {

// The volumes that set a moving piece going when the rider passes them, whether that piece
// carries the bike, and where the piece's animator sits (the volume or a parent, else a child).
struct Volume {
  std::string_view tag;
  bool carrier;
  bool animator_below;
};
constexpr Volume kVolumes[] = {
    {"stage up trigger", true, false}, {"moving stage", true, false},
    {"big moving stage", true, false}, {"container up", true, false},
    {"ship move", true, false},        {"stage stairs", false, false},
    {"straight path", false, false},   {"straight trigger child", false, true},
};

// Starts inside out, so the first point sets all three values. With no points it stays that way,
// which is why add_movers drops an empty outline before measuring it.
struct Box {
  float near = 1e9f, far = -1e9f, top = -1e9f;
  void add(glm::vec3 p) {
    near = std::min(near, p.x);
    far = std::max(far, p.x);
    top = std::max(top, p.y);
  }
};

// The solid outline of the shapes on a moving part's own body (the colliders of `part` and of
// its children without a body of their own), in the space `to_o` maps `part`'s into.
void outline(const engine::GameObject& part, const glm::mat4& to_o, std::vector<glm::vec2>& out) {
  for (const engine::Collider* c : part.get_components<engine::Collider>()) {
    if (c->is_trigger() || !c->enabled()) continue;
    const auto add = [&](glm::vec2 p) {
      out.push_back(glm::vec2(to_o * glm::vec4(glm::vec2(c->center) + p, 0.0f, 1.0f)));
    };
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) {
      const glm::vec2 h(box->size.x / 2, box->size.y / 2);
      // All four corners are needed because the matrix may turn the box: a 4 by 1 box at 45°
      // reaches 1.77 sideways at one pair of corners, 1.06 at the other.
      for (glm::vec2 corner : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)})
        add(corner);
    } else if (const auto* poly = dynamic_cast<const engine::PolygonCollider*>(c)) {
      for (glm::vec2 p : poly->points) add(p);
    } else if (const auto* edge = dynamic_cast<const engine::EdgeCollider*>(c)) {
      for (glm::vec2 p : edge->points) add(p);
    }
  }
  // The walk stops at a child with its own Rigidbody, leaving out everything below it too.
  for (const engine::GameObject* c : part.children())
    if (c->active_self() && !c->get_component<engine::Rigidbody>()) {
      // Scale first, then rotation, then translation: this takes the child's points into its
      // parent's space, and `to_o` takes them on from there.
      const glm::mat4 local = glm::translate(glm::mat4(1.0f), c->transform().local_position()) *
                              glm::mat4_cast(c->transform().local_rotation()) *
                              glm::scale(glm::mat4(1.0f), c->transform().local_scale());
      outline(*c, to_o * local, out);
    }
}

Box bounds(const std::vector<glm::vec2>& points, const glm::mat4& to_world) {
  Box b;
  for (glm::vec2 p : points) b.add(glm::vec3(to_world * glm::vec4(p, 0.0f, 1.0f)));
  return b;
}

// The world matrix `o` has at local position `position` and local Euler angles `angles`.
glm::mat4 posed(const engine::GameObject& o, glm::vec3 position, glm::vec3 angles) {
  // The parent is taken as it stands now; only the object's own position and angles are replaced.
  const glm::mat4 parent = o.parent() ? o.parent()->transform().local_to_world() : glm::mat4(1.0f);
  return parent * glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::quat_from_euler(angles)) *
         glm::scale(glm::mat4(1.0f), o.transform().local_scale());
}

const engine::anim::Clip* entry_clip(engine::anim::ClipPlayer& player) {
  if (!player.entry_clip.empty()) return player.find_clip(player.entry_clip);
  return player.clips().empty() ? nullptr : &player.clips().front();
}

// A track without keys counts as absent, so the caller may take the front and back key of whatever
// is returned.
const engine::anim::Track* track(const engine::anim::Clip& clip, const std::string& path, engine::anim::Channel ch) {
  for (const engine::anim::Track& t : clip.tracks)
    if (t.path == path && t.channel == ch && !t.keys.empty()) return &t;
  return nullptr;
}

bool near_box(const Box& a, const Box& b, float within) {
  return std::abs(a.near - b.near) < within && std::abs(a.far - b.far) < within && std::abs(a.top - b.top) < within;
}

// The moving decks the animator started from `volume` moves.
// How fast the clip moves `o` at `time`, in the world.
glm::vec2 clip_velocity(const engine::GameObject& o, const engine::anim::Track& moves, float time, float duration) {
  constexpr float h = 1.0f / 30.0f;
  // Steps back from the clip's end so both samples fall inside it: at 1.99 s of a 2 s clip it
  // measures from about 1.967 to 2.0.
  const float from = std::clamp(time, 0.0f, std::max(0.0f, duration - h));
  const glm::vec3 step = engine::anim::sample(moves, from + h) - engine::anim::sample(moves, from);
  const glm::mat4 parent = o.parent() ? o.parent()->transform().local_to_world() : glm::mat4(1.0f);
  // The zero w keeps the parent's translation out of the velocity; its rotation and scale still
  // apply.
  return glm::vec2(parent * glm::vec4(step / h, 0.0f));
}

void add_movers(engine::GameObject& volume, const Volume& kind, const engine::GameObject* below,
                const engine::GameObject* bike, std::vector<Mover>& out) {
  engine::anim::ClipPlayer* player = kind.animator_below
                                         ? volume.get_component_in_children<engine::anim::ClipPlayer>(true)
                                         : volume.get_component_in_parent<engine::anim::ClipPlayer>();
  if (!player) return;
  const engine::anim::Clip* clip = entry_clip(*player);
  if (!clip) return;
  float volume_x = volume.transform().position().x;
  // With a box, the near edge: a volume at x 100 with centre 1 and width 6 gives 98.
  if (const auto* box = volume.get_component<engine::BoxCollider>()) volume_x += box->center.x - box->size.x / 2;
  // A body with both a position and a rotation track is recorded once. The list is per volume, so
  // two volumes sharing an animator each yield a record.
  std::vector<const engine::GameObject*> seen;
  for (const engine::anim::Track& t : clip->tracks) {
    engine::GameObject* o = t.path.empty() ? &player->game_object() : player->game_object().find(t.path);
    if (!o || std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
    auto* body = o->get_component<engine::Rigidbody>();
    if (!body || !body->is_kinematic()) continue;
    seen.push_back(o);
    std::vector<glm::vec2> shape;
    outline(*o, glm::mat4(1.0f), shape);
    if (shape.empty()) continue;
    const auto* moves = track(*clip, t.path, engine::anim::Channel::position);
    const auto* turns = track(*clip, t.path, engine::anim::Channel::rotation);
    const glm::vec3 here = o->transform().local_position(), angles = o->transform().local_euler_angles();
    const Box now = bounds(shape, o->transform().local_to_world());
    // Where the clip has no position or rotation track for the body, its present value stands in.
    const Box first =
        bounds(shape, posed(*o, moves ? moves->keys.front().value : here, turns ? turns->keys.front().value : angles));
    const Box last =
        bounds(shape, posed(*o, moves ? moves->keys.back().value : here, turns ? turns->keys.back().value : angles));
    Mover m;
    m.carrier = kind.carrier;
    m.near = now.near;
    m.far = now.far;
    m.top = now.top;
    m.start_near = first.near;
    m.end_near = last.near;
    m.end_far = last.far;
    m.end_top = last.top;
    m.volume_x = volume_x;
    m.started = player->is_active_and_enabled() && player->current_clip() == clip->name;
    // Capped at 1, so the time left never goes below zero. A quarter through a 4 s clip leaves 3
    // s; before the start all 4 s are left.
    const float done = m.started ? std::min(1.0f, player->normalized_time()) : 0.0f;
    if (moves && m.started && done < 1.0f)
      m.velocity = clip_velocity(*o, *moves, done * clip->duration, clip->duration);
    m.holds_bike = bike && bike->is_descendant_of(*o);
    m.left_s = static_cast<double>((1.0f - done) * clip->duration);
    m.motion_s = clip->duration;
    // Judged by place, not time, so a piece that is started but still pausing on its first key
    // counts as at its start.
    m.at_start = near_box(now, first, 0.05f);
    // Place alone is not enough here: a clip that ends where it began would otherwise look
    // finished before it ran.
    m.at_end = m.started && done >= 1.0f && near_box(now, last, 0.1f);
    m.under_bike = below == o;
    out.push_back(m);
  }
}

}  // namespace

std::vector<Mover> see_movers(engine::Scene& scene, float from, const engine::GameObject* below,
                              const engine::GameObject* bike) {
  std::vector<Mover> out;
  for (const Volume& kind : kVolumes)
    for (engine::GameObject* volume : scene.find_all_with_tag(kind.tag)) add_movers(*volume, kind, below, bike, out);
  // Both the present and the final deck must be more than 30 m behind. From x 100, a deck now
  // ending at 60 but finishing at 75 stays.
  std::erase_if(out, [from](const Mover& m) { return std::max(m.far, m.end_far) < from - 30.0f; });
  // Sorted by where each motion starts, so the order does not change as the pieces move.
  std::sort(out.begin(), out.end(), [](const Mover& a, const Mover& b) { return a.start_near < b.start_near; });
  return out;
}

}  // namespace rider
