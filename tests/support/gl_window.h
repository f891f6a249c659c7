#pragma once
// For tests that read back what GL drew: one private X server per test program (Mesa's software
// GL under Xvfb) and hidden windows that draw exact pixels. Fixtures skip when Xvfb is missing:
//
//   static void SetUpTestSuite() { gl_test::start_display(); }
//   static void TearDownTestSuite() { gl_test::stop_display(); }
//   void SetUp() override {
//     if (!gl_test::display_available()) GTEST_SKIP() << "Xvfb is not installed";
//     window = gl_test::open_exact_window(size);
//     ASSERT_NE(window, nullptr);
//   }
#include <memory>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "engine/core/scene.h"
#include "engine/platform/screenshot.h"
#include "engine/platform/virtual_display.h"
#include "engine/platform/window.h"
#include "engine/ui/draw.h"

namespace gl_test {

inline std::unique_ptr<engine::VirtualDisplay>& shared_display() {
  static std::unique_ptr<engine::VirtualDisplay> display;
  return display;
}

/// True when Xvfb is installed, so the drawing tests can run.
inline bool display_available() { return engine::VirtualDisplay::available(); }

/// Starts the program's private X server (big enough for every test window); call per suite.
inline void start_display() {
  if (display_available() && !shared_display()) shared_display() = engine::VirtualDisplay::start({1280, 720});
}
inline void stop_display() { shared_display().reset(); }

/// A hidden window of `size` with no vsync, no frame cap and no multisampling, so colours are
/// exact up to the edges; nullptr when the private server did not start.
inline std::unique_ptr<engine::Window> open_exact_window(glm::ivec2 size) {
  if (!shared_display()) return nullptr;
  engine::WindowDef def;
  def.width = size.x;
  def.height = size.y;
  def.hidden = true;
  def.vsync = false;
  def.max_fps = 0;
  def.msaa_samples = 0;
  return engine::Window::create(def);
}

/// Draws the UI of `scene` over black and reads the frame back.
inline engine::Image draw_ui_on_black(engine::Scene& scene, engine::Window& window) {
  const glm::ivec2 size = window.drawable_size();
  glViewport(0, 0, size.x, size.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  engine::ui::draw(scene, size);
  return engine::read_back_buffer(size);
}

}  // namespace gl_test
