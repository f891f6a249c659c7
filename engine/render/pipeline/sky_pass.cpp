#include "engine/render/pipeline/sky_pass.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera/camera.h"
#include "engine/render/pipeline/shaders.h"
#include "engine/render/sky/backdrop.h"

namespace engine {

gl::Program& SkyPass::program(const Backdrop& backdrop, bool columns) {
  const int theme = std::clamp(static_cast<int>(backdrop.theme), 0, 3);
  gl::Program& p = programs_[theme][columns ? 1 : 0];
  if (!p.valid()) {
    p = gl::Program::compile(columns ? "sky columns" : "sky", shaders::sky_vertex,
                             shaders::sky_fragment_for(theme, columns));
    p.use();
    p.set("u_columns", 0);
  }
  const SkyStyle& s = sky_style(backdrop.theme);
  p.use();
  p.set("u_top", s.top);
  p.set("u_horizon_color", s.horizon);
  p.set("u_bottom", s.bottom);
  p.set("u_horizon", s.horizon_height);
  p.set("u_far", s.far_color);
  p.set("u_near", s.near_color);
  p.set("u_accent", s.accent);
  return p;
}

void SkyPass::prepare(const Backdrop& backdrop, const Camera& camera, const glm::ivec4& viewport,
                      const gl::UnitQuad& quad) {
  if (!framebuffer_) framebuffer_ = gl::make_framebuffer();
  if (!columns_) columns_ = gl::make_texture();
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  if (columns_width_ != viewport.z) {
    glBindTexture(GL_TEXTURE_2D, columns_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, viewport.z, 1, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, columns_.id(), 0);
    columns_width_ = viewport.z;
  }
  const gl::Program& p = program(backdrop, true);
  p.set("u_viewport", glm::vec4(viewport));
  p.set("u_scroll", camera.transform().position().x * backdrop.parallax);
  glViewport(0, 0, viewport.z, 1);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  quad.draw();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void SkyPass::draw(const Backdrop& backdrop, const Camera& camera, const glm::ivec4& viewport,
                   const gl::UnitQuad& quad) {
  const gl::Program& p = program(backdrop, false);
  p.set("u_viewport", glm::vec4(viewport));
  p.set("u_scroll", camera.transform().position().x * backdrop.parallax);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, columns_.id());
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  quad.draw();
  glDepthMask(GL_TRUE);
}

}  // namespace engine
