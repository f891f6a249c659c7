#include "engine/render/mesh/triangulate.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {
float cross2(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool inside_triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  // Counter-clockwise a, b, c; points on an edge count as inside so touching ears are refused.
  return cross2(a, b, p) >= 0.0f && cross2(b, c, p) >= 0.0f && cross2(c, a, p) >= 0.0f;
}
}  // namespace

float signed_area2(std::span<const glm::vec2> outline) {
  float area = 0.0f;
  for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

std::vector<std::array<std::uint32_t, 3>> triangulate(std::span<const glm::vec2> outline) {
  std::vector<std::array<std::uint32_t, 3>> out;
  const std::size_t n = outline.size();
  if (n < 3) return out;
  // Work on a counter-clockwise ring of indices.
  std::vector<std::uint32_t> ring(n);
  for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<std::uint32_t>(i);
  if (signed_area2(outline) < 0.0f) std::reverse(ring.begin(), ring.end());

  std::size_t guard = 0;
  std::size_t i = 0;
  while (ring.size() > 3) {
    const std::size_t m = ring.size();
    if (guard >= m) {
      // No ear left: drop a vertex that lies on the line of its neighbours (it adds no area) and
      // go on; if there is none the outline crosses itself and the rest is given up.
      std::size_t flat = m;
      for (std::size_t k = 0; k < m && flat == m; ++k) {
        const glm::vec2 a = outline[ring[(k + m - 1) % m]], b = outline[ring[k]], c = outline[ring[(k + 1) % m]];
        const float scale = glm::length(c - a) * glm::length(b - a) + 1e-12f;
        if (std::fabs(cross2(a, b, c)) <= 1e-6f * scale) flat = k;
      }
      if (flat == m) break;
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(flat));
      guard = 0;
      i = 0;
      continue;
    }
    const std::uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    const glm::vec2 a = outline[ia], b = outline[ib], c = outline[ic];
    bool ear = cross2(a, b, c) > 0.0f;
    for (std::size_t k = 0; ear && k < m; ++k) {
      const std::uint32_t ip = ring[k];
      if (ip == ia || ip == ib || ip == ic) continue;
      const glm::vec2 p = outline[ip];
      if (p == a || p == b || p == c) continue;  // repeated points of a keyhole outline
      ear = !inside_triangle(p, a, b, c);
    }
    if (ear) {
      out.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      guard = 0;
      if (i >= ring.size()) i = 0;
    } else {
      i = (i + 1) % m;
      ++guard;
    }
  }
  if (ring.size() == 3 && cross2(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0.0f)
    out.push_back({ring[0], ring[1], ring[2]});
  return out;
}

}  // namespace engine
