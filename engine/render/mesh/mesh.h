#pragma once
// Mesh: triangles in object space with a normal and a colour tint per vertex (the tint lets one
// mesh carry a lighter top face or a darker lip under one material). Shared between renderers
// with std::shared_ptr; the renderer uploads it once per id and version.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 0.0f, -1.0f};
  glm::vec3 tint{1.0f};  ///< multiplies the material colour
};

class Mesh {
 public:
  Mesh();
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t triangle_count() const { return indices_.size() / 3; }
  /// Replaces the geometry; bumps version() so the renderer uploads it again.
  void set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  /// Axis-aligned bounds in object space.
  const glm::vec3& bounds_min() const { return min_; }
  const glm::vec3& bounds_max() const { return max_; }

  /// Unique per mesh for the process; names its GPU copy.
  std::uint64_t id() const { return id_; }
  std::uint32_t version() const { return version_; }

 private:
  void update_bounds();

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  glm::vec3 min_{0.0f};
  glm::vec3 max_{0.0f};
  std::uint64_t id_;
  std::uint32_t version_ = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
