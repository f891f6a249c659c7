/*
 * Turns each collider's settings into outlines around its center in local space and hands them to
 * the ShapeBuilder as polygons, circles or a chain.
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <array>

#include "engine/physics/shape_builder.h"

namespace engine {

void BoxCollider::build(ShapeBuilder& out) const {
  const glm::vec2 c(center);
  // A negative size gives the same rectangle, so the corners still run counter-clockwise from the
  // lower left.
  const glm::vec2 h = glm::abs(glm::vec2(size)) * 0.5f;
  const std::array<glm::vec2, 4> corners{c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y),
                                         c + glm::vec2(-h.x, h.y)};
  out.polygon(corners);
}

void CircleCollider::build(ShapeBuilder& out) const { out.circle(glm::vec2(center), radius); }

void CapsuleCollider::build(ShapeBuilder& out) const {
  const glm::vec2 c(center);
  const float r = std::abs(radius);
  // With height 2 and radius 0.5 this is 0.5: the cap centres lie 0.5 from the middle and the ends
  // reach 1.
  const float half_bar = std::abs(height) * 0.5f - r;
  // No length is left between the caps, and the bar would have no area.
  if (half_bar <= 0.0f) return out.circle(c, r);
  const glm::vec2 along = direction == 0 ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f, 1.0f);
  const glm::vec2 across(along.y, along.x);
  const std::array<glm::vec2, 4> bar{c - along * half_bar - across * r, c + along * half_bar - across * r,
                                     c + along * half_bar + across * r, c - along * half_bar + across * r};
  out.polygon(bar);
  out.circle(c - along * half_bar, r);
  out.circle(c + along * half_bar, r);
}

void PolygonCollider::build(ShapeBuilder& out) const {
  // The offset goes into a copy, so building again does not add center twice.
  std::vector<glm::vec2> p(points);
  for (glm::vec2& v : p) v += glm::vec2(center);
  out.polygon(p);
}

void EdgeCollider::build(ShapeBuilder& out) const {
  std::vector<glm::vec2> p(points);
  for (glm::vec2& v : p) v += glm::vec2(center);
  out.chain(p, loop, one_sided);
}

}  // namespace engine
