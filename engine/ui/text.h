#pragma once
// Text: a UI string drawn with DejaVu Sans. Font size is in canvas units and is rendered at the
// canvas scale so it stays sharp. Right-to-left (Arabic) strings are shaped to presentation forms
// in visual order and drawn left to right; long strings wrap at spaces in logical order and each
// line is reordered on its own.
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/geometry.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class TextAlign {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right
};

/// One laid-out line: the string to draw as is, and its box in the element's local rect
/// (canvas units, pivot origin, y-up).
struct TextLine {
  std::string display;
  Rect box;
  glm::ivec2 pixels{0};  ///< size of the rendered line in pixels at the layout's scale
  int pixel_size = 0;    ///< the font's pixel size it is rendered at (smaller when shrunk to fit)
};

/// The same alignment seen in a mirror: left and right swap, the centre stays.
TextAlign mirrored(TextAlign a);

class Text : public Graphic {
 public:
  Text() { raycast_target = false; }

  std::string text;
  int font_size = 32;
  FontStyle style = FontStyle::regular;
  TextAlign alignment = TextAlign::middle_center;
  /// Wrap at spaces to the rect's width; otherwise one line per '\n' that may overflow.
  bool wrap = true;
  /// A word, or an unwrapped line, wider than the rect shrinks the font until it fits, down to
  /// `min_font_share` of font_size; otherwise it overflows the rect.
  bool shrink_to_fit = true;
  float min_font_share = 0.6f;
  /// Shape as Arabic (right to left) before drawing.
  bool right_to_left = false;
  /// When set, the string shown comes from the localizer (see localizer.h).
  std::string localization_key;

  /// The logical string shown now: localized when keyed, else `text`.
  std::string resolved() const;
  /// True when the shown string is right-to-left (own flag, or a localized RTL table).
  bool resolved_right_to_left() const;
  /// Lines to draw for the element's current rect, at the current canvas scale. Valid until the
  /// next layout of this text.
  const std::vector<TextLine>& layout() const;
  /// Lines for an explicit rect and pixel scale (headless measuring and tests).
  const std::vector<TextLine>& layout(const Rect& local_rect, float scale) const;
  /// Width and height (canvas units) the text needs without wrapping.
  glm::vec2 preferred_size() const;
  /// The font's pixel size at `scale` window pixels per canvas unit.
  int pixel_size(float scale) const;

 private:
  // The last layout, reused while nothing it depends on changed (measuring costs microseconds).
  struct Cached {
    std::string source;
    Rect rect;
    float scale = 0.0f;
    int font_size = 0;
    FontStyle style = FontStyle::regular;
    TextAlign alignment = TextAlign::middle_center;
    bool wrap = false;
    bool rtl_flag = false;  // the flags' part of the direction; the string's own part follows the source
    bool shrink = true;
    float min_share = 0.0f;
    unsigned localizer = 0;
    std::vector<TextLine> lines;
  };
  mutable Cached cache_;
  mutable bool cache_valid_ = false;
};

}  // namespace engine::ui
