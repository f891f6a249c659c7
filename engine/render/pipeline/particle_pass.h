#pragma once
// Draws particle systems as camera-facing billboards, one instanced draw per system.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/objects.h"
#include "engine/render/gl/program.h"

namespace engine {

class Camera;
class ParticleSystem;

class ParticlePass {
 public:
  bool init();
  /// Draws `systems` seen through `camera`; returns the number of particles drawn.
  int draw(const std::vector<ParticleSystem*>& systems, const Camera& camera, const glm::mat4& view_projection,
           int& draw_calls);

 private:
  struct Instance {
    glm::vec4 position_size;
    glm::vec4 color;
    float rotation;
  };
  gl::Program program_;
  bool program_failed_ = false;  // reported once by the compile, not tried again every frame
  gl::VertexArray vao_;
  gl::Buffer corners_;
  gl::Buffer instances_;
  std::vector<Instance> scratch_;
};

}  // namespace engine
