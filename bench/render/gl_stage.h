#pragma once
// A private Xvfb, a 1280×720 window with Mesa's software GL, a runtime on a hand-driven clock and
// a renderer: the stage every render benchmark draws a scene on.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/platform/virtual_display.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace render_bench {

inline constexpr glm::ivec2 kSize{1280, 720};
inline constexpr double kDt = 1.0 / 60.0;

struct Stage {
  std::unique_ptr<engine::VirtualDisplay> display;
  std::unique_ptr<engine::Window> window;
  engine::ManualClock clock;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::Renderer> renderer;

  /// Starts the display and the window, then loads the scene `build` makes (with `setup` run on
  /// the runtime first, for services) and warms up for 30 drawn frames. False when there is no
  /// Xvfb or GL.
  bool open(std::function<void(engine::Scene&)> build, std::function<void(engine::Runtime&)> setup = {});
  /// One game frame of kDt.
  void logic();
  /// Draws the active scene (no wait for the GL).
  void render();
  /// logic(), render(), and when `finish` the wait until the GL has drawn it.
  void frame(bool finish);
  /// Saves the current back buffer as PNG.
  bool screenshot(const std::string& path);
  void close();
};

/// Parses and removes `--screenshot FILE` from argv; empty when absent.
std::string take_screenshot_flag(int& argc, char** argv);

}  // namespace render_bench
