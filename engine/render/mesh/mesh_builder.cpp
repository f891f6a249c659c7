#include "engine/render/mesh/mesh_builder.h"

namespace engine {

std::uint32_t MeshBuilder::vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec3& tint) {
  vertices_.push_back({position, normal, tint});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vertex& va = vertices_[a];
  const Vertex& vb = vertices_[b];
  const Vertex& vc = vertices_[c];
  const glm::vec3 cross = glm::cross(vb.position - va.position, vc.position - va.position);
  if (glm::dot(cross, cross) < 1e-14f) return;
  // The world is seen through a mirrored view (x right, y up, looking along +z), so a face that
  // is counter-clockwise on screen has its geometric cross product pointing away from the viewer.
  const glm::vec3 facing = va.normal + vb.normal + vc.normal;
  if (glm::dot(cross, facing) > 0.0f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

void MeshBuilder::flat_quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                            const glm::vec3& normal, const glm::vec3& tint) {
  const std::uint32_t ia = vertex(a, normal, tint);
  const std::uint32_t ib = vertex(b, normal, tint);
  const std::uint32_t ic = vertex(c, normal, tint);
  const std::uint32_t id = vertex(d, normal, tint);
  quad(ia, ib, ic, id);
}

std::shared_ptr<Mesh> MeshBuilder::build() { return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_)); }

}  // namespace engine
