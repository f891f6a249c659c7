#pragma once
// The UI of a scene as a flat list of quads in draw order, holding everything the GPU needs but
// textures: a shape or text quad names what it shows and the painter finds (or makes) the texture.
// Building the list needs no GL context, so layout and draw preparation run headless.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/geometry.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_cache.h"

namespace engine {
class Scene;
}

namespace engine::ui {

enum class QuadKind : int { solid = 0, rounded = 1, shape = 2, text = 3 };

struct DrawQuad {
  QuadKind kind = QuadKind::solid;
  Shape shape = Shape::rect;  ///< kind == shape
  TextKey text;               ///< kind == text: display string, style and pixel size
  /// The unit quad (0..1, y-up) onto the quad's area in clip space. The area is the shape's rect
  /// grown by `expand_px` on every side.
  glm::mat3 to_ndc{1.0f};
  glm::vec2 size_px{1.0f};  ///< the shape's size in drawable pixels
  float expand_px = 0.0f;
  glm::vec4 color{1.0f};         ///< at the top of the shape
  glm::vec4 color_bottom{1.0f};  ///< at the bottom (equal to color when flat)
  float radius_px = 0.0f;        ///< rounded rects
  float softness_px = 0.0f;      ///< 0: a crisp antialiased edge; more blurs it (shadows)
  float outline_px = 0.0f;
  glm::vec4 outline_color{0.0f};
  int fill_method = 0;  ///< FillMethod as int
  int fill_origin = 0;  ///< FillOrigin as int
  bool fill_clockwise = true;
  float fill_amount = 1.0f;
  bool shadow = false;  ///< a drop shadow of the quad after it
  Rect screen_rect;     ///< the shape's bounds in window pixels (y-down), for tests and tools
};

struct DrawList {
  std::vector<DrawQuad> quads;
  int texts = 0;  ///< text lines among the quads (shadows not counted)
};

/// The draw list of `scene` for a drawable of `drawable_size` pixels: overlay textures first, then
/// every canvas by sort order, each tree parents under children, earlier siblings under later ones.
DrawList build_draw_list(Scene& scene, glm::ivec2 drawable_size);
/// Appends to `out` (reused between frames to keep its memory).
void build_draw_list(Scene& scene, glm::ivec2 drawable_size, DrawList& out);

}  // namespace engine::ui
