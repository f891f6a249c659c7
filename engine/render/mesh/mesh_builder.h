#pragma once
// Collects vertices and triangles for the shape generators. Every triangle is wound so that it
// faces the way its vertex normals point: the generators never have to get winding right by hand,
// even after swapping axes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/mesh/mesh.h"

namespace engine {

class MeshBuilder {
 public:
  std::uint32_t vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec3& tint = glm::vec3(1.0f));
  /// Adds a, b, c facing along their normals; a degenerate triangle is skipped.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// Two triangles over a quad whose corners run around its edge (either direction).
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  /// Four new vertices sharing `normal` and `tint`, joined as one quad.
  void flat_quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec3& normal, const glm::vec3& tint = glm::vec3(1.0f));

  std::size_t vertex_count() const { return vertices_.size(); }
  std::shared_ptr<Mesh> build();

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
