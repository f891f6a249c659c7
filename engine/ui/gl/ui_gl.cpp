#include "engine/ui/gl/ui_gl.h"

#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace engine::ui::gl {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
uniform mat3 u_xform;
out vec2 v_uv;
void main() {
  v_uv = a_pos;
  vec3 p = u_xform * vec3(a_pos, 1.0);
  gl_Position = vec4(p.xy, 0.0, 1.0);
}
)";

// Fill rules match Image::fill_covers.
constexpr const char* kFragment = R"(#version 330 core
in vec2 v_uv;
uniform vec4 u_color;
uniform int u_mode;
uniform sampler2D u_tex;
uniform vec2 u_size;
uniform float u_radius;
uniform int u_fill_method;
uniform int u_fill_origin;
uniform int u_fill_cw;
uniform float u_fill_amount;
out vec4 frag;

const float TAU = 6.28318530718;

bool covered(vec2 uv) {
  float a = u_fill_amount;
  if (u_fill_method == 0 || a >= 1.0) return true;
  if (a <= 0.0) return false;
  if (u_fill_method == 1) return u_fill_origin == 1 ? uv.x >= 1.0 - a : uv.x <= a;
  if (u_fill_method == 2) return u_fill_origin == 3 ? uv.y >= 1.0 - a : uv.y <= a;
  float start = u_fill_origin == 1 ? 0.0 : u_fill_origin == 3 ? TAU * 0.25 : u_fill_origin == 0 ? TAU * 0.5 : TAU * 0.75;
  float ang = atan(uv.y - 0.5, uv.x - 0.5);
  float swept = u_fill_cw == 1 ? start - ang : ang - start;
  swept = mod(swept, TAU);
  return swept / TAU <= a;
}

void main() {
  if (!covered(v_uv)) discard;
  vec4 c = u_color;
  if (u_mode == 1) {
    vec2 half_size = u_size * 0.5;
    float r = min(u_radius, min(half_size.x, half_size.y));
    vec2 q = abs((v_uv - 0.5) * u_size) - half_size + vec2(r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  } else if (u_mode == 2) {
    vec4 t = texture(u_tex, vec2(v_uv.x, 1.0 - v_uv.y));
    c *= t;
  }
  if (c.a <= 0.0) discard;
  frag = c;
}
)";

GLuint compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log::error("ui: shader failed to compile: ", buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool UiGl::init() {
  if (program_) return true;
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragment);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    log::error("ui: shader failed to link: ", buf);
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  u_xform_ = glGetUniformLocation(p, "u_xform");
  u_color_ = glGetUniformLocation(p, "u_color");
  u_mode_ = glGetUniformLocation(p, "u_mode");
  u_tex_ = glGetUniformLocation(p, "u_tex");
  u_size_ = glGetUniformLocation(p, "u_size");
  u_radius_ = glGetUniformLocation(p, "u_radius");
  u_fill_method_ = glGetUniformLocation(p, "u_fill_method");
  u_fill_origin_ = glGetUniformLocation(p, "u_fill_origin");
  u_fill_cw_ = glGetUniformLocation(p, "u_fill_cw");
  u_fill_amount_ = glGetUniformLocation(p, "u_fill_amount");

  const float quad[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  return true;
}

void UiGl::begin(glm::ivec2 drawable_size) {
  had_blend_ = glIsEnabled(GL_BLEND);
  had_depth_ = glIsEnabled(GL_DEPTH_TEST);
  had_cull_ = glIsEnabled(GL_CULL_FACE);
  had_scissor_ = glIsEnabled(GL_SCISSOR_TEST);
  glViewport(0, 0, drawable_size.x, drawable_size.y);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  glUniform1i(u_tex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
}

void UiGl::draw(const QuadDraw& q) {
  glUniformMatrix3fv(u_xform_, 1, GL_FALSE, glm::value_ptr(q.to_ndc));
  glUniform4fv(u_color_, 1, glm::value_ptr(q.color));
  glUniform1i(u_mode_, static_cast<int>(q.mode));
  glUniform2fv(u_size_, 1, glm::value_ptr(q.size_px));
  glUniform1f(u_radius_, q.radius_px);
  glUniform1i(u_fill_method_, q.fill_method);
  glUniform1i(u_fill_origin_, q.fill_origin);
  glUniform1i(u_fill_cw_, q.fill_clockwise ? 1 : 0);
  glUniform1f(u_fill_amount_, q.fill_amount);
  if (q.mode == QuadMode::textured) glBindTexture(GL_TEXTURE_2D, q.texture);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiGl::end() {
  glBindVertexArray(0);
  glUseProgram(0);
  if (!had_blend_) glDisable(GL_BLEND);
  if (had_depth_) glEnable(GL_DEPTH_TEST);
  if (had_cull_) glEnable(GL_CULL_FACE);
  if (had_scissor_) glEnable(GL_SCISSOR_TEST);
}

void UiGl::release() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
  vbo_ = vao_ = program_ = 0;
}

unsigned UiGl::upload_rgba(const std::uint8_t* rgba, int width, int height, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return id;
}

void UiGl::delete_texture(unsigned id) {
  if (id) glDeleteTextures(1, &id);
}

}  // namespace engine::ui::gl
