#pragma once
// PNG screenshots of the GL back buffer, and the --screenshot FILE --frames N capture.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine {

/// An 8-bit RGBA image, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  /// Pixel at (x, y) from the top-left; {0,0,0,0} outside.
  glm::u8vec4 pixel(int x, int y) const;
};

/// Reads the current GL context's back buffer (call before swapping). Empty on a bad size.
Image read_back_buffer(glm::ivec2 size);
/// Writes `image` as an RGB PNG. False (and an error logged naming the file) on failure.
bool save_png(const std::string& path, const Image& image);
/// Reads a PNG as RGBA. Empty (and an error logged) when the file is missing or not a PNG.
Image load_png(const std::string& path);

/// Saves the frame numbered `frame` (1 = the first frame drawn) to `path`.
class FrameCapture {
 public:
  FrameCapture(std::string path, int frame) : path_(std::move(path)), frame_(frame) {}

  /// Call once per frame after everything is drawn and before swap. Returns true on the frame that
  /// was captured (the app may then quit). Failure to write is logged and also ends the capture.
  bool on_frame_drawn(glm::ivec2 drawable_size);
  bool done() const { return done_; }
  bool succeeded() const { return succeeded_; }
  int frames_seen() const { return seen_; }

 private:
  std::string path_;
  int frame_;
  int seen_ = 0;
  bool done_ = false;
  bool succeeded_ = false;
};

}  // namespace engine
