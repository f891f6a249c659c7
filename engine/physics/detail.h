#pragma once
// Internals of the physics layer shared by its sources: conversions between the engine's vectors
// and Box2D's, the process-wide layer table, and the list of live worlds.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Collider;
class PhysicsWorld;
class GameObject;
}  // namespace engine

namespace engine::physics_detail {

/// The x-y part of an engine vector as Box2D's.
inline b2Vec2 to_b2(const glm::vec3& v) { return {v.x, v.y}; }
/// An engine 2D vector as Box2D's.
inline b2Vec2 to_b2(const glm::vec2& v) { return {v.x, v.y}; }
/// A Box2D vector in the course plane (z = 0).
inline glm::vec3 to_vec3(const b2Vec2& v) { return {v.x, v.y, 0.0f}; }
/// A Box2D vector as an engine 2D vector.
inline glm::vec2 to_vec2(const b2Vec2& v) { return {v.x, v.y}; }

/// The turn about z of a rotation (radians): exact for pure z turns, the yaw part otherwise.
inline float z_turn(const glm::quat& q) {
  return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}
/// A turn of `radians` about z.
inline glm::quat about_z(float radians) { return glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f)); }
/// The same from a rotation's cosine and sine, without trigonometry (half-angle formulas).
inline glm::quat about_z(const b2Rot& r) {
  if (r.c > -0.9f) {
    const float ch = std::sqrt(0.5f * (1.0f + r.c));
    return {ch, 0.0f, 0.0f, r.s / (2.0f * ch)};
  }
  const float sh = std::sqrt(0.5f * (1.0f - r.c));
  return {r.s / (2.0f * sh), 0.0f, 0.0f, sh};
}

/// True when no part of `v` is NaN or infinite.
inline bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
/// A limit Box2D accepts: not negative, never NaN, infinity as a very large number.
inline float limit(float v) {
  if (std::isnan(v) || v < 0.0f) return 0.0f;
  return std::isfinite(v) ? v : 1.0e9f;
}
/// A number Box2D accepts: NaN as 0, infinities clamped.
inline float number(float v) {
  if (std::isnan(v)) return 0.0f;
  return std::clamp(v, -1.0e9f, 1.0e9f);
}

/// The collision matrix: bit j of row i set when layers i and j touch. Read on every new pair.
inline constinit std::array<std::uint32_t, 32> layer_rows = [] {
  std::array<std::uint32_t, 32> rows{};
  rows.fill(0xFFFFFFFFu);
  return rows;
}();
/// True when shapes on layers `a` and `b` may touch.
inline bool rows_collide(unsigned a, unsigned b) { return (layer_rows[a & 31u] >> (b & 31u)) & 1u; }

struct LayerTable {
  std::array<std::string, 32> names;
  LayerTable() { reset(); }
  void reset() {
    names = {};
    names[0] = "Default";
    layer_rows.fill(0xFFFFFFFFu);
  }
};
/// The process-wide layer names and collision matrix.
LayerTable& layers();

/// Fixture filter data as this layer uses it (Box2D's own bits are not used): the category holds
/// the collider's layer, the group is 1 when the collider is in an ignored pair.
inline b2Filter filter_for(int layer, bool in_ignored_pair) {
  b2Filter f;
  f.categoryBits = static_cast<std::uint16_t>(layer >= 0 && layer < 32 ? layer : 0);
  f.maskBits = 0xFFFF;
  f.groupIndex = in_ignored_pair ? 1 : 0;
  return f;
}

/// The collider a fixture was made for (its user data).
inline Collider* collider_of(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

/// One key for an unordered pair of collider ids: the lower id in the high half.
inline std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
  const std::uint64_t lo = std::min(a, b), hi = std::max(a, b);
  return (lo << 32) | hi;
}

/// Every world alive in the process, so a change of the layer matrix reaches all of them.
std::vector<PhysicsWorld*>& live_worlds();

/// Sum of the transform versions of `object` and its parents: it changes whenever any of them moves.
unsigned pose_stamp(const GameObject& object);

/// The same for many objects in a row, reusing the parent's stamp while siblings follow each other.
class StampCache {
 public:
  /// pose_stamp(object), with the parent's part reused from the previous call when it is the same.
  unsigned of(const GameObject& object);

 private:
  const GameObject* parent_ = nullptr;
  unsigned parent_stamp_ = 0;
};

}  // namespace engine::physics_detail
