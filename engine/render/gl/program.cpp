/*
 * Turns GLSL source into a linked GL program, trying the stored programs first and compiling only
 * when load() gives 0. Both compile functions end in link(), which uses up the stage objects, and
 * a program that linked is stored for later runs. A failed compile or link is logged and gives an
 * invalid Program with id 0. The set() calls look the uniform up by name each time and write to
 * the program in use, so use() comes first.
 */
#include "engine/render/gl/program.h"

#include <string>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl/program_cache.h"

namespace engine::gl {

namespace {
std::string info_log(GLuint id, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating null in the length, and the loop below trims it along with trailing
  // newlines. With no log the single null is trimmed too, leaving an empty string.
  std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(id, length, nullptr, text.data())
          : glGetShaderInfoLog(id, length, nullptr, text.data());
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

GLuint compile_stage(std::string_view name, GLenum stage, std::string_view source) {
  const GLuint id = glCreateShader(stage);
  const char* text = source.data();
  // A string_view need not end in a null, so the length goes to GL with the pointer.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(id, 1, &text, &length);
  glCompileShader(id);
  GLint ok = GL_FALSE;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log::error("shader '", name, "' (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
               ") does not compile: ", info_log(id, false));
    glDeleteShader(id);
    return 0;
  }
  return id;
}
}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

Program::Program(Program&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Program& Program::operator=(Program&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Program Program::compile(std::string_view name, std::string_view vertex_source, std::string_view fragment_source) {
  if (const GLuint stored = program_cache::load(vertex_source, fragment_source)) return Program(stored);
  const GLuint vs = compile_stage(name, GL_VERTEX_SHADER, vertex_source);
  const GLuint fs = compile_stage(name, GL_FRAGMENT_SHADER, fragment_source);
  // Both stages are compiled before either is checked, so one run logs the errors of both. A stage
  // that did compile is freed here because link() won't receive it.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return Program();
  }
  Program linked = link(name, vs, fs, nullptr);
  if (linked.valid()) program_cache::store(linked.id(), vertex_source, fragment_source);
  return linked;
}

Program Program::compile_capture(std::string_view name, std::string_view vertex_source, const char* captured) {
  // Stored like any program, what it captures standing for the fragment stage it lacks: one
  // compile in a process is enough to have the GLSL compiler build its built-in functions.
  const std::string stands_for_fragment = std::string("captures ") + captured;
  if (const GLuint stored = program_cache::load(vertex_source, stands_for_fragment)) return Program(stored);
  const GLuint vs = compile_stage(name, GL_VERTEX_SHADER, vertex_source);
  if (!vs) return Program();
  Program linked = link(name, vs, 0, captured);
  if (linked.valid()) program_cache::store(linked.id(), vertex_source, stands_for_fragment);
  return linked;
}

Program Program::link(std::string_view name, GLuint vs, GLuint fs, const char* captured) {
  const GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  if (fs) glAttachShader(id, fs);
  // Captured outputs and the retrievable hint take effect at the next link, so both are set before
  // glLinkProgram.
  if (captured) glTransformFeedbackVaryings(id, 1, &captured, GL_INTERLEAVED_ATTRIBS);
  glProgramParameteri(id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(id);
  // Deleting an attached shader only flags it: GL frees it once the program is deleted, so this
  // holds whether or not the link worked.
  glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    log::error("shader '", name, "' does not link: ", info_log(id, true));
    glDeleteProgram(id);
    return Program();
  }
  return Program(id);
}

void Program::set(const char* name, const glm::vec2& v) const { glUniform2fv(uniform(name), 1, glm::value_ptr(v)); }
void Program::set(const char* name, const glm::vec3& v) const { glUniform3fv(uniform(name), 1, glm::value_ptr(v)); }
void Program::set(const char* name, const glm::vec4& v) const { glUniform4fv(uniform(name), 1, glm::value_ptr(v)); }
void Program::set(const char* name, const glm::mat4& m) const {
  glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine::gl
