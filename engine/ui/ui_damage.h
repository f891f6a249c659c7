#pragma once
// Which pixels of the UI changed since the last frame: the draw lists of two frames compared quad
// by quad (what it shows, where, in which colours). A changed quad damages where it was and where
// it is; a quad that came or went, where it is or was.
#include <glm/vec2.hpp>

#include "engine/render/gl/damage.h"
#include "engine/ui/draw_list.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class UiDamage {
 public:
  /// What changed between the last call and the UI `scene` would draw now on `size` pixels.
  /// The first call and a new size damage everything.
  Damage update(Scene& scene, glm::ivec2 size);

 private:
  DrawList last_, now_;
  glm::ivec2 size_{-1};
};

/// The drawable pixels a quad can touch (its grown rect), padded for the edge's antialiasing.
PixelRect quad_pixels(const DrawQuad& quad, glm::ivec2 size);
/// Whether two quads put the same pixels on screen.
bool same_quad(const DrawQuad& a, const DrawQuad& b);

}  // namespace engine::ui
