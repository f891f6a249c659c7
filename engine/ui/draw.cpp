#include "engine/ui/draw.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/gl/ui_gl.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_texture.h"
#include "engine/ui/text.h"
#include "engine/ui/text_cache.h"

namespace engine::ui {
namespace {

constexpr int kShapeTextureSize = 256;

struct Painter {
  gl::UiGl gl;
  std::array<unsigned, static_cast<std::size_t>(Shape::count)> shapes{};
  TextCache texts{[this](const TextKey& k) { return make_text(k); },
                  [](TextTexture& t) { gl::UiGl::delete_texture(t.id); }};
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
      const auto rgba = rasterize_shape(s, kShapeTextureSize);
      id = gl::UiGl::upload_rgba(rgba.data(), kShapeTextureSize, kShapeTextureSize, true);
    }
    return id;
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

// Window pixels (y-down) to clip space for a drawable that may be denser than the window.
Affine2 window_to_ndc(glm::vec2 window) {
  return {glm::mat2(2.0f / window.x, 0.0f, 0.0f, -2.0f / window.y), glm::vec2(-1.0f, 1.0f)};
}

// The unit quad onto `r` (in the space `to_px` maps to window pixels), then to clip space.
glm::mat3 quad_matrix(const Rect& r, const Affine2& to_window, const Affine2& ndc) {
  const Affine2 unit{glm::mat2(r.size().x, 0.0f, 0.0f, r.size().y), r.min};
  const Affine2 m = unit.then(to_window).then(ndc);
  return glm::mat3(glm::vec3(m.linear[0], 0.0f), glm::vec3(m.linear[1], 0.0f), glm::vec3(m.offset, 1.0f));
}

glm::vec2 pixel_size(const Rect& r, const Affine2& to_window) {
  return {glm::length(to_window.linear * glm::vec2(r.size().x, 0.0f)),
          glm::length(to_window.linear * glm::vec2(0.0f, r.size().y))};
}

Rect square_in(const Rect& r) {
  const float side = std::min(r.size().x, r.size().y);
  const glm::vec2 c = r.center();
  return {c - glm::vec2(side * 0.5f), c + glm::vec2(side * 0.5f)};
}

// Pressed buttons move their whole subtree down, label and icon included.
float press_drop(const GameObject& object) {
  float drop = 0.0f;
  for (const GameObject* o = &object; o && !o->get_component<Canvas>(); o = o->parent())
    for (const Graphic* g : o->get_components<Graphic>()) drop += g->press_offset;
  return drop;
}

void draw_image(Painter& p, const Image& image, const Rect& rect, const Affine2& to_window, const Affine2& ndc,
                float px_per_unit, float density) {
  const glm::vec4 color = image.draw_color();
  if (color.a <= 0.0f) return;
  gl::QuadDraw q;
  q.color = color;
  q.fill_method = static_cast<int>(image.fill_method);
  q.fill_origin = static_cast<int>(image.fill_origin);
  q.fill_clockwise = image.fill_clockwise;
  q.fill_amount = image.fill_amount();
  Rect r = rect;
  if (is_analytic(image.shape)) {
    q.mode = image.shape == Shape::rounded_rect ? gl::QuadMode::rounded : gl::QuadMode::solid;
    q.radius_px = image.corner_radius * px_per_unit;
  } else {
    if (image.preserve_aspect) r = square_in(rect);
    q.mode = gl::QuadMode::textured;
    q.texture = p.shape_texture(image.shape);
  }
  q.size_px = pixel_size(r, to_window) * density;
  q.to_ndc = quad_matrix(r, to_window, ndc);
  p.gl.draw(q);
  ++p.stats.quads;
}

void draw_text(Painter& p, const Text& text, const Rect& rect, const Affine2& to_window, const Affine2& ndc, float px_per_unit) {
  const glm::vec4 color = text.draw_color();
  if (color.a <= 0.0f) return;
  const int px = text.pixel_size(px_per_unit);
  for (const TextLine& line : text.layout(rect, px_per_unit)) {
    if (line.display.empty()) continue;
    const TextTexture& tex = p.texts.get({line.display, text.style, px});
    if (!tex.id) continue;
    const glm::vec2 size = glm::vec2(tex.size) / px_per_unit;
    const Rect r{{line.box.min.x, line.box.max.y - size.y}, {line.box.min.x + size.x, line.box.max.y}};
    gl::QuadDraw q;
    q.mode = gl::QuadMode::textured;
    q.texture = tex.id;
    q.color = color;
    q.to_ndc = quad_matrix(r, to_window, ndc);
    p.gl.draw(q);
    ++p.stats.texts;
  }
}

}  // namespace

void draw(Scene& scene, glm::ivec2 drawable_size) {
  if (drawable_size.x <= 0 || drawable_size.y <= 0) return;
  auto& p = painter();
  if (!p) p = std::make_unique<Painter>();
  if (!p->gl.init()) return;
  p->stats = {};
  const glm::vec2 window(screen_size());
  const Affine2 ndc = window_to_ndc(window);
  // High-DPI: the same layout, rasterised at the drawable's density.
  const float density = static_cast<float>(drawable_size.x) / window.x;

  p->gl.begin(drawable_size);
  std::vector<OverlayTexture*> overlays = scene.find_components<OverlayTexture>();
  std::stable_sort(overlays.begin(), overlays.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  for (OverlayTexture* o : overlays) {
    if (!o->enabled()) continue;
    const glm::vec4 color = o->draw_color();
    if (color.a <= 0.0f) continue;
    gl::QuadDraw q;
    q.color = color;
    const Rect r = o->screen_rect();
    // Window rects are y-down: flip the quad so textures stay upright.
    const Rect flipped{{r.min.x, r.max.y}, {r.max.x, r.min.y}};
    if (is_analytic(o->shape)) {
      q.mode = o->shape == Shape::rounded_rect ? gl::QuadMode::rounded : gl::QuadMode::solid;
      q.radius_px = 24.0f * canvas_scale(window) * density;
    } else {
      q.mode = gl::QuadMode::textured;
      q.texture = p->shape_texture(o->shape);
    }
    q.size_px = r.size() * density;
    q.to_ndc = quad_matrix(flipped, Affine2{}, ndc);
    p->gl.draw(q);
    ++p->stats.quads;
  }

  for (const UiNode& node : ui_nodes_in_draw_order(scene)) {
    const float drop = press_drop(*node.object);
    const Affine2 to_window = node.to_canvas.then({glm::mat2(1.0f), {0.0f, -drop}}).then(node.canvas->to_window());
    const float units_to_px = node.canvas->scale();
    for (const Graphic* g : node.object->get_components<Graphic>()) {
      if (!g->enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(g))
        draw_image(*p, *image, node.local, to_window, ndc, units_to_px * density, density);
      else if (const auto* text = dynamic_cast<const Text*>(g))
        draw_text(*p, *text, node.local, to_window, ndc, units_to_px * density);
    }
  }
  p->gl.end();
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
