#pragma once
// Fonts: DejaVu Sans (regular and bold), which cover Latin and every Arabic presentation form the
// shaper produces. Looked up in order: $SWITCHBACK_FONT_DIR, fonts/ in the game's data folder (as
// installed), the build tree's copy, then Debian's fonts-dejavu-core folder. Works without a
// window: measuring needs no GL.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

struct _TTF_Font;

namespace engine::ui {

enum class FontStyle { regular, bold };

/// The file used for `style`, or "" (with an error logged once) when none is found.
const std::string& font_path(FontStyle style);
/// The open font at `pixel_size`, or nullptr when missing. Valid until the next call: a style's
/// one open font takes the size each call asks for.
_TTF_Font* font(FontStyle style, int pixel_size);
/// Width and height in pixels of one line of UTF-8 text; (0, 0) when the font is missing.
glm::ivec2 measure_text(std::string_view utf8, FontStyle style, int pixel_size);
/// The font's line height (ascent + descent + gap) in pixels.
int line_height(FontStyle style, int pixel_size);
/// True when the font has a glyph for code point `cp`.
bool font_has_glyph(FontStyle style, std::uint32_t cp);

/// A rendered line: white RGBA8 with antialiased alpha, rows top to bottom.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool empty() const { return width <= 0 || height <= 0; }
};
/// Renders one line of display-ready UTF-8 (already shaped) left to right; empty for "" or no font.
TextBitmap render_text(std::string_view utf8, FontStyle style, int pixel_size);

}  // namespace engine::ui
