#pragma once
// Draws a scene's Backdrop behind the world. Each sky starts with a row of the viewport's width
// holding what depends on the column alone (where a tower or a peak stands and how tall it is),
// worked out by a vertex a column, so the sky's pixels only add what changes with height.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/objects.h"
#include "engine/render/gl/program.h"

namespace engine {

class Backdrop;
class Camera;

class SkyPass {
 public:
  /// Call as each render of a scene starts: rows the skies of earlier renders read may be written
  /// again for other skies (those are drawn in a later frame, once the GL has shown the earlier one).
  void begin_render() { ++render_; }
  /// Draws the sky on the far plane, where the depth buffer is still clear, never writing it.
  void draw(const Backdrop& backdrop, const Camera& camera, const glm::ivec4& viewport, const gl::UnitQuad& quad);

 private:
  /// What a row of columns depends on.
  struct RowKey {
    int theme = -1;
    glm::ivec2 size{0};  // the viewport's, in pixels
    float scroll = 0.0f;
    bool operator==(const RowKey&) const = default;
  };
  /// A row of columns: a float buffer the sky reads as a buffer texture.
  struct Row {
    gl::Buffer buffer;
    gl::Texture texture;
    int width = 0;
    RowKey key;
    unsigned render = 0;  // the last render a sky read it in
  };

  gl::Program& program(int theme, bool columns);
  /// The row of `key`: one already worked out, else one no sky of this render reads, written now.
  /// A GL may not hold a row's writing back until the skies queued before have read it.
  const Row& row(const RowKey& key);

  gl::Program programs_[4][2];  // per theme: the sky, its columns; compiled when a scene first shows it
  std::vector<Row> rows_;       // as many as the skies of one render
  unsigned render_ = 0;
  gl::VertexArray points_;  // no attributes: a column is its vertex's index
};

}  // namespace engine
