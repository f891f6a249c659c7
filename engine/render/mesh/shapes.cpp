/*
 * Builds box, cylinder, capsule, quad and extruded meshes by feeding vertices with outward normals
 * to a MeshBuilder local to each call. The builder takes the winding from those normals, so
 * corners only have to run around a face, but a wrong normal turns the face away. Round shapes are
 * stacks of rings made along y, with along() swapping axes per vertex. An outline or line with too
 * few points logs a warning and gives an empty mesh.
 */
#include "engine/render/mesh/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"
#include "engine/render/mesh/mesh_builder.h"
#include "engine/render/mesh/triangulate.h"

namespace engine {

namespace {

/// Shapes are made along +y; this turns y into the asked axis.
glm::vec3 along(Axis axis, const glm::vec3& v) {
  // Swapping two axes mirrors the shape instead of rotating it, which reverses the winding. The
  // normals must go through the same swap so that the builder can correct it.
  switch (axis) {
    case Axis::x: return {v.y, v.x, v.z};
    case Axis::z: return {v.x, v.z, v.y};
    case Axis::y: break;
  }
  return v;
}

/// Joins two rings of `count + 1` vertices (the seam is doubled) starting at `a` and `b`.
void join_rings(MeshBuilder& mb, std::uint32_t a, std::uint32_t b, int count) {
  for (int s = 0; s < count; ++s) {
    const auto u = static_cast<std::uint32_t>(s);
    mb.quad(a + u, a + u + 1, b + u + 1, b + u);
  }
}

std::uint32_t ring(MeshBuilder& mb, Axis axis, int segments, float radius, float y, float normal_y,
                   float normal_radial) {
  const std::uint32_t first = static_cast<std::uint32_t>(mb.vertex_count());
  for (int s = 0; s <= segments; ++s) {
    // The modulo puts the last vertex back at angle 0, exactly on the first, so rounding leaves no
    // gap: with 8 segments, s = 8 gives t = 0.
    const float t = glm::two_pi<float>() * static_cast<float>(s % segments) / static_cast<float>(segments);
    const glm::vec3 dir{std::cos(t), 0.0f, std::sin(t)};
    const glm::vec3 normal = dir * normal_radial + glm::vec3(0.0f, normal_y, 0.0f);
    mb.vertex(along(axis, dir * radius + glm::vec3(0.0f, y, 0.0f)), along(axis, normal));
  }
  return first;
}

void cap(MeshBuilder& mb, Axis axis, int segments, float radius, float y, float normal_y) {
  const std::uint32_t centre = mb.vertex(along(axis, {0.0f, y, 0.0f}), along(axis, {0.0f, normal_y, 0.0f}));
  // The rim is a new ring with axial normals; sharing the side's vertices would shade the sharp
  // edge as round.
  const std::uint32_t rim = ring(mb, axis, segments, radius, y, normal_y, 0.0f);
  for (int s = 0; s < segments; ++s) {
    const auto u = static_cast<std::uint32_t>(s);
    mb.triangle(centre, rim + u, rim + u + 1);
  }
}

}  // namespace

std::shared_ptr<Mesh> make_box(const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  MeshBuilder mb;
  for (int axis = 0; axis < 3; ++axis) {
    // The other two axes: axis 1 gives u = 2 and v = 0. The sign tables walk around the face, as
    // quad() needs.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = side;
      glm::vec3 corners[4];
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        corners[k][axis] = side * h[axis];
        corners[k][u] = su[k] * h[u];
        corners[k][v] = sv[k] * h[v];
      }
      mb.flat_quad(corners[0], corners[1], corners[2], corners[3], normal);
    }
  }
  return mb.build();
}

std::shared_ptr<Mesh> make_cylinder(float radius, float length, Axis axis, int segments) {
  segments = std::max(segments, 3);
  const float h = length * 0.5f;
  MeshBuilder mb;
  const std::uint32_t bottom = ring(mb, axis, segments, radius, -h, 0.0f, 1.0f);
  const std::uint32_t top = ring(mb, axis, segments, radius, h, 0.0f, 1.0f);
  join_rings(mb, bottom, top, segments);
  cap(mb, axis, segments, radius, h, 1.0f);
  cap(mb, axis, segments, radius, -h, -1.0f);
  return mb.build();
}

std::shared_ptr<Mesh> make_capsule(float radius, float length, Axis axis, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  // length includes both round ends: radius 0.5 and length 2 leave body = 0.5. A length under 2 *
  // radius gives a sphere of the full radius.
  const float body = std::max(length * 0.5f - radius, 0.0f);
  MeshBuilder mb;
  // Latitude rows from the top pole to the bottom pole; the two equator rows bound the body.
  std::vector<std::uint32_t> rows;
  for (int half = 0; half < 2; ++half) {
    for (int k = 0; k <= rings; ++k) {
      const float step = static_cast<float>(k) / static_cast<float>(rings) * glm::half_pi<float>();
      // With rings = 2 the rows lie at 90, 45, 0, then 0, -45, -90 degrees. Sine and cosine give
      // the position on a unit circle and, unscaled, the smooth normal.
      const float lat = half == 0 ? glm::half_pi<float>() - step : -step;
      const float y = std::sin(lat), r = std::cos(lat);
      rows.push_back(ring(mb, axis, segments, radius * r, radius * y + (half == 0 ? body : -body), y, r));
    }
  }
  // The two equator rows join into the straight body; when body is 0 they coincide and the builder
  // skips those triangles.
  for (std::size_t k = 0; k + 1 < rows.size(); ++k) join_rings(mb, rows[k], rows[k + 1], segments);
  return mb.build();
}

std::shared_ptr<Mesh> make_quad(const glm::vec2& size) {
  const glm::vec2 h = size * 0.5f;
  MeshBuilder mb;
  mb.flat_quad({-h.x, -h.y, 0.0f}, {h.x, -h.y, 0.0f}, {h.x, h.y, 0.0f}, {-h.x, h.y, 0.0f}, {0.0f, 0.0f, -1.0f});
  return mb.build();
}

std::shared_ptr<Mesh> make_extruded_polygon(std::span<const glm::vec2> outline, float depth) {
  MeshBuilder mb;
  const std::size_t n = outline.size();
  if (n < 3) {
    log::warning("make_extruded_polygon: an outline needs at least 3 points, got ", n);
    return mb.build();
  }
  const float hz = depth * 0.5f;
  const auto triangles = triangulate(outline);
  for (float side : {-1.0f, 1.0f}) {
    const auto first = static_cast<std::uint32_t>(mb.vertex_count());
    for (const glm::vec2& p : outline) mb.vertex({p, side * hz}, {0.0f, 0.0f, side});
    for (const auto& t : triangles) mb.triangle(first + t[0], first + t[1], first + t[2]);
  }
  // Outward side normals: to the right of each edge when the outline runs counter-clockwise.
  const float winding = signed_area2(outline) >= 0.0f ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    // In a counter-clockwise square the edge (0,0) to (1,0) has d = (1, 0) and out = (0, -1), away
    // from the inside. A repeated point has len 0: the test avoids the division, and the builder
    // drops its triangles.
    const glm::vec2 out = len > 0.0f ? glm::vec2(d.y, -d.x) / len * winding : glm::vec2(0.0f);
    mb.flat_quad({a, -hz}, {b, -hz}, {b, hz}, {a, hz}, {out, 0.0f});
  }
  return mb.build();
}

std::shared_ptr<Mesh> make_extruded_chain(std::span<const glm::vec2> points, const ChainExtrudeDef& def) {
  MeshBuilder mb;
  const std::size_t n = points.size();
  if (n < 2) {
    log::warning("make_extruded_chain: a ground line needs at least 2 points, got ", n);
    return mb.build();
  }
  const float hz = def.depth * 0.5f;
  const float lip = std::clamp(def.lip, 0.0f, def.thickness);
  const glm::vec3 top_tint(def.top_tint), lip_tint(def.lip_tint), plain(1.0f), bottom_tint(0.75f);
  // drop goes straight down y, not along the segment's normal, so neighbouring segments meet
  // without gaps where the slope changes.
  auto at = [](glm::vec2 p, float drop, float z) { return glm::vec3(p.x, p.y - drop, z); };

  for (std::size_t i = 0; i + 1 < n; ++i) {
    const glm::vec2 a = points[i], b = points[i + 1];
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    glm::vec2 up = len > 0.0f ? glm::vec2(-d.y, d.x) / len : glm::vec2(0.0f, 1.0f);
    // Keeps the top facing up whichever way the points run: (1,0) to (0,0) first gives (0, -1),
    // which becomes (0, 1).
    if (up.y < 0.0f) up = -up;
    mb.flat_quad(at(a, 0, -hz), at(b, 0, -hz), at(b, 0, hz), at(a, 0, hz), {up, 0.0f}, top_tint);
    // Front (towards the camera): the lip strip, then the body down to the bottom.
    float from = 0.0f;
    if (lip > 0.0f) {
      mb.flat_quad(at(a, 0, -hz), at(b, 0, -hz), at(b, lip, -hz), at(a, lip, -hz), {0, 0, -1}, lip_tint);
      from = lip;
    }
    mb.flat_quad(at(a, from, -hz), at(b, from, -hz), at(b, def.thickness, -hz), at(a, def.thickness, -hz), {0, 0, -1},
                 plain);
    mb.flat_quad(at(a, 0, hz), at(b, 0, hz), at(b, def.thickness, hz), at(a, def.thickness, hz), {0, 0, 1}, plain);
    mb.flat_quad(at(a, def.thickness, -hz), at(b, def.thickness, -hz), at(b, def.thickness, hz),
                 at(a, def.thickness, hz), {0, -1, 0}, bottom_tint);
  }
  // End caps face away from the line.
  auto end_cap = [&](glm::vec2 p, glm::vec2 inward) {
    // Only the sign of x counts: a line running right has inward.x > 0 at its first point, so that
    // cap faces -x.
    const float sx = inward.x >= 0.0f ? -1.0f : 1.0f;
    mb.flat_quad(at(p, 0, -hz), at(p, 0, hz), at(p, def.thickness, hz), at(p, def.thickness, -hz), {sx, 0, 0}, plain);
  };
  end_cap(points[0], points[1] - points[0]);
  end_cap(points[n - 1], points[n - 2] - points[n - 1]);
  return mb.build();
}

}  // namespace engine
