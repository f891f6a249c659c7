#pragma once
// For the look tests of whole scenes: a hidden 1280×720 window on the program's private X server
// that draws a scene as the game does (the 3D world, then the interface over it) and reads the
// frame back. When the environment setting the test names holds a folder, each frame is saved
// there as a PNG for a look by eye.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "tests/support/gl_window.h"

namespace gl_test {

/// A gtest base: skips when Xvfb is missing; `draw` renders the scene and reads it back.
class SceneShots {
 protected:
  explicit SceneShots(const char* folder_setting) : folder_setting_(folder_setting) {}

  static void SetUpTestSuite() { start_display(); }
  static void TearDownTestSuite() { stop_display(); }

  /// Call from SetUp; skips the test when there is no display.
  void open_window() {
    if (!display_available()) GTEST_SKIP() << "Xvfb is not installed";
    window = open_exact_window({1280, 720});
    ASSERT_NE(window, nullptr) << "no hidden window on the private X server";
    engine::ui::set_screen_size(1280, 720);
  }
  /// Call from TearDown.
  void close_window() {
    if (window) engine::ui::release_gl();
    renderer.reset();
    window.reset();
  }

  engine::Image draw_scene(engine::Scene& scene, const std::string& name) {
    if (!renderer) renderer = std::make_unique<engine::Renderer>();
    const glm::ivec2 size = window->drawable_size();
    renderer->render(scene, size);
    engine::ui::draw(scene, size);
    engine::Image image = engine::read_back_buffer(size);
    if (const char* folder = std::getenv(folder_setting_))
      engine::save_png(std::string(folder) + "/" + name + ".png", image);
    return image;
  }
  /// The colour at a 1280×720 canvas point (y up).
  static glm::ivec3 at(const engine::Image& image, glm::vec2 point) {
    const glm::u8vec4 p = image.pixel(static_cast<int>(point.x), image.height - 1 - static_cast<int>(point.y));
    return {p.r, p.g, p.b};
  }
  static bool greenish(glm::ivec3 c) { return c.g > c.r + 40 && c.g > c.b + 20; }
  static bool reddish(glm::ivec3 c) { return c.r > c.g + 60 && c.r > c.b + 40; }
  static bool goldish(glm::ivec3 c) { return c.r > 180 && c.g > 130 && c.b < 120; }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;

 private:
  const char* folder_setting_;
};

}  // namespace gl_test
