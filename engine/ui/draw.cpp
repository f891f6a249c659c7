#include "engine/ui/draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/baked_shapes.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/gl/ui_gl.h"
#include "engine/ui/text_cache.h"
#include "engine/ui/ui_damage.h"

namespace engine::ui {
namespace {

// How many of a shape texture's largest levels a quad of `largest_px` pixels (its longer side)
// never samples: with trilinear filtering a quad n times smaller than the texture reads levels
// log2(n) and below, so a texture that starts at that level draws the same pixels and weighs a
// sixteenth as much for a quarter of the size. Held to a level of 4x4 texels or more, and a
// percent of margin, so the driver's level of detail never falls under the first level.
int levels_unused(float largest_px) {
  const float over = static_cast<float>(kShapeTextureSize) / std::max(largest_px * 1.01f, 1.0f);
  const int most = static_cast<int>(std::log2(static_cast<float>(kShapeTextureSize))) - 2;
  return std::clamp(static_cast<int>(std::floor(std::log2(std::max(over, 1.0f)))), 0, most);
}

float largest_px(const DrawQuad& q) { return std::max(q.size_px.x, q.size_px.y); }

struct Painter {
  struct ShapeTexture {
    unsigned id = 0;
    int skipped = 0;  ///< levels left out at the top
  };
  gl::UiGl gl;
  std::array<ShapeTexture, static_cast<std::size_t>(Shape::count)> shapes{};
  TextCache texts{[this](const TextKey& k) { return make_text(k); },
                  [](TextTexture& t) { gl::UiGl::delete_texture(t.id); }};
  DrawList list;
  DrawStats stats;

  TextTexture make_text(const TextKey& k) {
    ++stats.text_textures_made;
    const TextBitmap bmp = render_text(k.text, k.style, k.pixel_size);
    if (bmp.empty()) return {};
    return {gl::UiGl::upload_rgba(bmp.rgba.data(), bmp.width, bmp.height, false, gl::UiGl::Keep::alpha),
            {bmp.width, bmp.height}};
  }

  /// Gives the shapes this frame draws a texture with every level the frame's quads of them
  /// sample (made again with more levels when a quad is larger than any before): read from the
  /// baked file, else rasterized side by side on the machine's cores (the first frame of a scene
  /// asks for a dozen at once, each some tens of thousands of distance samples, and that frame is
  /// what the player waits for).
  void prepare_shapes(const DrawList& list) {
    std::array<int, static_cast<std::size_t>(Shape::count)> skip;
    skip.fill(-1);  // -1: not drawn this frame
    for (const DrawQuad& q : list.quads) {
      if (q.kind != QuadKind::shape) continue;
      int& k = skip[static_cast<std::size_t>(q.shape)];
      const int unused = levels_unused(largest_px(q));
      k = k < 0 ? unused : std::min(k, unused);
    }
    std::vector<Shape> wanted;
    for (std::size_t i = 0; i < skip.size(); ++i)
      if (skip[i] >= 0 && (!shapes[i].id || shapes[i].skipped > skip[i])) wanted.push_back(static_cast<Shape>(i));
    const auto at = [&](Shape s) { return skip[static_cast<std::size_t>(s)]; };
    std::erase_if(wanted, [&](Shape s) { return upload_baked(s, at(s)); });
    if (wanted.size() < 2) return;
    std::vector<std::vector<std::uint8_t>> made(wanted.size());
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::thread> threads;
    const auto work = [&](std::size_t first) {
      for (std::size_t i = first; i < wanted.size(); i += workers)
        made[i] = rasterize_shape_distance(wanted[i], kShapeTextureSize);
    };
    for (std::size_t w = 1; w < workers && w < wanted.size(); ++w) threads.emplace_back(work, w);
    work(0);
    for (std::thread& t : threads) t.join();
    // Uploads stay on this thread, where the context is current.
    for (std::size_t i = 0; i < wanted.size(); ++i) upload(wanted[i], made[i], at(wanted[i]));
  }

  void upload(Shape s, const std::vector<std::uint8_t>& rgba, int skip) {
    ShapeTexture& t = shapes[static_cast<std::size_t>(s)];
    gl::UiGl::delete_texture(t.id);
    t.id = gl::UiGl::upload_rgba(rgba.data(), kShapeTextureSize, kShapeTextureSize, true, gl::UiGl::Keep::grey_alpha,
                                 skip);
    t.skipped = skip;
  }

  bool upload_baked(Shape s, int skip) {
    const std::vector<std::uint8_t> rgba = baked_shape(s);
    if (rgba.empty()) return false;
    upload(s, rgba, skip);
    return true;
  }

  unsigned shape_texture(const DrawQuad& q) {
    ShapeTexture& t = shapes[static_cast<std::size_t>(q.shape)];
    const int skip = levels_unused(largest_px(q));
    if ((!t.id || t.skipped > skip) && !upload_baked(q.shape, skip))
      upload(q.shape, rasterize_shape_distance(q.shape, kShapeTextureSize), skip);
    return t.id;
  }

  unsigned texture_for(const DrawQuad& q) {
    if (q.kind == QuadKind::shape) return shape_texture(q);
    if (q.kind == QuadKind::text) return texts.get(q.text).id;
    return 0;
  }

  void release() {
    texts.clear();
    for (ShapeTexture& t : shapes) {
      gl::UiGl::delete_texture(t.id);
      t = {};
    }
    gl.release();
  }
};

std::unique_ptr<Painter>& painter() {
  static std::unique_ptr<Painter> p;
  return p;
}
DrawStats g_last;

}  // namespace

void draw(Scene& scene, glm::ivec2 drawable_size, const PixelRect* clip) {
  if (drawable_size.x <= 0 || drawable_size.y <= 0) return;
  auto& p = painter();
  if (!p) p = std::make_unique<Painter>();
  if (!p->gl.init()) return;
  p->stats = {};
  p->list.quads.clear();
  p->list.texts = 0;
  build_draw_list(scene, drawable_size, p->list);

  p->prepare_shapes(p->list);
  p->gl.begin(drawable_size, clip);
  for (const DrawQuad& q : p->list.quads) {
    // Every quad keeps its texture in use, drawn or not, so a text outside the redrawn pixels is
    // not dropped from the cache as idle and made again when it next shows.
    const unsigned texture = p->texture_for(q);
    if ((q.kind == QuadKind::shape || q.kind == QuadKind::text) && !texture) continue;
    // A quad wholly outside the clip draws no pixel, but its program and texture would still be
    // a state change, and a software GL keeps every state a frame sets (tens of KB each) until
    // the frame is out: a frame redrawing a few small rects drew the whole UI once per rect.
    if (clip && !quad_pixels(q, drawable_size).overlaps(*clip)) continue;
    p->gl.draw(q, texture);
    ++p->stats.quads;
  }
  p->gl.end();
  p->stats.batches = p->gl.batches();
  p->stats.texts = p->list.texts;
  p->texts.end_frame();
  g_last = p->stats;
}

std::vector<DrawQuad> lay_out_for_programs(Scene& scene, glm::ivec2 drawable_size) {
  DrawList list;
  build_draw_list(scene, drawable_size, list);
  std::vector<DrawQuad> samples;
  std::vector<int> keys;
  for (const DrawQuad& q : list.quads) {
    const int key = gl::UiGl::program_key(q);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    keys.push_back(key);
    samples.push_back(q);
  }
  return samples;
}

void compile_programs(std::span<const DrawQuad> samples, glm::ivec2 drawable_size) {
  auto& p = painter();
  if (!p) p = std::make_unique<Painter>();
  if (samples.empty() || !p->gl.init()) return;
  const PixelRect nothing{{0, 0}, {0, 0}};
  p->gl.begin(drawable_size, &nothing);
  for (const DrawQuad& q : samples) {
    const unsigned texture = p->texture_for(q);
    const bool textured = q.kind == QuadKind::shape || q.kind == QuadKind::text;
    if (texture || !textured) p->gl.draw(q, texture);
  }
  p->gl.end();
}

void warm_programs(std::span<const DrawQuad> samples, glm::ivec2 drawable_size) {
  gl::UiGl ui;
  if (samples.empty() || !ui.init()) return;
  // Textures as the painter makes them: a shape's grey and distance with its mip chain, a text
  // line's coverage without one, a few texels wide and high (a line is seldom a power of two
  // either way, and the driver tells those apart).
  const std::vector<std::uint8_t> blank(static_cast<std::size_t>(kShapeTextureSize * kShapeTextureSize) * 4, 0);
  const unsigned shape =
      gl::UiGl::upload_rgba(blank.data(), kShapeTextureSize, kShapeTextureSize, true, gl::UiGl::Keep::grey_alpha);
  const unsigned text = gl::UiGl::upload_rgba(blank.data(), 3, 3, false, gl::UiGl::Keep::alpha);
  const PixelRect nothing{{0, 0}, {0, 0}};
  ui.begin(drawable_size, &nothing);
  for (const DrawQuad& q : samples) ui.draw(q, q.kind == QuadKind::shape ? shape : q.kind == QuadKind::text ? text : 0);
  ui.end();
  gl::UiGl::delete_texture(shape);
  gl::UiGl::delete_texture(text);
  ui.release();
}

const DrawStats& last_draw_stats() { return g_last; }

void release_gl() {
  if (auto& p = painter()) {
    p->release();
    p.reset();
  }
}

}  // namespace engine::ui
