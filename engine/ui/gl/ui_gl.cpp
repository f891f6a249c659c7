/*
 * Turns UI quads into instanced draws of one unit square. After init() has built the buffers and
 * vertex layout, a frame runs begin(), any number of draw() calls and then end(). draw() packs a
 * quad into an Instance and files it in the list whose index the batcher returns; end() sends the
 * lists in that same order, so list and batch indices must stay in step. One fragment source
 * serves every variant, cut down by defines taken from the variant key, and each program is
 * compiled when first needed and kept until release().
 */
#include "engine/ui/gl/ui_gl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/ui/ui_damage.h"

namespace engine::ui::gl {
namespace {

// Variant keys: what a quad's program must do.
constexpr int kBox = 0, kShape = 1, kText = 2;  // kinds: solid or rounded; distance texture; text bitmap
// Flag bits above the two that hold the kind, so a partly filled shape has key 1 | 8 = 9 and
// fragment_for() can split it again.
constexpr int kSoft = 4, kFill = 8;

// Boxes are one program, soft or not: their soft edge costs a few operations a pixel, and each
// program a software GL compiles costs the first frame that draws it tens of milliseconds.
int variant_of(const DrawQuad& q) {
  const int kind = q.kind == QuadKind::shape ? kShape : q.kind == QuadKind::text ? kText : kBox;
  // A fill of 1 hides nothing, so such a quad takes the cheaper program without the per-pixel fill
  // test.
  const bool partial = q.fill_method != 0 && q.fill_amount < 1.0f;
  const bool soft = q.softness_px > 0.0f && kind != kBox;
  return kind | (soft ? kSoft : 0) | (partial ? kFill : 0);
}

// The locations must match the attributes init() sets up. Only a_corner differs between the four
// vertices of a quad; the other inputs are per instance, which is why they can be passed on flat.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_xform_a;
layout(location = 2) in vec2 a_xform_b;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_color_bottom;
layout(location = 5) in vec4 a_geometry;
layout(location = 6) in vec4 a_params;
layout(location = 7) in vec4 a_outline_color;
out vec2 v_uv;
flat out vec4 v_color;
flat out vec4 v_color_bottom;
flat out vec4 v_geometry;
flat out vec4 v_params;
flat out vec4 v_outline_color;
void main() {
  v_uv = a_corner;
  v_color = a_color;
  v_color_bottom = a_color_bottom;
  v_geometry = a_geometry;
  v_params = a_params;
  v_outline_color = a_outline_color;
  gl_Position = vec4(a_xform_a.xy * a_corner.x + a_xform_a.zw * a_corner.y + a_xform_b, 0.0, 1.0);
}
)";

// Fill rules match Image::fill_covers. Every kind works out the signed distance `d` (pixels,
// negative inside) from the fragment to the shape's edge; coverage, outline and blur follow from it.
constexpr const char* kFragment = R"(
in vec2 v_uv;
flat in vec4 v_color;
flat in vec4 v_color_bottom;
flat in vec4 v_geometry;  // size (px), expand (px), corner radius (px)
flat in vec4 v_params;    // softness, outline, fill amount, fill method + 4 origin + 16 clockwise
flat in vec4 v_outline_color;
uniform sampler2D u_tex;
uniform float u_range;
out vec4 frag;

const float TAU = 6.28318530718;

#if FILL
bool covered(vec2 uv) {
  float a = v_params.z;
  int code = int(v_params.w + 0.5);
  int method = code % 4;
  int origin = (code / 4) % 4;
  bool cw = code >= 16;
  if (a >= 1.0) return true;
  if (a <= 0.0) return false;
  if (method == 1) return origin == 1 ? uv.x >= 1.0 - a : uv.x <= a;
  if (method == 2) return origin == 3 ? uv.y >= 1.0 - a : uv.y <= a;
  float start = origin == 1 ? 0.0 : origin == 3 ? TAU * 0.25 : origin == 0 ? TAU * 0.5 : TAU * 0.75;
  float ang = atan(uv.y - 0.5, uv.x - 0.5);
  float swept = cw ? start - ang : ang - start;
  swept = mod(swept, TAU);
  return swept / TAU <= a;
}
#endif

#if KIND == 2
float text_alpha(vec2 uv) {
  bool inside = all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
  return inside ? texture(u_tex, vec2(uv.x, 1.0 - uv.y)).a : 0.0;
}
#endif

#if KIND == 0
float box_distance(vec2 p, vec2 half_size, float r) {
  vec2 q = abs(p) - half_size + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
#endif

void main() {
  vec2 size = max(v_geometry.xy, vec2(1e-4));
  float expand = v_geometry.z;
  float soft = v_params.x;
  vec2 px = v_uv * (size + 2.0 * expand) - expand;  // from the shape's bottom-left corner
  vec2 uv = px / size;
#if FILL
  if (!covered(uv)) discard;
#endif
#if KIND == 2
#if SOFT
  // A soft text shadow: the glyphs' coverage averaged over a square of the blur's size.
  float a = 0.0;
  vec2 step_uv = vec2(soft * 0.5) / size;
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j) a += text_alpha(uv + vec2(float(i), float(j)) * step_uv);
  a /= 25.0;
#else
  float a = text_alpha(uv);
#endif
  frag = vec4(v_color.rgb, v_color.a * a);
  if (frag.a <= 0.0) discard;
#else
  vec3 shade = vec3(1.0);
#if KIND == 1
  vec4 t = texture(u_tex, vec2(uv.x, 1.0 - uv.y));
  shade = t.rgb;
  float d = (0.5 - t.a) * 2.0 * u_range * 0.5 * min(size.x, size.y);
#else
  vec2 half_size = size * 0.5;
  float r = min(v_geometry.w, min(half_size.x, half_size.y));
  float d = box_distance(px - half_size, half_size, r);
#endif
#if SOFT
  float cover = 1.0 - smoothstep(-soft, soft, d);
#elif KIND == 0
  float cover = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : clamp(0.5 - d, 0.0, 1.0);
#else
  float cover = clamp(0.5 - d, 0.0, 1.0);
#endif
  vec4 c = mix(v_color_bottom, v_color, clamp(uv.y, 0.0, 1.0));
  c.rgb *= shade;
  float outline = v_params.y;
  if (outline > 0.0) {
    float band = clamp(d + outline + 0.5, 0.0, 1.0);
    c.rgb = mix(c.rgb, v_outline_color.rgb, band * v_outline_color.a);
    c.a = mix(c.a, max(c.a, v_outline_color.a), band);
  }
  c.a *= cover;
  if (c.a <= 0.0) discard;
  frag = c;
#endif
}
)";

// GLSL wants #version ahead of everything else, so it is written here with the defines after it,
// and kFragment carries none of its own. Key 6, soft text, gives KIND 2, SOFT 1 and FILL 0.
std::string fragment_for(int key) {
  return "#version 330 core\n#define KIND " + std::to_string(key & 3) + "\n#define SOFT " +
         std::to_string((key & kSoft) ? 1 : 0) + "\n#define FILL " + std::to_string((key & kFill) ? 1 : 0) + "\n" +
         kFragment;
}

UiGl::Instance instance_of(const DrawQuad& q) {
  UiGl::Instance i;
  i.xform_a = {q.to_ndc[0].x, q.to_ndc[0].y, q.to_ndc[1].x, q.to_ndc[1].y};
  i.xform_b = {q.to_ndc[2].x, q.to_ndc[2].y};
  i.color = q.color;
  i.color_bottom = q.color_bottom;
  // Without a radius box_distance() describes a square-cornered box, which lets solid and rounded
  // quads share a program.
  i.geometry = {q.size_px, q.expand_px, q.kind == QuadKind::rounded ? q.radius_px : 0.0f};
  // covered() unpacks this with % 4, / 4 % 4 and >= 16, so method and origin must each stay within
  // 0..3. Method 3 with origin 1, clockwise, is 3 + 4 + 16 = 23, a whole number that a float holds
  // exactly.
  const int fill = q.fill_method + 4 * q.fill_origin + (q.fill_clockwise ? 16 : 0);
  i.params = {q.softness_px, q.outline_px, q.fill_amount, static_cast<float>(fill)};
  i.outline_color = q.outline_color;
  return i;
}

}  // namespace

// A non-zero vao_ marks the work as done, so a repeated call returns at once. It is set only after
// a program has compiled, so a failure leaves no buffers behind and ready() stays false.
bool UiGl::init() {
  if (vao_) return true;
  // One variant up front, so a context that cannot run the UI says so now.
  if (!program_for(kBox)) return false;
  // Corners in triangle strip order: (0,0), (1,0), (0,1), (1,1). send() draws these four vertices
  // once per instance.
  const float quad[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &quad_vbo_);
  glGenBuffers(1, &instance_vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // glVertexAttribPointer records the buffer bound when it is called, so this bind has to come
  // after the corner attribute and before the loop for attributes 1 to 7.
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  struct Attribute {
    GLuint location;
    GLint size;
    std::size_t offset;
  };
  const Attribute attributes[] = {
      {1, 4, offsetof(Instance, xform_a)},       {2, 2, offsetof(Instance, xform_b)},
      {3, 4, offsetof(Instance, color)},         {4, 4, offsetof(Instance, color_bottom)},
      {5, 4, offsetof(Instance, geometry)},      {6, 4, offsetof(Instance, params)},
      {7, 4, offsetof(Instance, outline_color)},
  };
  for (const Attribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(a.offset));
    // A divisor of 1 steps to the next Instance once per quad; a_corner keeps the default of 0 and
    // steps with each vertex.
    glVertexAttribDivisor(a.location, 1);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

// Returns null for a program that failed to compile. The failure stays in the map as well, so it
// is not compiled again on every draw. Map entries do not move, so the returned pointer holds
// until release() clears them.
const ::engine::gl::Program* UiGl::program_for(int key) {
  auto it = programs_.find(key);
  if (it == programs_.end()) {
    it = programs_.emplace(key, ::engine::gl::Program::compile("ui", kVertex, fragment_for(key))).first;
    if (it->second.valid()) {
      // glUniform acts on the program in use. The values stay with the program, so setting them
      // once is enough; 0 is the texture unit begin() makes active.
      it->second.use();
      glUniform1i(it->second.uniform("u_tex"), 0);
      glUniform1f(it->second.uniform("u_range"), kShapeDistanceRange);
    }
  }
  return it->second.valid() ? &it->second : nullptr;
}

void UiGl::begin(glm::ivec2 drawable_size, const PixelRect* clip) {
  // Read before the calls below change these flags, since end() restores them from here.
  had_blend_ = glIsEnabled(GL_BLEND);
  had_depth_ = glIsEnabled(GL_DEPTH_TEST);
  had_cull_ = glIsEnabled(GL_CULL_FACE);
  had_scissor_ = glIsEnabled(GL_SCISSOR_TEST);
  glViewport(0, 0, drawable_size.x, drawable_size.y);
  glEnable(GL_BLEND);
  // Alpha has a source factor of ONE so that coverage builds up in the target: 0.5 over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.25 + 0.25 = 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (clip) {
    const glm::ivec4 r = clip->xywh();
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.z, r.w);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // A vertex array does not remember the GL_ARRAY_BUFFER binding, and send() uploads to whichever
  // buffer is bound there.
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  size_ = drawable_size;
  batcher_.clear();
  // Empties the lists but keeps them and their memory, so queued_ can be longer than this frame's
  // batch count.
  for (std::vector<Instance>& q : queued_) q.clear();
  batches_ = 0;
}

int UiGl::program_key(const DrawQuad& quad) { return variant_of(quad); }

void UiGl::draw(const DrawQuad& q, unsigned texture) {
  // Boxes sample no texture. Giving them all 0 keeps an unused id from splitting them into
  // separate batches.
  const unsigned tex = q.kind == QuadKind::shape || q.kind == QuadKind::text ? texture : 0;
  // Pixel bounds depend on size_, so begin() must have run for this frame.
  const std::size_t batch = batcher_.add({variant_of(q), tex}, quad_pixels(q, size_));
  // add() returns at most one past the batches it already had, so a single new list is enough.
  if (batch == queued_.size()) queued_.emplace_back();
  queued_[batch].push_back(instance_of(q));
}

// Relies on the vertex array and instance buffer bound by begin(). A batch without a valid program
// is dropped and not counted.
void UiGl::send(Batcher::Key key, const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  if (const auto* program = program_for(key.program)) {
    program->use();
    if (key.texture) glBindTexture(GL_TEXTURE_2D, key.texture);
    // A fresh store each time: the driver need not wait for the last draw that read the buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
    ++batches_;
  }
}

void UiGl::end() {
  // Bounded by the batcher and not by queued_, which may still hold empty lists from a busier
  // frame.
  for (std::size_t i = 0; i < batcher_.size(); ++i) send(batcher_.key(i), queued_[i]);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  // begin() turned blending on and depth test and culling off, so each needs undoing in one case
  // only; the scissor test may have gone either way.
  if (!had_blend_) glDisable(GL_BLEND);
  if (had_depth_) glEnable(GL_DEPTH_TEST);
  if (had_cull_) glEnable(GL_CULL_FACE);
  if (had_scissor_) glEnable(GL_SCISSOR_TEST);
  else glDisable(GL_SCISSOR_TEST);
}

void UiGl::release() {
  if (instance_vbo_) glDeleteBuffers(1, &instance_vbo_);
  if (quad_vbo_) glDeleteBuffers(1, &quad_vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  programs_.clear();
  // Zero handles make ready() false and let a later init() build everything again.
  instance_vbo_ = quad_vbo_ = vao_ = 0;
}

// Expects width * height * 4 bytes with no padding between rows. The new texture is left bound,
// and its id is later passed to delete_texture().
unsigned UiGl::upload_rgba(const std::uint8_t* rgba, int width, int height, bool mipmaps, Keep keep, int skip_levels) {
  // Only the channels the quads read are kept, in one or two bytes a texel where four would hold
  // the same values: a software GL keeps its own copy of every texture.
  const int channels = keep == Keep::alpha ? 1 : 2;
  const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> level(texels * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < texels; ++i) {
    // A texel (200, 200, 200, 90) is stored as 90 for text and as 200, 90 for a shape.
    if (keep == Keep::alpha) {
      level[i] = rgba[i * 4 + 3];
    } else {
      level[i * 2] = rgba[i * 4];
      level[i * 2 + 1] = rgba[i * 4 + 3];
    }
  }
  const GLenum format = keep == Keep::alpha ? GL_RED : GL_RG;
  const GLenum internal = keep == Keep::alpha ? GL_R8 : GL_RG8;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // The rows are tightly packed. At GL's default alignment of 4, a one-channel image 5 texels wide
  // would be read as 8 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Without smaller levels there is nothing to take the place of a skipped one.
  if (!mipmaps) skip_levels = 0;
  if (skip_levels == 0)
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format, GL_UNSIGNED_BYTE,
                 level.data());
  // Swizzling lets the shader read .a and .rgb as if the texture were RGBA: text gets white with
  // its coverage, shapes get their grey with the distance.
  const GLint swizzle_alpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  const GLint swizzle_grey_alpha[] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, keep == Keep::alpha ? swizzle_alpha : swizzle_grey_alpha);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    // The smaller levels are averaged here rather than by glGenerateMipmap: a software GL draws
    // each level through a blit program it first has to compile, some 10 ms a texture on the
    // menu's first frame, where a 2x2 average of a 256-texel shape is a fraction of that.
    std::vector<std::uint8_t> next;
    const auto c_count = static_cast<std::size_t>(channels);
    int w = width, h = height;
    // Runs down to 1x1 because a mipmapping filter needs a complete chain. skip_levels must not
    // pass the last level, or nothing is uploaded: a 256x256 image has levels 0 to 8.
    for (int i = 1; w > 1 || h > 1; ++i) {
      const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
      next.assign(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * c_count, 0);
      for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x)
          for (std::size_t c = 0; c < c_count; ++c) {
            const auto at = [&](int px, int py) {
              // Matters once one side has reached 1 while the other still halves: with w = 1,
              // column 1 is asked for and column 0 is read twice.
              px = std::min(px, w - 1);
              py = std::min(py, h - 1);
              return static_cast<int>(
                  level[(static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)) *
                            c_count +
                        c]);
            };
            const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
            // Adding 2 rounds to the nearest value: 1, 2, 2, 2 sum to 7 and give 9 / 4 = 2, where
            // 7 / 4 would give 1.
            next[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) + static_cast<std::size_t>(x)) * c_count +
                 c] = static_cast<std::uint8_t>((sum + 2) / 4);
          }
      // Skipped levels are still computed, as each level is averaged from the one before. With
      // skip_levels 2, level 2 is stored as the texture's level 0.
      if (i >= skip_levels)
        glTexImage2D(GL_TEXTURE_2D, i - skip_levels, static_cast<GLint>(internal), nw, nh, 0, format, GL_UNSIGNED_BYTE,
                     next.data());
      level.swap(next);
      w = nw;
      h = nh;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  // Back to GL's default, which other uploads may count on.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return id;
}

void UiGl::delete_texture(unsigned id) {
  if (id) glDeleteTextures(1, &id);
}

}  // namespace engine::ui::gl
