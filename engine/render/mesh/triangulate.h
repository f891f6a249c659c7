#pragma once
// Ear clipping for simple polygons (no self-crossing), either winding, convex or concave.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// Twice the signed area: positive when the outline runs counter-clockwise (x right, y up).
float signed_area2(std::span<const glm::vec2> outline);
/// n - 2 triangles as index triples into `outline`; fewer when the outline is degenerate.
std::vector<std::array<std::uint32_t, 3>> triangulate(std::span<const glm::vec2> outline);

}  // namespace engine
