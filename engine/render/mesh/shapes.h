#pragma once
// Procedural meshes: the engine's primitive shapes and the extruded course. Every mesh is centred
// on its object's origin unless noted; flat faces get flat normals, round ones smooth normals.
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/mesh/mesh.h"

namespace engine {

enum class Axis { x, y, z };

/// A box of full size `size` (metres): 24 vertices, 12 triangles.
std::shared_ptr<Mesh> make_box(const glm::vec3& size = glm::vec3(1.0f));
/// A closed cylinder of `radius` and full `length` along `axis` (wheels: Axis::z).
std::shared_ptr<Mesh> make_cylinder(float radius = 0.5f, float length = 1.0f, Axis axis = Axis::y, int segments = 24);
/// A capsule of `radius` and full `length` (tip to tip, at least 2 * radius) along `axis`.
std::shared_ptr<Mesh> make_capsule(float radius = 0.5f, float length = 2.0f, Axis axis = Axis::y, int segments = 16,
                                   int rings = 4);
/// A flat quad in the x-y plane of full `size`, facing -z (towards the default camera).
std::shared_ptr<Mesh> make_quad(const glm::vec2& size = glm::vec2(1.0f));

/// A closed polygon in the x-y plane (either winding, may be concave, no self-crossing) extruded
/// from z = -depth/2 to +depth/2: front and back caps plus one quad per edge.
/// n points: 2n + 4n vertices, 2(n-2) + 2n triangles. Empty mesh (and a warning) if n < 3.
std::shared_ptr<Mesh> make_extruded_polygon(std::span<const glm::vec2> outline, float depth);

struct ChainExtrudeDef {
  float depth = 4.0f;      ///< along z, centred on z = 0
  float thickness = 1.5f;  ///< how far the solid reaches below the riding line
  float lip = 0.12f;       ///< height of the darker strip along the top of the front face; 0: none
  float top_tint = 1.15f;  ///< the riding surface reads lighter than the front
  float lip_tint = 0.6f;
};

/// A ground line (points left to right or right to left, any count >= 2) as a solid ribbon: a top
/// face along the line, front and back faces reaching `thickness` below it, a bottom and two end
/// caps. With s = n-1 segments and f front strips (2 with a lip, else 1):
/// s(12 + 4f) + 8 vertices and s(6 + 2f) + 4 triangles. Empty mesh (and a warning) if n < 2.
std::shared_ptr<Mesh> make_extruded_chain(std::span<const glm::vec2> points, const ChainExtrudeDef& def = {});

}  // namespace engine
