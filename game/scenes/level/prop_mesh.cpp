/*
 * Turns simple solids and flat pieces into triangles of one shared mesh. Each shape is defined as
 * a unit part centred on the origin, and matrix() sizes, turns and moves it into place. Flat faces
 * go through face(), which may drop them; the sides of cones and cylinders go to the builder
 * directly. Parts pile up in builder_ until build() hands over the mesh and starts again.
 */
#include "game/scenes/level/prop_mesh.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace game {

namespace {

// Applied to a point from the last line up: size, then turns about x, y and z in degrees, then the
// move. Sizes should be non-zero on all three axes, even for flat parts, because the normals need
// this matrix's inverse.
glm::mat4 matrix(const Place& at) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), at.centre);
  m = glm::rotate(m, glm::radians(at.turn.z), {0.0f, 0.0f, 1.0f});
  m = glm::rotate(m, glm::radians(at.turn.y), {0.0f, 1.0f, 0.0f});
  m = glm::rotate(m, glm::radians(at.turn.x), {1.0f, 0.0f, 0.0f});
  return glm::scale(m, at.size);
}

}  // namespace

// Splits 0xRRGGBB into 0..1 channels: 0xF28C28 gives 242, 140 and 40 over 255, about (0.95, 0.55,
// 0.16).
glm::vec3 tint_of(unsigned rgb) {
  return glm::vec3(static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                   static_cast<float>(rgb & 0xFF)) /
         255.0f;
}

// A flat face of the unit part: corners in part space, the normal turned with the part.
void PropMesh::face(const glm::mat4& m, const glm::vec3* corners, int n, glm::vec3 normal, glm::vec3 tint) {
  // The inverse transpose keeps normals perpendicular under uneven scaling, where the plain matrix
  // would tilt them.
  const glm::vec3 world_normal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(m))) * normal);
  // Every camera of a level looks at the course from the front and above: faces turned away
  // from the track or down to the ground are never seen, and cost vertices on every frame.
  if (world_normal.z > 0.9f || world_normal.y < -0.9f) return;
  std::uint32_t first = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t v = builder_.vertex(glm::vec3(m * glm::vec4(corners[i], 1.0f)), world_normal, tint);
    if (i == 0) first = v;
  }
  // A fan from the first corner, so corners must form a convex outline in order; four give two
  // triangles.
  for (int i = 1; i + 1 < n; ++i)
    builder_.triangle(first, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1);
}

void PropMesh::box(const Place& at, unsigned rgb) {
  const glm::mat4 m = matrix(at);
  const glm::vec3 t = tint_of(rgb);
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-0.5f, 0.5f}) {
      // The other two axes, in cyclic order: for axis 1 (y), u is z and v is x.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      glm::vec3 c[4];
      const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
      for (int k = 0; k < 4; ++k) {
        c[k][axis] = side;
        c[k][u] = us[k];
        c[k][v] = vs[k];
      }
      glm::vec3 n(0.0f);
      n[axis] = side * 2.0f;
      face(m, c, 4, n, t);
    }
}

void PropMesh::cylinder(const Place& at, unsigned rgb, int segments) { cone(at, rgb, segments, 1.0f); }

// `top` is the upper radius as a share of the lower: 1 gives a cylinder, 0 a point. At least three
// segments are needed for a solid.
void PropMesh::cone(const Place& at, unsigned rgb, int segments, float top) {
  const glm::mat4 m = matrix(at);
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  const glm::vec3 t = tint_of(rgb);
  const float step = 6.2831853f / static_cast<float>(segments);
  std::vector<glm::vec3> bottom, upper;
  for (int i = 0; i < segments; ++i) {
    const float a = step * static_cast<float>(i);
    bottom.push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
    upper.push_back({0.5f * top * std::cos(a), 0.5f, 0.5f * top * std::sin(a)});
  }
  // Flat-shaded sides: each a quad (or a triangle to the tip) with its own normal.
  const float slope = 0.5f * (1.0f - top);
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % segments;
    // The normal points through the middle of the side: with 6 segments the first faces 30
    // degrees.
    const float a = step * (static_cast<float>(i) + 0.5f);
    const glm::vec3 n{std::cos(a), slope, std::sin(a)};
    const glm::vec3 wn = glm::normalize(nm * n);
    // Adds fresh vertices for each side, since shared ones could not carry two normals.
    auto put = [&](const glm::vec3& p) { return builder_.vertex(glm::vec3(m * glm::vec4(p, 1.0f)), wn, t); };
    if (top > 0.0f) builder_.quad(put(bottom[i]), put(bottom[j]), put(upper[j]), put(upper[i]));
    else builder_.triangle(put(bottom[i]), put(bottom[j]), put({0.0f, 0.5f, 0.0f}));
  }
  face(m, bottom.data(), segments, {0.0f, -1.0f, 0.0f}, t);
  if (top > 0.0f) face(m, upper.data(), segments, {0.0f, 1.0f, 0.0f}, t);
}

void PropMesh::roof(const Place& at, unsigned rgb) {
  const glm::mat4 m = matrix(at);
  const glm::vec3 t = tint_of(rgb);
  for (float z : {-0.5f, 0.5f}) {
    const glm::vec3 end[3] = {{-0.5f, -0.5f, z}, {0.5f, -0.5f, z}, {0.0f, 0.5f, z}};
    face(m, end, 3, {0.0f, 0.0f, z * 2.0f}, t);
  }
  const glm::vec3 left[4] = {{-0.5f, -0.5f, -0.5f}, {0.0f, 0.5f, -0.5f}, {0.0f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
  // The slope runs along (0.5, 1), so (-1, 0.5) is perpendicular to it.
  face(m, left, 4, {-1.0f, 0.5f, 0.0f}, t);
  const glm::vec3 right[4] = {{0.5f, -0.5f, -0.5f}, {0.0f, 0.5f, -0.5f}, {0.0f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}};
  face(m, right, 4, {1.0f, 0.5f, 0.0f}, t);
  const glm::vec3 base[4] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
  face(m, base, 4, {0.0f, -1.0f, 0.0f}, t);
}

void PropMesh::deck(const Place& at, unsigned rgb) {
  const glm::vec3 c[4] = {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f}};
  face(matrix(at), c, 4, {0.0f, 1.0f, 0.0f}, tint_of(rgb));
}

// Faces -z, towards the track; turned 180 degrees about y it would be dropped by face().
void PropMesh::panel(const Place& at, unsigned rgb) {
  const glm::vec3 c[4] = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
  face(matrix(at), c, 4, {0.0f, 0.0f, -1.0f}, tint_of(rgb));
}

engine::MeshPtr PropMesh::build() {
  engine::MeshPtr mesh = builder_.build();
  // A fresh builder keeps later parts out of the mesh just returned.
  builder_ = {};
  return mesh;
}

}  // namespace game
