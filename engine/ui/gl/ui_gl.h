#pragma once
// The UI's own small GL layer: one shader for every quad (solid, rounded, textured, filled) and a
// unit quad. Kept inside the UI so it does not wait on the world renderer's helpers.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine::ui::gl {

/// How the fragment shader colours a quad.
enum class QuadMode : int { solid = 0, rounded = 1, textured = 2 };

struct QuadDraw {
  glm::mat3 to_ndc{1.0f};  ///< unit quad (0..1, y-up) to clip space
  glm::vec4 color{1.0f};
  QuadMode mode = QuadMode::solid;
  unsigned texture = 0;
  glm::vec2 size_px{1.0f};  ///< on-screen size, for the rounded rect's antialiasing
  float radius_px = 0.0f;
  int fill_method = 0;  ///< 0 none, 1 horizontal, 2 vertical, 3 radial
  int fill_origin = 0;  ///< FillOrigin as int
  bool fill_clockwise = true;
  float fill_amount = 1.0f;
};

class UiGl {
 public:
  /// Compiles the shader and makes the quad; false (logged) without a usable context.
  bool init();
  bool ready() const { return program_ != 0; }
  /// Sets blending and the viewport for a UI pass and remembers the state it changes.
  void begin(glm::ivec2 drawable_size);
  void draw(const QuadDraw& quad);
  /// Puts back the state begin() changed.
  void end();
  /// Deletes the GL objects (context must be current).
  void release();

  /// A texture from RGBA8 rows top to bottom; mipmapped when asked.
  static unsigned upload_rgba(const std::uint8_t* rgba, int width, int height, bool mipmaps);
  static void delete_texture(unsigned id);

 private:
  unsigned program_ = 0, vao_ = 0, vbo_ = 0;
  int u_xform_ = -1, u_color_ = -1, u_mode_ = -1, u_tex_ = -1, u_size_ = -1, u_radius_ = -1;
  int u_fill_method_ = -1, u_fill_origin_ = -1, u_fill_cw_ = -1, u_fill_amount_ = -1;
  bool had_blend_ = false, had_depth_ = false, had_cull_ = false, had_scissor_ = false;
};

}  // namespace engine::ui::gl
