/*
 * Turns an element's string into positioned lines and measures the space it wants. The string is
 * chosen first, localized or literal, then its direction; it is broken in logical order, and each
 * line is shaped and measured in pixels, then divided by the canvas scale into canvas units. The
 * last layout is kept in mutable members, so even a const layout call can write to the object and
 * replace the lines returned earlier.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/arabic_shaping.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localizer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

TextAlign mirrored(TextAlign a) {
  switch (a) {
    case TextAlign::upper_left: return TextAlign::upper_right;
    case TextAlign::upper_right: return TextAlign::upper_left;
    case TextAlign::middle_left: return TextAlign::middle_right;
    case TextAlign::middle_right: return TextAlign::middle_left;
    case TextAlign::lower_left: return TextAlign::lower_right;
    case TextAlign::lower_right: return TextAlign::lower_left;
    default: return a;
  }
}

std::string Text::resolved() const { return localization_key.empty() ? text : localize(localization_key, text); }

namespace {
// The localizer's direction counts only for keyed text. A literal string relies on its own flag
// here, and the callers also check its characters.
bool flagged_right_to_left(const Text& t) {
  return t.right_to_left || (!t.localization_key.empty() && localized_right_to_left());
}
}  // namespace

bool Text::resolved_right_to_left() const {
  if (flagged_right_to_left(*this)) return true;
  // Arabic drawn unshaped is never right, so a string that holds it is shaped whatever the flags.
  return needs_shaping(resolved());
}

int Text::pixel_size(float scale) const {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(font_size) * scale)));
}

const std::vector<TextLine>& Text::layout() const {
  const Canvas* c = nullptr;
  // The nearest Canvas wins, starting with the element itself; with none up the parent chain the
  // scale is 1.
  for (const GameObject* o = &game_object(); o && !c; o = o->parent()) c = o->get_component<Canvas>();
  return layout(local_rect_of(game_object()), c ? c->scale() : 1.0f);
}

const std::vector<TextLine>& Text::layout(const Rect& rect, float scale) const {
  // Pixel sizes are divided by the scale below, so it must be positive.
  if (scale <= 0.0f) scale = 1.0f;
  std::string localized;
  if (!localization_key.empty()) localized = localize(localization_key, text);
  const std::string& source = localization_key.empty() ? text : localized;
  const bool flagged = flagged_right_to_left(*this);
  // A new field that affects the result must join both this test and Cached, or stale lines come
  // back.
  if (cache_valid_ && cache_.source == source && cache_.rect == rect && cache_.scale == scale &&
      cache_.font_size == font_size && cache_.style == style && cache_.alignment == alignment && cache_.wrap == wrap &&
      cache_.rtl_flag == flagged && cache_.shrink == shrink_to_fit && cache_.min_share == min_font_share &&
      cache_.localizer == localizer_version())
    return cache_.lines;
  const bool rtl = flagged || needs_shaping(source);

  const auto display = [rtl](std::string_view line) { return rtl ? shape_arabic_line(line) : std::string(line); };
  const float max_width = rect.size().x * scale + 0.5f;
  // A word (or an unwrapped line) wider than the rect steps the font down until it fits, to no
  // less than min_font_share of its size; a rect of no width is left alone.
  const int full_px = pixel_size(scale);
  // With full_px 32 and a share of 0.6 the floor is 19 px.
  const int min_px =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(full_px) * std::clamp(min_font_share, 0.1f, 1.0f))));
  int px = full_px;
  std::vector<TextLine> lines;
  while (true) {
    // Widths are taken from the shaped form, since that is what gets drawn, and at the current px,
    // so each smaller size breaks the source afresh.
    const auto fits = [&](std::string_view line) {
      return static_cast<float>(measure_text(display(line), style, px).x) <= max_width;
    };
    lines.clear();
    bool overflow = false;
    for (std::string& logical : break_lines(source, wrap, fits)) {
      TextLine line;
      line.display = display(logical);
      line.pixels = measure_text(line.display, style, px);
      line.pixel_size = px;
      overflow = overflow || static_cast<float>(line.pixels.x) > max_width;
      lines.push_back(std::move(line));
    }
    if (!overflow || !shrink_to_fit || px <= min_px || max_width < 1.0f) break;
    // Each pass loses at least one pixel, so the loop ends. From 32 with a floor of 19 the sizes
    // tried are 29, 26, 23, 21 and 19.
    px = std::max(min_px, std::min(px - 1, static_cast<int>(static_cast<float>(px) * 0.92f)));
  }
  const float lh = static_cast<float>(line_height(style, px)) / scale;
  // Until the placement loop below, box.max holds the line's width and height, not a corner.
  for (TextLine& line : lines) line.box.max = {static_cast<float>(line.pixels.x) / scale, lh};

  const auto a = static_cast<int>(alignment);
  // This relies on TextAlign listing three columns per row: lower_left is 6, giving column 0 and
  // row 2.
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const float total = lh * static_cast<float>(lines.size());
  float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + total * 0.5f : rect.min.y + total;
  for (TextLine& line : lines) {
    const float w = line.box.max.x;
    const float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - w * 0.5f : rect.max.x - w;
    line.box = {{x, top - lh}, {x + w, top}};
    top -= lh;
  }

  cache_ = {source,  rect,          scale,          font_size,           style,           alignment, wrap,
            flagged, shrink_to_fit, min_font_share, localizer_version(), std::move(lines)};
  cache_valid_ = true;
  return cache_.lines;
}

glm::vec2 Text::preferred_size() const {
  const Canvas* c = nullptr;
  for (const GameObject* o = &game_object(); o && !c; o = o->parent()) c = o->get_component<Canvas>();
  const float scale = c ? c->scale() : 1.0f;
  const int px = pixel_size(scale);
  const bool rtl = resolved_right_to_left();
  glm::vec2 size(0.0f);
  // Without wrapping the predicate is not consulted. An empty string still yields one line, so the
  // height is at least one line height.
  const auto lines = break_lines(resolved(), false, [](std::string_view) { return true; });
  for (const std::string& l : lines) {
    const glm::ivec2 m = measure_text(rtl ? shape_arabic_line(l) : l, style, px);
    size.x = std::max(size.x, static_cast<float>(m.x) / scale);
  }
  size.y = static_cast<float>(line_height(style, px)) / scale * static_cast<float>(lines.size());
  return size;
}

}  // namespace engine::ui
