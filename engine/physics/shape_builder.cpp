/*
 * Maps outline points into the body's frame, drops points that nearly coincide, checks what is
 * left and creates Box2D fixtures from it. The polygon, circle and chain calls follow the same
 * path: map, check, then add, which applies the collider's material, trigger flag and filter and
 * collects the new fixture. A refusal happens before the first add of a call, so a rejected
 * outline leaves no partial shape behind.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail.h"

namespace engine {
namespace {

using physics_detail::to_b2;

// Points closer than this are one point (Box2D welds below half a slop and asserts on less).
constexpr float kWeld = 2.0f * b2_linearSlop;
// Box2D asserts on outlines with no area; refuse anything thinner than this.
constexpr float kMinArea = 1e-5f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
float cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise convex hull without collinear or welded points.
std::vector<glm::vec2> hull(std::vector<glm::vec2> p) {
  std::sort(p.begin(), p.end(),
            [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Each point is compared with all kept ones, since sorting by x can put other points between two
  // close neighbours.
  std::vector<glm::vec2> welded;
  for (const glm::vec2& v : p)
    if (std::none_of(welded.begin(), welded.end(), [&](const glm::vec2& w) { return glm::distance(v, w) < kWeld; }))
      welded.push_back(v);
  if (welded.size() < 3) return {};
  std::vector<glm::vec2> h(2 * welded.size());
  std::size_t k = 0;
  // Lower edge, left to right: a point is popped unless the walk turns left there, which removes
  // collinear points too.
  for (const glm::vec2& v : welded) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], v) <= 0.0f) --k;
    h[k++] = v;
  }
  // Upper edge, walked back from the last point but one; t keeps the finished lower edge from
  // being popped.
  for (std::size_t i = welded.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], welded[i]) <= 0.0f) --k;
    h[k++] = welded[i];
  }
  // The walk ends on the point it began with, so the repeat is cut. Points on one line leave just
  // 2, which polygon refuses.
  h.resize(k - 1);
  return h;
}

// Shoelace sum, positive for counter-clockwise outlines, as hull returns them.
float area(std::span<const glm::vec2> p) {
  float a = 0.0f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return 0.5f * a;
}

}  // namespace

ShapeBuilder::ShapeBuilder(b2Body& body, Collider& collider, const glm::mat4& to_body, bool dynamic)
    : body_(body), collider_(collider), to_body_(to_body), dynamic_(dynamic) {}

glm::vec2 ShapeBuilder::map(const glm::vec2& local) const {
  const glm::vec4 p = to_body_ * glm::vec4(local, 0.0f, 1.0f);
  return {p.x, p.y};
}

float ShapeBuilder::scale() const {
  const float sx = glm::length(glm::vec2(to_body_[0]));
  const float sy = glm::length(glm::vec2(to_body_[1]));
  // A circle cannot become an ellipse, so the larger axis wins: scale 2 by 3 turns radius 0.5 into
  // 1.5.
  return std::max(sx, sy);
}

void ShapeBuilder::refuse(const char* what) const {
  log::error("collider on \"", collider_.game_object().name(), "\": ", what, "; it has no shape in the world");
}

void ShapeBuilder::add(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = std::max(0.0f, collider_.friction());
  def.restitution = std::clamp(collider_.bounciness(), 0.0f, 1.0f);
  def.isSensor = collider_.is_trigger();
  // Shapes weigh by area; the body rescales that to its own mass. Triggers weigh nothing.
  def.density = dynamic_ && !collider_.is_trigger() ? 1.0f : 0.0f;
  // Stores the address, not a copy, so it holds only while the collider stays where it is.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
  def.filter = physics_detail::filter_for(collider_.game_object().layer(), collider_.ignored_pairs_ > 0);
  // Box2D clones the shape, so callers may pass a local one.
  fixtures_.push_back(body_.CreateFixture(&def));
}

void ShapeBuilder::polygon(std::span<const glm::vec2> local_points) {
  std::vector<glm::vec2> pts;
  pts.reserve(local_points.size());
  for (const glm::vec2& p : local_points) {
    const glm::vec2 m = map(p);
    if (!std::isfinite(m.x) || !std::isfinite(m.y)) return refuse("an outline point is not a number");
    pts.push_back(m);
  }
  const std::vector<glm::vec2> h = hull(std::move(pts));
  if (h.size() < 3 || area(h) < kMinArea) return refuse("its outline has no area");
  // A fan of pieces of at most 8 corners from the first corner; each is convex.
  constexpr std::size_t kMax = b2_maxPolygonVertices;
  // Neighbouring pieces share a corner, so no gap opens. With 10 corners the first piece takes
  // corners 0 to 7 and the second 0, 7, 8 and 9.
  for (std::size_t start = 1; start + 1 < h.size(); start += kMax - 2) {
    const std::size_t end = std::min(h.size(), start + kMax - 1);
    b2Vec2 v[kMax];
    int n = 0;
    v[n++] = to_b2(h[0]);
    for (std::size_t i = start; i < end; ++i) v[n++] = to_b2(h[i]);
    std::vector<glm::vec2> piece;
    for (int i = 0; i < n; ++i) piece.push_back({v[i].x, v[i].y});
    // A sliver is skipped alone, as the outline as a whole has already passed.
    if (n < 3 || area(piece) < kMinArea) continue;
    b2PolygonShape shape;
    shape.Set(v, n);
    add(shape);
  }
}

void ShapeBuilder::circle(const glm::vec2& local_center, float local_radius) {
  const float r = local_radius * scale();
  const glm::vec2 c = map(local_center);
  if (!std::isfinite(r) || r < kWeld || !std::isfinite(c.x) || !std::isfinite(c.y))
    return refuse("its radius is too small or not a number");
  b2CircleShape shape;
  shape.m_p = to_b2(c);
  shape.m_radius = r;
  add(shape);
}

void ShapeBuilder::chain(std::span<const glm::vec2> local_points, bool loop, bool one_sided) {
  std::vector<b2Vec2> v;
  for (const glm::vec2& p : local_points) {
    const glm::vec2 m = map(p);
    if (!std::isfinite(m.x) || !std::isfinite(m.y)) return refuse("a line point is not a number");
    // Measured from the last kept point, so a run of tiny steps still adds a point once it has
    // gone far enough.
    if (!v.empty() && glm::distance(m, glm::vec2(v.back().x, v.back().y)) < kWeld) continue;
    v.push_back(to_b2(m));
  }
  // CreateLoop closes the line itself, so a repeated first point is dropped.
  if (loop && v.size() > 1 && b2Distance(v.front(), v.back()) < kWeld) v.pop_back();
  if (v.size() < (loop ? 3u : 2u)) return refuse("its line needs more distinct points");
  // Box2D's chains are solid to the right of the walk; ours to the left.
  std::reverse(v.begin(), v.end());
  // An open chain also needs a neighbour beyond each end. Continuing the end segments straight,
  // (0,0) to (2,0) gets (-2,0) and (4,0), so the ends do not act as corners.
  auto make = [&](const std::vector<b2Vec2>& pts) {
    b2ChainShape shape;
    const int n = static_cast<int>(pts.size());
    if (loop) shape.CreateLoop(pts.data(), n);
    else shape.CreateChain(pts.data(), n, pts[0] + (pts[0] - pts[1]), pts[n - 1] + (pts[n - 1] - pts[n - 2]));
    add(shape);
  };
  make(v);
  if (!one_sided) {
    // A chain is solid on one side only, so a second one walked the other way covers the back.
    std::reverse(v.begin(), v.end());
    make(v);
  }
}

}  // namespace engine
