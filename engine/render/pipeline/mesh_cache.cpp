/*
 * Keeps GPU buffers in step with meshes. get() looks up the entry by mesh id and calls upload()
 * when the entry is new or its version differs; collect_garbage() later drops entries whose mesh
 * has expired. An upload leaves the mesh's vertex array bound.
 */
#include "engine/render/pipeline/mesh_cache.h"

#include <cstddef>

namespace engine {

namespace {
void upload(GpuMesh& gpu, const Mesh& mesh) {
  if (!gpu.vao) {
    gpu.vao = gl::make_vertex_array();
    gpu.vertices = gl::make_buffer();
    gpu.indices = gl::make_buffer();
    glBindVertexArray(gpu.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, tint)));
  } else {
    glBindVertexArray(gpu.vao.id());
    // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so the
    // vertex buffer must be bound again before the data call.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
  }
  const auto& v = mesh.vertices();
  const auto& i = mesh.indices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i.size() * sizeof(std::uint32_t)), i.data(),
               GL_STATIC_DRAW);
  gpu.index_count = static_cast<GLsizei>(i.size());
  gpu.version = mesh.version();
}
}  // namespace

const GpuMesh& MeshCache::get(const MeshPtr& mesh) {
  GpuMesh& gpu = entries_[mesh->id()];
  // The vertex array is tested too, because a fresh entry has version 0 and could match a mesh's
  // version by chance.
  if (!gpu.vao || gpu.version != mesh->version()) {
    upload(gpu, *mesh);
    // Held weakly, so the cache alone does not keep a mesh alive.
    gpu.source = mesh;
  }
  return gpu;
}

void MeshCache::collect_garbage() {
  std::erase_if(entries_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine
