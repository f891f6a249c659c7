/*
 * Composes pictures in memory on the CPU as RGBA bytes, four to a pixel, rows from the top. fill,
 * paste and write each clip to the target before taking a raw pointer into its bytes, since the
 * pointer helper checks no bounds. fill, paste and resized give opaque pixels and ignore a
 * source's alpha; write alone blends, over whatever the target already holds, so backgrounds have
 * to go in before text.
 */
#include "tools/sheet/sheet_image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace sheet {

namespace {

glm::u8vec3 channels(unsigned rgb) { return {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF}; }

// The caller must keep (x, y) inside the image. Widening to size_t comes before the
// multiplication, so a large sheet cannot overflow int; in a picture 100 wide, (3, 2) starts at
// byte (2 * 100 + 3) * 4 = 812.
std::uint8_t* at(engine::Image& image, int x, int y) {
  return image.rgba.data() +
         (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
}

}  // namespace

engine::Image blank(int width, int height, unsigned rgb) {
  engine::Image image{
      width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
  fill(image, 0, 0, {width, height}, rgb);
  return image;
}

void fill(engine::Image& into, int x, int y, glm::ivec2 size, unsigned rgb) {
  const glm::u8vec3 c = channels(rgb);
  for (int row = std::max(0, y); row < std::min(into.height, y + size.y); ++row)
    for (int col = std::max(0, x); col < std::min(into.width, x + size.x); ++col) {
      std::uint8_t* p = at(into, col, row);
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
}

engine::Image resized(const engine::Image& picture, glm::ivec2 size) {
  engine::Image out = blank(size.x, size.y, 0);
  if (picture.empty()) return out;
  const double sx = static_cast<double>(picture.width) / size.x, sy = static_cast<double>(picture.height) / size.y;
  for (int y = 0; y < size.y; ++y) {
    // Source rows touched by new row y, as [y0, y1). Shrinking 720 rows to 480 gives sy = 1.5: row
    // 0 averages 0 and 1, row 1 averages 1 and 2, so a shared row counts in full for both.
    const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>(std::ceil((y + 1) * sy)));
    for (int x = 0; x < size.x; ++x) {
      const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>(std::ceil((x + 1) * sx)));
      unsigned sum[3] = {0, 0, 0}, n = 0;
      for (int v = y0; v < std::min(y1, picture.height); ++v)
        for (int u = x0; u < std::min(x1, picture.width); ++u) {
          const glm::u8vec4 p = picture.pixel(u, v);
          sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, ++n;
        }
      std::uint8_t* q = at(out, x, y);
      for (int k = 0; k < 3; ++k) q[k] = static_cast<std::uint8_t>(n ? sum[k] / n : 0);
    }
  }
  return out;
}

void paste(engine::Image& into, const engine::Image& picture, int x, int y) {
  for (int row = 0; row < picture.height; ++row)
    for (int col = 0; col < picture.width; ++col) {
      if (x + col < 0 || y + row < 0 || x + col >= into.width || y + row >= into.height) continue;
      const glm::u8vec4 p = picture.pixel(col, row);
      std::uint8_t* q = at(into, x + col, y + row);
      q[0] = p.r, q[1] = p.g, q[2] = p.b, q[3] = 255;
    }
}

void write(engine::Image& into, std::string_view utf8, int x, int y, int pixel_size, unsigned rgb, bool bold) {
  const engine::ui::TextBitmap text =
      engine::ui::render_text(utf8, bold ? engine::ui::FontStyle::bold : engine::ui::FontStyle::regular, pixel_size);
  const glm::u8vec3 c = channels(rgb);
  for (int row = 0; row < text.height; ++row)
    for (int col = 0; col < text.width; ++col) {
      if (x + col < 0 || y + row < 0 || x + col >= into.width || y + row >= into.height) continue;
      const unsigned a = text.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(text.width) +
                                    static_cast<std::size_t>(col)) *
                                       4 +
                                   3];
      std::uint8_t* q = at(into, x + col, y + row);
      // The text's alpha serves as coverage: 0 keeps the target, 255 replaces it, and white at 128
      // over 27 gives 141.
      for (int k = 0; k < 3; ++k) q[k] = static_cast<std::uint8_t>((c[k] * a + q[k] * (255 - a)) / 255);
    }
}

}  // namespace sheet
