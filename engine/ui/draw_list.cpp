/*
 * Turns a scene's overlays and canvas elements into quads with finished sizes, colours and
 * clip-space matrices. build_draw_list() sets up a Frame for the window, lets add_overlays()
 * append first, then goes once through the nodes, working out each element's inherited drop and
 * fade and handing its images and texts to add_image() and add_text(). Both append a shadow quad
 * before the quad that casts it, and all placement goes through place(). Append order is draw
 * order, so moving a push_back changes what covers what.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_texture.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// Window pixels (y-down) to clip space.
Affine2 window_to_ndc(glm::vec2 window) {
  // The negative y scale turns y-down into y-up: in an 800x600 window, pixel (400, 150) becomes
  // (0, 0.5).
  return {glm::mat2(2.0f / window.x, 0.0f, 0.0f, -2.0f / window.y), glm::vec2(-1.0f, 1.0f)};
}

Affine2 translate(glm::vec2 by) { return {glm::mat2(1.0f), by}; }

// The largest centred square that fits: a 100x40 rect gives 40x40, with 30 units left free on
// either side.
Rect square_in(const Rect& r) {
  const float side = std::min(r.size().x, r.size().y);
  const glm::vec2 c = r.center();
  return {c - glm::vec2(side * 0.5f), c + glm::vec2(side * 0.5f)};
}

// What every graphic of one element shares: where it is and how it is faded and moved.
struct Frame {
  Affine2 to_window;  // element space to window pixels
  Affine2 canvas_to_window;
  Affine2 to_canvas;  // element space to canvas units (pressed drop included)
  Affine2 ndc;
  float px_per_unit;  // drawable pixels per canvas unit
  float density;      // drawable pixels per window pixel
  float group_alpha;  // faded parents (a disabled button's label and icon)
};

// Fills the placement of `q` on `r` (element space) grown by q.expand_px on every side.
void place(DrawQuad& q, const Rect& r, const Affine2& to_window, const Frame& f) {
  // Measures the mapped edge vectors rather than a bounding box, so a rotated element keeps its
  // true pixel size. size_px stays that of `r`, without the growth.
  const glm::vec2 size = r.size();
  const glm::vec2 px{glm::length(to_window.linear * glm::vec2(size.x, 0.0f)) * f.density,
                     glm::length(to_window.linear * glm::vec2(0.0f, size.y)) * f.density};
  q.size_px = px;
  Rect grown = r;
  // Needs expand_px set before the call. It is converted to element units: 100 units shown over
  // 200 px with 8 px of growth adds 4 units a side. A side of zero size gets no growth, which
  // avoids dividing by zero.
  if (q.expand_px > 0.0f) {
    const glm::vec2 units_per_px{size.x > 0.0f && px.x > 0.0f ? size.x / px.x : 0.0f,
                                 size.y > 0.0f && px.y > 0.0f ? size.y / px.y : 0.0f};
    grown.min -= q.expand_px * units_per_px;
    grown.max += q.expand_px * units_per_px;
  }
  // Unit square to grown rect, then window, then clip space; the order matters because each step
  // takes the previous one's output.
  const Affine2 unit{glm::mat2(grown.size().x, 0.0f, 0.0f, grown.size().y), grown.min};
  const Affine2 m = unit.then(to_window).then(f.ndc);
  q.to_ndc = glm::mat3(glm::vec3(m.linear[0], 0.0f), glm::vec3(m.linear[1], 0.0f), glm::vec3(m.offset, 1.0f));
  q.screen_rect = bounds(r, to_window);
}

// The element space moved by `offset` canvas units, for shadows.
Affine2 shifted(const Frame& f, glm::vec2 offset) {
  // The offset goes in after the element's own map, so a rotated element still casts its shadow in
  // the canvas's direction.
  return f.to_canvas.then(translate(offset)).then(f.canvas_to_window);
}

// Copies `q`, so the caller must have set its kind, shape or text, radius and fill by now; colour,
// outline and placement are replaced here. `alpha` is the caster's final alpha, so a shadow of
// alpha 0.5 under a half-faded graphic gets 0.25.
void add_shadow(DrawList& out, const DrawQuad& q, const Graphic& g, const Rect& r, const Frame& f, float alpha) {
  if (g.shadow_color.a <= 0.0f || alpha <= 0.0f) return;
  DrawQuad s = q;
  s.shadow = true;
  s.color = s.color_bottom = {glm::vec3(g.shadow_color), g.shadow_color.a * alpha};
  s.outline_px = 0.0f;
  s.softness_px = std::max(0.0f, g.shadow_softness * f.px_per_unit);
  // Room for the blur to fade out beyond the shape's edge.
  s.expand_px = s.softness_px;
  // A pressed control sinks onto its shadow: the shadow stays where it was.
  place(s, r, shifted(f, g.shadow_offset + glm::vec2(0.0f, g.press_offset)), f);
  out.quads.push_back(std::move(s));
}

// An image faded to nothing adds no quad at all, not even its shadow.
void add_image(DrawList& out, const Image& image, const Rect& rect, const Frame& f) {
  glm::vec4 c = image.draw_color();
  c.a *= f.group_alpha;
  if (c.a <= 0.0f) return;
  DrawQuad q;
  q.fill_method = static_cast<int>(image.fill_method);
  q.fill_origin = static_cast<int>(image.fill_origin);
  q.fill_clockwise = image.fill_clockwise;
  q.fill_amount = image.fill_amount();
  Rect r = rect;
  if (is_analytic(image.shape)) {
    q.kind = image.shape == Shape::rounded_rect ? QuadKind::rounded : QuadKind::solid;
    q.radius_px = image.corner_radius * f.px_per_unit;
  } else {
    // Only textured shapes are squared; solid and rounded rects fill the whole rect.
    if (image.preserve_aspect) r = square_in(rect);
    q.kind = QuadKind::shape;
    q.shape = image.shape;
  }
  add_shadow(out, q, image, r, f, c.a);

  // Lightens the top and darkens the bottom: a gradient of 0.4 scales the colour by 1.2 (capped at
  // 1) at the top and by 0.6 at the bottom. Zero leaves both ends equal.
  const float g = std::max(0.0f, image.gradient);
  q.color = {glm::min(glm::vec3(c) * (1.0f + 0.5f * g), glm::vec3(1.0f)), c.a};
  q.color_bottom = {glm::vec3(c) * std::max(0.0f, 1.0f - g), c.a};
  if (image.outline_width > 0.0f) {
    q.outline_px = image.outline_width * f.px_per_unit;
    q.outline_color = image.outline_color;
    q.outline_color.a *= c.a;
  }
  place(q, r, f.to_window, f);
  out.quads.push_back(std::move(q));
}

// One quad per laid-out line, each with its own shadow just before it; empty lines add nothing.
void add_text(DrawList& out, const Text& text, const Rect& rect, const Frame& f) {
  glm::vec4 c = text.draw_color();
  c.a *= f.group_alpha;
  if (c.a <= 0.0f) return;
  for (const TextLine& line : text.layout(rect, f.px_per_unit)) {
    if (line.display.empty() || line.pixels.x <= 0) continue;
    DrawQuad q;
    q.kind = QuadKind::text;
    q.text = {line.display, text.style, line.pixel_size};
    // Sized from the line's pixels, not its box, and hung from the box's top left corner: 60x20 px
    // at 2 px per unit covers 30x10 units.
    const glm::vec2 size = glm::vec2(line.pixels) / f.px_per_unit;
    const Rect r{{line.box.min.x, line.box.max.y - size.y}, {line.box.min.x + size.x, line.box.max.y}};
    add_shadow(out, q, text, r, f, c.a);
    q.color = q.color_bottom = c;
    place(q, r, f.to_window, f);
    out.quads.push_back(std::move(q));
    ++out.texts;
  }
}

// What an element passes to its subtree: pressed buttons move it down, label and icon included;
// a faded (disabled) control fades it too.
struct Inherited {
  // Drops add up and alphas multiply down the tree: 4 then 2 units give 6, 0.5 then 0.5 give 0.25.
  float drop = 0.0f;
  float alpha = 1.0f;
};

void add_overlays(DrawList& out, Scene& scene, const Frame& base) {
  std::vector<OverlayTexture*> overlays = scene.find_components<OverlayTexture>();
  // Stable, so overlays of equal depth keep the order they were found in.
  std::stable_sort(overlays.begin(), overlays.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  for (OverlayTexture* o : overlays) {
    if (!o->enabled()) continue;
    const glm::vec4 color = o->draw_color();
    if (color.a <= 0.0f) continue;
    const Rect r = o->screen_rect();
    // Window rects are y-down: flip the quads so shapes stay upright.
    const auto flipped = [](const Rect& w) { return Rect{{w.min.x, w.max.y}, {w.max.x, w.min.y}}; };
    Rect icon = r;
    if (o->backing_color.a > 0.0f) {
      DrawQuad disc;
      disc.kind = QuadKind::shape;
      disc.shape = Shape::circle;
      disc.color = disc.color_bottom = o->backing_color;
      // Overlay rects are already in window pixels, hence the identity map. The flipped rect has a
      // negative height, but place() takes lengths, so size_px stays positive.
      place(disc, flipped(r), Affine2{}, base);
      disc.screen_rect = r;
      out.quads.push_back(std::move(disc));
      // The disc keeps the full rect and the icon shrinks about its centre: 50 px at a scale of
      // 0.6 leaves 30 px.
      const glm::vec2 half = r.size() * (0.5f * std::clamp(o->icon_scale, 0.0f, 1.0f));
      icon = {r.center() - half, r.center() + half};
    }
    DrawQuad q;
    q.color = q.color_bottom = color;
    if (is_analytic(o->shape)) {
      q.kind = o->shape == Shape::rounded_rect ? QuadKind::rounded : QuadKind::solid;
      q.radius_px = 24.0f * base.px_per_unit;
    } else {
      q.kind = QuadKind::shape;
      q.shape = o->shape;
    }
    place(q, flipped(icon), Affine2{}, base);
    // Replaces the bounds taken from the flipped rect with the plain y-down one.
    q.screen_rect = icon;
    out.quads.push_back(std::move(q));
  }
}

}  // namespace

// Appends without clearing, so a caller that reuses `out` empties it first. An empty drawable adds
// nothing.
void build_draw_list(Scene& scene, glm::ivec2 drawable_size, DrawList& out) {
  if (drawable_size.x <= 0 || drawable_size.y <= 0) return;
  const glm::vec2 window(screen_size());
  Frame base;
  base.ndc = window_to_ndc(window);
  // High-DPI: the same layout, rasterised at the drawable's density.
  base.density = static_cast<float>(drawable_size.x) / window.x;
  base.px_per_unit = canvas_scale(window) * base.density;
  base.group_alpha = 1.0f;
  add_overlays(out, scene, base);

  const std::vector<UiNode> nodes = ui_nodes_in_draw_order(scene);
  // Per node: what it hands down to its children (nodes list parents before children).
  std::vector<Inherited> passed(nodes.size());
  const Canvas* canvas = nullptr;
  Frame f = base;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& node = nodes[i];
    // Relies on the parent's entry being filled in already; a canvas's root node starts with no
    // drop and full alpha.
    const Inherited from_parent = node.parent >= 0 ? passed[static_cast<std::size_t>(node.parent)] : Inherited{};
    const auto graphics = node.object->get_components<Graphic>();
    Inherited own = from_parent;
    for (const Graphic* g : graphics) {
      own.drop += g->press_offset;
      own.alpha *= g->alpha_multiplier;
    }
    // Stored before the skip below, so an object without graphics still passes its parents' drop
    // and fade on.
    passed[i] = own;
    if (graphics.empty()) continue;
    // Canvas values are refetched only when the canvas changes; the null start makes the first
    // graphic load them.
    if (node.canvas != canvas) {
      canvas = node.canvas;
      f.canvas_to_window = canvas->to_window();
      f.px_per_unit = canvas->scale() * base.density;
    }
    // The fade comes from the parents alone, while the drop below includes this element's own; it
    // is subtracted because canvas y points up.
    f.group_alpha = from_parent.alpha;
    f.to_canvas = node.to_canvas.then(translate({0.0f, -own.drop}));
    f.to_window = f.to_canvas.then(f.canvas_to_window);
    for (const Graphic* g : graphics) {
      if (!g->enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(g)) add_image(out, *image, node.local, f);
      else if (const auto* text = dynamic_cast<const Text*>(g)) add_text(out, *text, node.local, f);
    }
  }
}

DrawList build_draw_list(Scene& scene, glm::ivec2 drawable_size) {
  DrawList out;
  build_draw_list(scene, drawable_size, out);
  return out;
}

}  // namespace engine::ui
