#pragma once
// The UI's small GL layer: every quad of a draw list (solid, rounded, distance-field shapes, text;
// gradients, outlines, soft shadows, fills) as an instance of one unit quad. Quads that need the
// same program and texture go out in one instanced draw, also across quads of other kinds that
// touch none of their pixels (see Batcher). The program is specialised for
// what a quad needs (kind, soft edge of a shape or text, partial fill): a software rasteriser runs
// every side of a branch, so one program for all of them made every pixel pay for a text shadow's
// 25 taps. A box's soft edge is cheap enough to share the box's program.
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/damage.h"
#include "engine/render/gl/program.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/gl/batcher.h"

namespace engine::ui::gl {

class UiGl {
 public:
  /// Makes the quad and the instance buffer; false (logged) without a usable context.
  bool init();
  bool ready() const { return vao_ != 0; }
  /// Sets blending and the viewport for a UI pass and remembers the state it changes. With a
  /// `clip`, only those pixels are touched.
  void begin(glm::ivec2 drawable_size, const PixelRect* clip = nullptr);
  /// Queues one quad; `texture` is the shape's distance texture or the text line's bitmap (it
  /// must stay alive until end()). Where quads overlap, the later one is drawn over the earlier.
  void draw(const DrawQuad& quad, unsigned texture);
  /// Sends what is queued, batch by batch, and puts back the state begin() changed.
  void end();
  /// Deletes the GL objects (context must be current).
  void release();
  /// Instanced draws sent by the last end().
  int batches() const { return batches_; }
  /// Which of the programs a quad is drawn with (equal keys: the same program).
  static int program_key(const DrawQuad& quad);

  /// What of an RGBA8 image the quads read: text its coverage, shapes their shade (grey, in red)
  /// and distance.
  enum class Keep { alpha, grey_alpha };
  /// A texture from RGBA8 rows top to bottom, holding only `keep`; mipmapped when asked, without
  /// its `skip_levels` largest levels (the next level down becomes the texture's first).
  static unsigned upload_rgba(const std::uint8_t* rgba, int width, int height, bool mipmaps, Keep keep,
                              int skip_levels = 0);
  static void delete_texture(unsigned id);

  /// One quad as the vertex shader reads it (per instance).
  struct Instance {
    glm::vec4 xform_a;  // to_ndc's first two columns (x, y each)
    glm::vec2 xform_b;  // its translation
    glm::vec4 color, color_bottom;
    glm::vec4 geometry;  // size x, y (px), expand (px), corner radius (px)
    glm::vec4 params;    // softness, outline (px), fill amount, fill method + 4 origin + 16 clockwise
    glm::vec4 outline_color;
  };

 private:
  const ::engine::gl::Program* program_for(int key);
  void send(Batcher::Key key, const std::vector<Instance>& instances);

  std::map<int, ::engine::gl::Program> programs_;  // by variant key, compiled on first use
  unsigned vao_ = 0, quad_vbo_ = 0, instance_vbo_ = 0;
  glm::ivec2 size_{0};
  Batcher batcher_;
  std::vector<std::vector<Instance>> queued_;  // by batch
  int batches_ = 0;
  bool had_blend_ = false, had_depth_ = false, had_cull_ = false, had_scissor_ = false;
};

}  // namespace engine::ui::gl
