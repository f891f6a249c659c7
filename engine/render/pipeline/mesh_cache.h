#pragma once
// GPU copies of meshes, one per mesh id, uploaded again when the mesh's version changes and
// dropped once nothing holds the mesh any more.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/objects.h"
#include "engine/render/mesh/mesh.h"

namespace engine {

struct GpuMesh {
  gl::VertexArray vao;
  gl::Buffer vertices;
  gl::Buffer indices;
  GLsizei index_count = 0;
  std::uint32_t version = 0;
  std::weak_ptr<const Mesh> source;
};

class MeshCache {
 public:
  /// The GPU copy of `mesh`, uploading it first when new or changed. Needs a current context.
  const GpuMesh& get(const MeshPtr& mesh);
  /// Frees copies whose mesh is gone.
  void collect_garbage();
  std::size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::uint64_t, GpuMesh> entries_;
};

}  // namespace engine
