/*
 * Builds the stage in order of need: display, window, runtime with its scene, renderer. Each frame
 * moves the hand-driven clock by kDt before the game runs and the scene is drawn, so game time
 * doesn't depend on the machine's speed.
 */
#include "bench/render/gl_stage.h"

#include <cstring>

#include <epoxy/gl.h>

#include "engine/core/scene_manager.h"
#include "engine/platform/screenshot.h"

namespace render_bench {

bool Stage::open(std::function<void(engine::Scene&)> build, std::function<void(engine::Runtime&)> setup) {
  display = engine::VirtualDisplay::start(kSize);
  if (!display) return false;
  engine::WindowDef def;
  def.width = kSize.x;
  def.height = kSize.y;
  def.vsync = false;
  def.max_fps = 0;
  window = engine::Window::create(def);
  if (!window) return false;
  runtime = std::make_unique<engine::Runtime>(&clock);
  if (setup) setup(*runtime);
  runtime->scenes().load(runtime->scenes().add("bench", std::move(build)));
  renderer = std::make_unique<engine::Renderer>();
  // Shaders compiled, meshes uploaded, particles flowing.
  for (int i = 0; i < 30; ++i) frame(true);
  return renderer->ready();
}

void Stage::logic() {
  clock.advance(kDt);
  runtime->frame(kDt);
}

void Stage::render() { renderer->render(*runtime->active_scene(), window->drawable_size()); }

void Stage::frame(bool finish) {
  logic();
  render();
  if (finish) glFinish();
}

bool Stage::screenshot(const std::string& path) {
  return engine::save_png(path, engine::read_back_buffer(window->drawable_size()));
}

void Stage::close() {
  // The reverse of open(): the renderer goes while its window still exists, the window before its
  // display.
  renderer.reset();
  runtime.reset();
  window.reset();
  display.reset();
}

std::string take_screenshot_flag(int& argc, char** argv) {
  std::string path;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    // `b --screenshot a.png --theme 1` becomes `b --theme 1` with argc 3. A last `--screenshot`
    // with no file after it stays in argv.
    if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) path = argv[++i];
    else argv[out++] = argv[i];
  }
  argc = out;
  return path;
}

}  // namespace render_bench
