#pragma once
// Owning wrappers for GL buffers, vertex arrays, textures and framebuffers, and a unit quad for screen-space
// drawing. Each frees its name when destroyed (needs the context to still be current).
#include <utility>

#include <epoxy/gl.h>

namespace engine::gl {

/// One GL name with its delete function.
template <void (*Delete)(GLuint)>
class Name {
 public:
  Name() = default;
  explicit Name(GLuint id) : id_(id) {}
  ~Name() { reset(); }
  Name(Name&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Name& operator=(Name&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Name(const Name&) = delete;
  Name& operator=(const Name&) = delete;

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

void delete_buffer(GLuint id);
void delete_vertex_array(GLuint id);
void delete_texture(GLuint id);
void delete_framebuffer(GLuint id);

using Buffer = Name<delete_buffer>;
using VertexArray = Name<delete_vertex_array>;
using Texture = Name<delete_texture>;
using Framebuffer = Name<delete_framebuffer>;

Buffer make_buffer();
VertexArray make_vertex_array();
Texture make_texture();
Framebuffer make_framebuffer();

/// A unit quad (0,0)..(1,1) as a triangle strip of 4 vertices, attribute 0 = vec2.
class UnitQuad {
 public:
  /// Creates the buffers; needs a current context.
  void create();
  /// Binds and draws it (4 vertices, GL_TRIANGLE_STRIP). Instanced when instances > 1.
  void draw(int instances = 1) const;
  GLuint vertex_array() const { return vao_.id(); }

 private:
  VertexArray vao_;
  Buffer vbo_;
};

}  // namespace engine::gl
