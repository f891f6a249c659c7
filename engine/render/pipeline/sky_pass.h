#pragma once
// Draws a scene's Backdrop behind the world. Each frame starts with a row of the viewport's width
// holding what depends on the column alone (where a tower or a peak stands and how tall it is),
// so the sky's pixels only add what changes with height.
#include <glm/glm.hpp>

#include "engine/render/gl/objects.h"
#include "engine/render/gl/program.h"

namespace engine {

class Backdrop;
class Camera;

class SkyPass {
 public:
  /// Works out the columns of `viewport` (pixels) for this frame. Call before the frame's own
  /// drawing starts: it draws into a framebuffer of its own and leaves depth and scissor off.
  void prepare(const Backdrop& backdrop, const Camera& camera, const glm::ivec4& viewport, const gl::UnitQuad& quad);
  /// Draws the sky on the far plane, where the depth buffer is still clear, never writing it.
  void draw(const Backdrop& backdrop, const Camera& camera, const glm::ivec4& viewport, const gl::UnitQuad& quad);

 private:
  gl::Program& program(const Backdrop& backdrop, bool columns);

  gl::Program programs_[4][2];  // per theme: the sky, its columns; compiled when a scene first shows it
  gl::Framebuffer framebuffer_;
  gl::Texture columns_;
  int columns_width_ = 0;
};

}  // namespace engine
