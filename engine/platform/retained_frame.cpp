/*
 * Keeps one framebuffer object with a colour and a depth-stencil renderbuffer, all made for a
 * single size. bind() rebuilds them when the size changes and leaves the framebuffer bound for
 * drawing; present() then blits its colour to the default framebuffer. A rebuild goes through
 * release(), which also clears holds_, so a caller that asks holds_frame() after bind() knows to
 * draw the new buffer whole.
 */
#include "engine/platform/retained_frame.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace engine {

RetainedFrame::~RetainedFrame() = default;  // GL objects go in release(), while the context lives

bool RetainedFrame::bind(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return false;
  if (size != size_) {
    release();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::warning("desktop: no off-screen frame buffer of ", size.x, "x", size.y, "; every frame is drawn whole");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      release();
      size_ = size;  // do not try again at this size
      return false;
    }
    size_ = size;
  }
  // Zero here means an earlier attempt at this same size failed: size_ matched, so the rebuild
  // above was skipped.
  if (!fbo_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

void RetainedFrame::present() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A blit obeys the scissor test, so a box left on by clipped drawing would cut the copy down to
  // that rectangle.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RetainedFrame::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  size_ = {0, 0};
  holds_ = false;
}

}  // namespace engine
