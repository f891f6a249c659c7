/*
 * Generates and deletes GL names for the move-only owners, and builds a quad from one vertex array
 * and one buffer. create() has to run before draw(); the vertex array records the attribute layout
 * and its source buffer, so drawing binds nothing else.
 */
#include "engine/render/gl/objects.h"

namespace engine::gl {

void delete_buffer(GLuint id) { glDeleteBuffers(1, &id); }
void delete_vertex_array(GLuint id) { glDeleteVertexArrays(1, &id); }
void delete_texture(GLuint id) { glDeleteTextures(1, &id); }
void delete_framebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }

Buffer make_buffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}

VertexArray make_vertex_array() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}

Texture make_texture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return Texture(id);
}

Framebuffer make_framebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return Framebuffer(id);
}

void UnitQuad::create() {
  static constexpr float corners[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
  vao_ = make_vertex_array();
  vbo_ = make_buffer();
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The null pointer means offset 0 in the buffer bound to GL_ARRAY_BUFFER at this call, so that
  // bind must come first.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

void UnitQuad::draw(int instances) const {
  glBindVertexArray(vao_.id());
  if (instances > 1) glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, instances);
  else glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace engine::gl
