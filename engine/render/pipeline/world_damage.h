#pragma once
// Which pixels of the world changed since the last frame. Everything that reaches a pixel is
// compared by value: each mesh's transform, mesh and material, and the cameras, light and
// backdrop. A moved or restyled mesh damages where it was and where it is; a change of camera,
// light or backdrop, a new drawable size, or live particles damage everything.
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/damage.h"

namespace engine {

class Scene;
class Mesh;
class MeshRenderer;

class WorldDamage {
 public:
  /// What changed between the last call and what `scene` would draw now on `size` pixels.
  /// The first call damages everything.
  Damage update(const Scene& scene, glm::ivec2 size);

 private:
  struct MeshState {
    glm::mat4 model{1.0f};
    const Mesh* mesh = nullptr;
    glm::vec4 color{0.0f};
    float emission = 0.0f;
    bool unlit = false, double_sided = false, drawn = false;
    bool same_look(const MeshState& o) const;
  };
  struct Tracked {
    MeshState state;
    PixelRect rect;
    bool seen = false;
  };
  /// Cameras, light, backdrop, as numbers (a change in any of them changes every pixel).
  void pack_globals(const Scene& scene, std::vector<float>& out) const;
  PixelRect screen_rect(const MeshState& state, const MeshRenderer& renderer) const;
  static MeshState state_of(const MeshRenderer& renderer);

  std::unordered_map<const MeshRenderer*, Tracked> meshes_;
  std::vector<float> globals_, scratch_;
  std::vector<glm::mat4> view_projections_;
  std::vector<glm::ivec4> viewports_;
  glm::ivec2 size_{-1};
  bool last_full_ = false;  // the last frame was damaged whole
  bool tracking_ = false;   // meshes_ holds every mesh as the last frame drew it
};

}  // namespace engine
