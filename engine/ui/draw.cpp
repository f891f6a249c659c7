#include "engine/ui/draw.h"

#include <array>
#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/gl/ui_gl.h"
#include "engine/ui/text_cache.h"

namespace engine::ui {
namespace {

constexpr int kShapeTextureSize = 256;

struct Painter {
  gl::UiGl gl;
  std::array<unsigned, static_cast<std::size_t>(Shape::count)> shapes{};
  TextCache texts{[this](const TextKey& k) { return make_text(k); },
                  [](TextTexture& t) { gl::UiGl::delete_texture(t.id); }};
  DrawList list;
  DrawStats stats;

  TextTexture make_text(const TextKey& k) {
    ++stats.text_textures_made;
    const TextBitmap bmp = render_text(k.text, k.style, k.pixel_size);
    if (bmp.empty()) return {};
    return {gl::UiGl::upload_rgba(bmp.rgba.data(), bmp.width, bmp.height, false), {bmp.width, bmp.height}};
  }

  unsigned shape_texture(Shape s) {
    unsigned& id = shapes[static_cast<std::size_t>(s)];
    if (!id) {
      const auto rgba = rasterize_shape_distance(s, kShapeTextureSize);
      id = gl::UiGl::upload_rgba(rgba.data(), kShapeTextureSize, kShapeTextureSize, true);
    }
    return id;
  }

  unsigned texture_for(const DrawQuad& q) {
    if (q.kind == QuadKind::shape) return shape_texture(q.shape);
    if (q.kind == QuadKind::text) return texts.get(q.text).id;
    return 0;
  }

  void release() {
    texts.clear();
    for (unsigned& id : shapes) {
      gl::UiGl::delete_texture(id);
      id = 0;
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

  p->gl.begin(drawable_size, clip);
  for (const DrawQuad& q : p->list.quads) {
    const unsigned texture = p->texture_for(q);
    if ((q.kind == QuadKind::shape || q.kind == QuadKind::text) && !texture) continue;
    p->gl.draw(q, texture);
    ++p->stats.quads;
  }
  p->gl.end();
  p->stats.batches = p->gl.batches();
  p->stats.texts = p->list.texts;
  p->texts.end_frame();
  g_last = p->stats;
}

const DrawStats& last_draw_stats() { return g_last; }

void release_gl() {
  if (auto& p = painter()) {
    p->release();
    p.reset();
  }
}

}  // namespace engine::ui
