#pragma once
// What changed on screen since the last drawn frame: nothing, a rectangle of pixels, or all of it.
// The world and the UI each report theirs; the desktop loop redraws only the union (or skips the
// frame when nothing changed).
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// Pixels of a drawable, GL convention: origin bottom-left, `max` exclusive.
struct PixelRect {
  glm::ivec2 min{0};
  glm::ivec2 max{0};

  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  int area() const { return empty() ? 0 : (max.x - min.x) * (max.y - min.y); }
  /// Whether the two share a pixel.
  bool overlaps(const PixelRect& o) const {
    return !empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  /// The smallest rect holding both (an empty one adds nothing).
  void add(const PixelRect& o) {
    if (o.empty()) return;
    if (empty()) {
      *this = o;
      return;
    }
    min = glm::min(min, o.min);
    max = glm::max(max, o.max);
  }
  PixelRect clipped(glm::ivec2 size) const {
    return {glm::clamp(min, glm::ivec2(0), size), glm::clamp(max, glm::ivec2(0), size)};
  }
  /// x, y, width, height, as glScissor takes them.
  glm::ivec4 xywh() const { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
};

/// A few separate rects, so a turning bike in the middle and a pulsing lamp in a corner do not
/// make one rect across the whole screen. Rects that touch merge; past kMaxRects the two whose
/// union grows least merge.
struct Damage {
  static constexpr std::size_t kMaxRects = 4;
  bool full = false;
  std::vector<PixelRect> rects;

  bool none() const { return !full && rects.empty(); }
  int area() const {
    int a = 0;
    for (const PixelRect& r : rects) a += r.area();
    return a;
  }
  void add(PixelRect r) {
    if (r.empty()) return;
    // Swallow every rect it touches, again and again, as the rect grows.
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!touches(rects[i], r)) continue;
        r.add(rects[i]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
    }
    rects.push_back(r);
    if (rects.size() > kMaxRects) merge_closest();
  }
  void add(const Damage& o) {
    full = full || o.full;
    for (const PixelRect& r : o.rects) add(r);
  }
  /// Clipped to a drawable of `size`, empty rects dropped.
  void clip(glm::ivec2 size) {
    std::vector<PixelRect> kept;
    for (const PixelRect& r : rects)
      if (const PixelRect c = r.clipped(size); !c.empty()) kept.push_back(c);
    rects = std::move(kept);
  }

 private:
  static bool touches(const PixelRect& a, const PixelRect& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
  }
  void merge_closest() {
    std::size_t best_i = 0, best_j = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        PixelRect u = rects[i];
        u.add(rects[j]);
        const long long growth = static_cast<long long>(u.area()) - rects[i].area() - rects[j].area();
        if (best < 0 || growth < best) best = growth, best_i = i, best_j = j;
      }
    PixelRect u = rects[best_i];
    u.add(rects[best_j]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_j));
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_i));
    add(u);
  }
};

/// The pixel bounds of clip-space points (x, y in -1..1) on a drawable of `size`, grown by `pad`.
inline PixelRect pixel_bounds(glm::vec2 ndc_min, glm::vec2 ndc_max, glm::ivec2 size, int pad = 2) {
  const glm::vec2 s(size);
  const glm::vec2 lo = (glm::min(ndc_min, ndc_max) * 0.5f + 0.5f) * s;
  const glm::vec2 hi = (glm::max(ndc_min, ndc_max) * 0.5f + 0.5f) * s;
  PixelRect r{glm::ivec2(glm::floor(lo)) - pad, glm::ivec2(glm::ceil(hi)) + pad};
  return r.clipped(size);
}

}  // namespace engine
