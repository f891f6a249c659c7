#pragma once
// A linked GL shader program: compiled from GLSL 330 core source, uniforms looked up by name.
// Shared by the world renderer and the UI. Needs a current context for everything but moves.
#include <string>
#include <string_view>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(Program&& other) noexcept;
  Program& operator=(Program&& other) noexcept;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  /// Compiles and links (or links from the stored form of the same sources, see program_cache.h);
  /// an invalid program (and the GL log as an error naming `name`) on failure.
  static Program compile(std::string_view name, std::string_view vertex_source, std::string_view fragment_source);
  /// A vertex-only program whose output `captured` goes to the bound transform feedback buffer
  /// (drawn with GL_RASTERIZER_DISCARD on).
  static Program compile_capture(std::string_view name, std::string_view vertex_source, const char* captured);

  bool valid() const { return id_ != 0; }
  GLuint id() const { return id_; }
  void use() const { glUseProgram(id_); }
  /// -1 when the uniform is absent (optimised away); setting -1 is a no-op in GL.
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  void set(const char* name, float v) const { glUniform1f(uniform(name), v); }
  void set(const char* name, int v) const { glUniform1i(uniform(name), v); }
  void set(const char* name, const glm::vec2& v) const;
  void set(const char* name, const glm::vec3& v) const;
  void set(const char* name, const glm::vec4& v) const;
  void set(const char* name, const glm::mat4& m) const;

 private:
  explicit Program(GLuint id) : id_(id) {}
  /// Links compiled stages (no fragment stage when `fs` is 0) and deletes them; captures `captured` when given.
  static Program link(std::string_view name, GLuint vs, GLuint fs, const char* captured);
  GLuint id_ = 0;
};

}  // namespace engine::gl
