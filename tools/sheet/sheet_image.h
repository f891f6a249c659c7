#pragma once
// Pasting pictures into a larger one: filled boxes, pictures shrunk to fit a cell, and text.
#include <string_view>

#include "engine/platform/screenshot.h"

namespace sheet {

/// A picture of `width` x `height` filled with `rgb` (0xRRGGBB).
engine::Image blank(int width, int height, unsigned rgb);
/// Fills the box at (x, y) (top-left) of `size` with `rgb`; clipped to the picture.
void fill(engine::Image& into, int x, int y, glm::ivec2 size, unsigned rgb);
/// `picture` shrunk (or grown) to `size` by averaging the pixels each new pixel covers.
engine::Image resized(const engine::Image& picture, glm::ivec2 size);
/// Copies `picture` with its top-left corner at (x, y); clipped to `into`.
void paste(engine::Image& into, const engine::Image& picture, int x, int y);
/// Writes one line of text in `rgb` with its top-left corner at (x, y); `bold` for titles.
void write(engine::Image& into, std::string_view utf8, int x, int y, int pixel_size, unsigned rgb, bool bold);

}  // namespace sheet
