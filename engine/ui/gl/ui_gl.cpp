#include "engine/ui/gl/ui_gl.h"

#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>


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

// Fill rules match Image::fill_covers. Every mode works out the signed distance `d` (pixels,
// negative inside) from the fragment to the shape's edge; coverage, outline and blur follow from it.
constexpr const char* kFragment = R"(#version 330 core
in vec2 v_uv;
uniform vec4 u_color;
uniform vec4 u_color_bottom;
uniform int u_mode;
uniform sampler2D u_tex;
uniform vec2 u_size;
uniform float u_expand;
uniform float u_radius;
uniform float u_soft;
uniform float u_outline;
uniform vec4 u_outline_color;
uniform float u_range;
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

float text_alpha(vec2 uv) {
  bool inside = all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
  return inside ? texture(u_tex, vec2(uv.x, 1.0 - uv.y)).a : 0.0;
}

float box_distance(vec2 p, vec2 half_size, float r) {
  vec2 q = abs(p) - half_size + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
  vec2 size = max(u_size, vec2(1e-4));
  vec2 px = v_uv * (size + 2.0 * u_expand) - u_expand;  // from the shape's bottom-left corner
  vec2 uv = px / size;
  if (!covered(uv)) discard;
  vec2 tex_uv = vec2(uv.x, 1.0 - uv.y);
  if (u_mode == 3) {
    float a = text_alpha(uv);
    if (u_soft > 0.0) {
      // A soft text shadow: the glyphs' coverage averaged over a square of the blur's size.
      a = 0.0;
      vec2 step_uv = vec2(u_soft * 0.5) / size;
      for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) a += text_alpha(uv + vec2(float(i), float(j)) * step_uv);
      a /= 25.0;
    }
    frag = vec4(u_color.rgb, u_color.a * a);
    if (frag.a <= 0.0) discard;
    return;
  }
  vec3 shade = vec3(1.0);
  float d;
  if (u_mode == 2) {
    vec4 t = texture(u_tex, tex_uv);
    shade = t.rgb;
    d = (0.5 - t.a) * 2.0 * u_range * 0.5 * min(size.x, size.y);
  } else {
    vec2 half_size = size * 0.5;
    float r = u_mode == 1 ? min(u_radius, min(half_size.x, half_size.y)) : 0.0;
    d = box_distance(px - half_size, half_size, r);
  }
  float cover = u_soft > 0.0 ? 1.0 - smoothstep(-u_soft, u_soft, d) : clamp(0.5 - d, 0.0, 1.0);
  vec4 c = mix(u_color_bottom, u_color, clamp(uv.y, 0.0, 1.0));
  c.rgb *= shade;
  if (u_outline > 0.0) {
    float band = clamp(d + u_outline + 0.5, 0.0, 1.0);
    c.rgb = mix(c.rgb, u_outline_color.rgb, band * u_outline_color.a);
    c.a = mix(c.a, max(c.a, u_outline_color.a), band);
  }
  c.a *= cover;
  if (c.a <= 0.0) discard;
  frag = c;
}
)";

}  // namespace

bool UiGl::init() {
  if (program_.valid()) return true;
  program_ = ::engine::gl::Program::compile("ui", kVertex, kFragment);
  if (!program_.valid()) return false;
  const ::engine::gl::Program& p = program_;
  u_xform_ = p.uniform("u_xform");
  u_color_ = p.uniform("u_color");
  u_color_bottom_ = p.uniform("u_color_bottom");
  u_expand_ = p.uniform("u_expand");
  u_soft_ = p.uniform("u_soft");
  u_outline_ = p.uniform("u_outline");
  u_outline_color_ = p.uniform("u_outline_color");
  u_range_ = p.uniform("u_range");
  u_mode_ = p.uniform("u_mode");
  u_tex_ = p.uniform("u_tex");
  u_size_ = p.uniform("u_size");
  u_radius_ = p.uniform("u_radius");
  u_fill_method_ = p.uniform("u_fill_method");
  u_fill_origin_ = p.uniform("u_fill_origin");
  u_fill_cw_ = p.uniform("u_fill_cw");
  u_fill_amount_ = p.uniform("u_fill_amount");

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
  program_.use();
  glUniform1i(u_tex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
}

void UiGl::draw(const DrawQuad& q, unsigned texture) {
  glUniformMatrix3fv(u_xform_, 1, GL_FALSE, glm::value_ptr(q.to_ndc));
  glUniform4fv(u_color_, 1, glm::value_ptr(q.color));
  glUniform4fv(u_color_bottom_, 1, glm::value_ptr(q.color_bottom));
  glUniform1i(u_mode_, static_cast<int>(q.kind));
  glUniform2fv(u_size_, 1, glm::value_ptr(q.size_px));
  glUniform1f(u_expand_, q.expand_px);
  glUniform1f(u_radius_, q.radius_px);
  glUniform1f(u_soft_, q.softness_px);
  glUniform1f(u_outline_, q.outline_px);
  glUniform4fv(u_outline_color_, 1, glm::value_ptr(q.outline_color));
  glUniform1f(u_range_, kShapeDistanceRange);
  glUniform1i(u_fill_method_, q.fill_method);
  glUniform1i(u_fill_origin_, q.fill_origin);
  glUniform1i(u_fill_cw_, q.fill_clockwise ? 1 : 0);
  glUniform1f(u_fill_amount_, q.fill_amount);
  if (q.kind == QuadKind::shape || q.kind == QuadKind::text) glBindTexture(GL_TEXTURE_2D, texture);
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
  program_ = {};
  vbo_ = vao_ = 0;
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
