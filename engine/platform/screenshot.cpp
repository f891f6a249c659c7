/*
 * Moves pixels between the GL back buffer, Image and PNG files, the last through libpng's
 * simplified API. on_frame_drawn() counts frames and, at the wanted one, hands the result of
 * read_back_buffer() straight to save_png(), so a bad size arrives there as an empty image and
 * ends as a failed save.
 */
#include "engine/platform/screenshot.h"

#include <cstring>

#include <epoxy/gl.h>
#include <png.h>

#include "engine/core/log.h"

namespace engine {

glm::u8vec4 Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Four bytes a pixel, no row padding: at width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Image read_back_buffer(glm::ivec2 size) {
  Image image;
  if (size.x <= 0 || size.y <= 0) return image;
  image.width = size.x;
  image.height = size.y;
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(size.y));
  glReadBuffer(GL_BACK);
  // Rows must come unpadded to match `row`: an alignment of 8 would stretch a 3-pixel row from 12
  // bytes to 16 and overrun the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  // GL rows run bottom to top; images top to bottom.
  image.rgba.resize(bottom_up.size());
  // With 3 rows, y = 0 takes GL row 2 and y = 2 takes GL row 0.
  for (int y = 0; y < size.y; ++y)
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                bottom_up.data() + static_cast<std::size_t>(size.y - 1 - y) * row, row);
  return image;
}

bool save_png(const std::string& path, const Image& image) {
  // The length check keeps the copy loop below from reading past the end of rgba.
  if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    log::error("screenshot: nothing to write to ", path);
    return false;
  }
  // Drop alpha: a screenshot is what was on screen, and a half-cleared alpha channel would show
  // as holes in image viewers.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
  for (std::size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) std::memcpy(&rgb[j], &image.rgba[i], 3);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    log::error("screenshot: cannot write ", path, ": ", png.message);
    return false;
  }
  return true;
}

Image load_png(const std::string& path) {
  Image image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    log::error("cannot read PNG ", path, ": ", png.message);
    return image;
  }
  // Set between the two read calls: PNG_IMAGE_SIZE is computed from it, and libpng converts the
  // file's own format to it.
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    log::error("cannot decode PNG ", path, ": ", png.message);
    png_image_free(&png);
    return image;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba = std::move(pixels);
  return image;
}

bool FrameCapture::on_frame_drawn(glm::ivec2 drawable_size) {
  if (done_) return false;
  // With frame_ at 3, the first two calls return false and the third captures; 1 or less captures
  // on the first call.
  if (++seen_ < frame_) return false;
  // Stays set even when saving fails, so there is no second try and seen_ stops counting.
  done_ = true;
  succeeded_ = save_png(path_, read_back_buffer(drawable_size));
  if (succeeded_) log::info("screenshot: frame ", seen_, " saved to ", path_);
  return true;
}

}  // namespace engine
