#pragma once
// Renderer: draws a scene into the GL context current on this thread. For each enabled camera, in
// increasing depth: clear (sky, colour or depth), opaque meshes, see-through meshes back to front,
// then particles. The UI draws after it in the same context.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/gl/damage.h"

namespace engine {

class Scene;
class Camera;

struct RenderStats {
  int cameras = 0;
  int draw_calls = 0;
  int meshes = 0;
  int particles = 0;
  long long triangles = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Compiles shaders; needs a current GL 3.3 core context. False (and an error logged) if not.
  /// render() calls it on first use.
  bool init();
  bool ready() const;

  /// Draws `scene` into a drawable of `drawable_size` pixels. Sets each camera's pixel size.
  /// With no camera, clears to dark grey and logs once. With a `clip`, only those pixels are
  /// cleared and drawn.
  void render(Scene& scene, glm::ivec2 drawable_size, const PixelRect* clip = nullptr);

  const RenderStats& stats() const { return stats_; }
  /// Frees GPU copies of meshes no longer held by anything (called every 120 frames by render()).
  void collect_garbage();

 private:
  void draw_camera(Scene& scene, Camera& camera, glm::ivec2 drawable_size, const PixelRect* clip);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace engine
