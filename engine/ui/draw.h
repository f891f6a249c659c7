#pragma once
// Drawing the UI: overlay textures first, then every canvas by sort order, each tree depth first
// (parents under children, earlier siblings under later ones). Called after the world renders, in
// the same GL 3.3 core context.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/damage.h"

namespace engine {
class Scene;
}

namespace engine::ui {

struct DrawQuad;

struct DrawStats {
  int quads = 0;
  int batches = 0;  ///< instanced draws the quads went out in
  int texts = 0;
  int text_textures_made = 0;
};

/// Draws the UI of `scene` into a drawable of `drawable_size` pixels (may differ from the window
/// size on high-DPI screens; the layout follows screen_size()). Needs a current context. With a
/// `clip`, only those pixels are drawn (the rest of the drawable is left as it was).
void draw(Scene& scene, glm::ivec2 drawable_size, const PixelRect* clip = nullptr);
/// Lays the UI of `scene` out as draw() would on `drawable_size` pixels, drawing nothing (no GL,
/// any thread while nothing else touches the scene): its texts are then measured for the frame
/// that draws it. Returns one quad of each program that draw will use, in the order it first
/// uses them.
std::vector<DrawQuad> lay_out_for_programs(Scene& scene, glm::ivec2 drawable_size);
/// Draws `samples` with draw()'s own programs and textures, touching no pixel (this thread's
/// context, the one draw() uses): a software GL compiles a program for the state it is drawn
/// with at its first draw, so the frame that draws them next finds them compiled.
void compile_programs(std::span<const DrawQuad> samples, glm::ivec2 drawable_size);
/// As compile_programs, but with programs of its own and stand-in textures of the formats the
/// real ones have, freed again: for a context of its own on another thread, which shares nothing
/// with draw()'s. What it compiles stays in the driver's shader cache, where draw() then finds it.
void warm_programs(std::span<const DrawQuad> samples, glm::ivec2 drawable_size);
/// Counts of the last draw().
const DrawStats& last_draw_stats();
/// Frees the UI's GL objects and cached text textures; call while the context is still current.
void release_gl();

}  // namespace engine::ui
