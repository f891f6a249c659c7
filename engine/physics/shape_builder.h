#pragma once
// ShapeBuilder: turns a collider's outline, given in its object's local space, into Box2D
// fixtures on the body that carries it. Degenerate outlines are refused with a log line instead
// of reaching Box2D's asserts.
#include <span>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

namespace engine {

class Collider;

class ShapeBuilder {
 public:
  /// `to_body` maps the collider object's local space to the body's frame.
  ShapeBuilder(b2Body& body, Collider& collider, const glm::mat4& to_body, bool dynamic);

  /// A convex outline; the hull of the points is taken and split when it has more than 8 corners.
  void polygon(std::span<const glm::vec2> local_points);
  /// A disc.
  void circle(const glm::vec2& local_center, float local_radius);
  /// A line through the points; see EdgeCollider for the sides.
  void chain(std::span<const glm::vec2> local_points, bool loop, bool one_sided);

  std::vector<b2Fixture*>& fixtures() { return fixtures_; }

 private:
  glm::vec2 map(const glm::vec2& local) const;
  float scale() const;
  void add(const b2Shape& shape);
  void refuse(const char* what) const;

  b2Body& body_;
  Collider& collider_;
  glm::mat4 to_body_;
  bool dynamic_;
  std::vector<b2Fixture*> fixtures_;
};

}  // namespace engine
