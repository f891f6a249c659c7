#pragma once
// The collider shapes. Sizes are in the object's local space and scale with its transform; only
// their outline in the x-y plane takes part.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

/// A rectangle of `size` (x, y) around `center`.
class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

 protected:
  void build(ShapeBuilder& out) const override;
};

/// A disc of `radius` around `center`.
class CircleCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  void build(ShapeBuilder& out) const override;
};

/// A rounded bar: `height` end to end (caps included) along local x (direction 0) or y
/// (direction 1), `radius` thick. Shorter than its width it is a disc.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

 protected:
  void build(ShapeBuilder& out) const override;
};

/// A convex outline through `points` (local x, y, any order; the hull is taken). Outlines of
/// more than 8 corners are split into several pieces.
class PolygonCollider : public Collider {
 public:
  std::vector<glm::vec2> points;

 protected:
  void build(ShapeBuilder& out) const override;
};

/// A line through `points` (local x, y), closed when `loop`. Two-sided unless `one_sided`, when
/// only the left side of the walk from the first point to the last is solid (a ground written
/// left to right is solid from above). Smooth over its inner corners either way.
class EdgeCollider : public Collider {
 public:
  std::vector<glm::vec2> points;
  bool loop = false;
  bool one_sided = false;

 protected:
  void build(ShapeBuilder& out) const override;
};

}  // namespace engine
