#include "engine/render/mesh/mesh.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t next_mesh_id() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Mesh::Mesh() : id_(next_mesh_id()) {}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) : id_(next_mesh_id()) {
  set(std::move(vertices), std::move(indices));
}

void Mesh::set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // Built a vertex at a time, the arrays hold up to twice what they need, for as long as the mesh
  // lives (a course's track and props are some MB of them).
  vertices_.shrink_to_fit();
  indices_.shrink_to_fit();
  ++version_;
  update_bounds();
}

void Mesh::update_bounds() {
  if (vertices_.empty()) {
    min_ = max_ = glm::vec3(0.0f);
    return;
  }
  min_ = max_ = vertices_.front().position;
  for (const Vertex& v : vertices_) {
    min_ = glm::min(min_, v.position);
    max_ = glm::max(max_, v.position);
  }
}

}  // namespace engine
