#pragma once
// The last drawn frame kept in an off-screen buffer, so a frame where little changed redraws only
// its damaged pixels there and copies the whole to the back buffer (whose contents after a swap
// are undefined). Frames where everything changes skip it and draw straight to the back buffer.
#include <glm/vec2.hpp>

#include "engine/render/gl/damage.h"

namespace engine {

class RetainedFrame {
 public:
  RetainedFrame() = default;
  ~RetainedFrame();
  RetainedFrame(const RetainedFrame&) = delete;
  RetainedFrame& operator=(const RetainedFrame&) = delete;

  /// Binds the buffer (made or resized to `size`) for drawing; false when the GL refuses it.
  bool bind(glm::ivec2 size);
  /// Copies it to the window's back buffer and binds that again.
  void present();
  /// Whether it holds a complete frame of the current size.
  bool holds_frame() const { return holds_; }
  void set_holds_frame(bool holds) { holds_ = holds; }
  /// Frees the GL objects (context current).
  void release();

 private:
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
  bool holds_ = false;
};

}  // namespace engine
