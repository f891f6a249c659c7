/*
 * Draws the procedural sky in two steps: a vertex program captures one vec4 per viewport column
 * into a buffer, then a quad over the viewport reads it back as a buffer texture. The row must
 * come before the sky program is set up, because both steps get their program from the same
 * method, which leaves the one it returns current. Rows outlive a render and are found again by
 * theme, viewport size and scroll.
 */
#include "engine/render/pipeline/sky_pass.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera/camera.h"
#include "engine/render/pipeline/shaders.h"
#include "engine/render/sky/backdrop.h"

namespace engine {

gl::Program& SkyPass::program(int theme, bool columns) {
  gl::Program& p = programs_[theme][columns ? 1 : 0];
  if (!p.valid()) {
    if (columns) {
      p = gl::Program::compile_capture("sky columns", shaders::sky_columns_vertex_for(theme),
                                       shaders::sky_columns_output);
    } else {
      p = gl::Program::compile("sky", shaders::sky_vertex, shaders::sky_fragment_for(theme));
      p.use();
      p.set("u_columns", 0);
    }
  }
  const SkyStyle& s = sky_style(static_cast<SkyTheme>(theme));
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

const SkyPass::Row& SkyPass::row(const RowKey& key) {
  const auto same = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.key == key; });
  if (same != rows_.end()) {
    same->render = render_;
    return *same;
  }
  // A row last read in an earlier render may be overwritten, but one read in this render may not,
  // so a second sky with a different key gets another row.
  auto free = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.render != render_; });
  if (free == rows_.end()) {
    free = rows_.emplace(rows_.end());
    free->buffer = gl::make_buffer();
    free->texture = gl::make_texture();
  }
  Row& row = *free;
  // Width alone sizes the storage: 1280 columns take 1280 * 4 * 4 = 20480 bytes. A new height or
  // scroll only rewrites the values.
  if (row.width != key.size.x) {
    glBindBuffer(GL_TEXTURE_BUFFER, row.buffer.id());
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(key.size.x) * 4 * sizeof(float), nullptr, GL_DYNAMIC_COPY);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    glBindTexture(GL_TEXTURE_BUFFER, row.texture.id());
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, row.buffer.id());
    row.width = key.size.x;
  }
  if (!points_) points_ = gl::make_vertex_array();
  const gl::Program& p = program(key.theme, true);
  // The origin stays zero because the columns program reads only width and height, so viewports of
  // equal size can share a row.
  p.set("u_viewport", glm::vec4(0.0f, 0.0f, glm::vec2(key.size)));
  p.set("u_scroll", key.scroll);
  glEnable(GL_RASTERIZER_DISCARD);
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, row.buffer.id());
  glBeginTransformFeedback(GL_POINTS);
  glBindVertexArray(points_.id());
  glDrawArrays(GL_POINTS, 0, key.size.x);
  glEndTransformFeedback();
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
  glDisable(GL_RASTERIZER_DISCARD);
  row.key = key;
  row.render = render_;
  return row;
}

void SkyPass::draw(const Backdrop& backdrop, const Camera& camera, const glm::ivec4& viewport,
                   const gl::UnitQuad& quad) {
  const int theme = std::clamp(static_cast<int>(backdrop.theme), 0, 3);
  const float scroll = camera.transform().position().x * backdrop.parallax;
  const Row& columns = row({theme, {viewport.z, viewport.w}, scroll});
  const gl::Program& p = program(theme, false);
  p.set("u_viewport", glm::vec4(viewport));
  p.set("u_scroll", scroll);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_BUFFER, columns.texture.id());
  // The quad lies at depth 1.0, equal to the cleared depth, so GL_LESS would reject it there.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  quad.draw();
  glDepthMask(GL_TRUE);
}

}  // namespace engine
