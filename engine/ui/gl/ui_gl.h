#pragma once
// The UI's small GL layer: one shader for every quad of a draw list (solid, rounded, distance-
// field shapes, text; gradients, outlines, soft shadows, fills) and a unit quad.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/program.h"
#include "engine/ui/draw_list.h"

namespace engine::ui::gl {

class UiGl {
 public:
  /// Compiles the shader and makes the quad; false (logged) without a usable context.
  bool init();
  bool ready() const { return program_.valid(); }
  /// Sets blending and the viewport for a UI pass and remembers the state it changes.
  void begin(glm::ivec2 drawable_size);
  /// Draws one quad; `texture` is the shape's distance texture or the text line's bitmap.
  void draw(const DrawQuad& quad, unsigned texture);
  /// Puts back the state begin() changed.
  void end();
  /// Deletes the GL objects (context must be current).
  void release();

  /// A texture from RGBA8 rows top to bottom; mipmapped when asked.
  static unsigned upload_rgba(const std::uint8_t* rgba, int width, int height, bool mipmaps);
  static void delete_texture(unsigned id);

 private:
  ::engine::gl::Program program_;
  unsigned vao_ = 0, vbo_ = 0;
  int u_xform_ = -1, u_color_ = -1, u_color_bottom_ = -1, u_mode_ = -1, u_tex_ = -1, u_size_ = -1, u_expand_ = -1;
  int u_radius_ = -1, u_soft_ = -1, u_outline_ = -1, u_outline_color_ = -1, u_range_ = -1;
  int u_fill_method_ = -1, u_fill_origin_ = -1, u_fill_cw_ = -1, u_fill_amount_ = -1;
  bool had_blend_ = false, had_depth_ = false, had_cull_ = false, had_scissor_ = false;
};

}  // namespace engine::ui::gl
