#pragma once
// Draws under a private Xvfb with Mesa's software GL: one X server per test program, a hidden
// window per test, and helpers to build small scenes and read back what was drawn.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/screenshot.h"
#include "engine/platform/window.h"
#include "engine/render/camera/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "tests/core/core_fixture.h"
#include "tests/support/gl_window.h"

namespace render_test {

inline constexpr glm::ivec2 kSize{320, 180};

class GlFixture : public ::testing::Test, public core_test::CoreFixture {
 protected:
  static void SetUpTestSuite() { gl_test::start_display(); }
  static void TearDownTestSuite() { gl_test::stop_display(); }

  void SetUp() override {
    if (!gl_test::display_available()) GTEST_SKIP() << "Xvfb is not installed";
    window = gl_test::open_exact_window(kSize);
    ASSERT_NE(window, nullptr) << "no hidden window on the private X server";
    scene = &empty_scene();
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  /// An orthographic camera 10 m in front of the course, 4 m of it in view top to bottom,
  /// clearing to black.
  engine::Camera& ortho_camera() {
    auto& object = scene->create("Camera");
    object.transform().set_position({0.0f, 0.0f, -10.0f});
    auto& camera = object.add_component<engine::Camera>();
    camera.projection = engine::Projection::orthographic;
    camera.orthographic_size = 2.0f;
    camera.clear_flags = engine::ClearFlags::color;
    camera.clear_color = {0.0f, 0.0f, 0.0f, 1.0f};
    return camera;
  }
  /// An object drawing `mesh` with `material` at `position`.
  engine::MeshRenderer& shape(const std::string& name, engine::MeshPtr mesh, engine::MaterialPtr material,
                              glm::vec3 position = glm::vec3(0.0f)) {
    auto& object = scene->create(name);
    object.transform().set_position(position);
    return object.add_component<engine::MeshRenderer>(std::move(mesh), std::move(material));
  }
  /// A flat colour, unaffected by light (exact pixels).
  static engine::MaterialPtr flat(glm::vec3 rgb, float alpha = 1.0f) {
    auto m = engine::Material::make(rgb, alpha);
    m->unlit = true;
    return m;
  }

  /// Draws the active scene and reads the frame back.
  engine::Image draw() {
    if (!renderer) renderer = std::make_unique<engine::Renderer>();
    renderer->render(*runtime.active_scene(), window->drawable_size());
    return engine::read_back_buffer(window->drawable_size());
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Scene* scene = nullptr;
};

/// Pixel at a screen point with a bottom-left origin (the camera's), as 0..255 RGB.
inline glm::ivec3 at_screen(const engine::Image& image, glm::vec3 screen) {
  const glm::u8vec4 p = image.pixel(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
  return {p.r, p.g, p.b};
}

/// Pixel where `camera` sees the world point.
inline glm::ivec3 at_world(const engine::Image& image, const engine::Camera& camera, glm::vec3 world) {
  return at_screen(image, camera.world_to_screen_point(world));
}

/// True when every channel is within `tolerance` of `expected`.
inline bool near(glm::ivec3 actual, glm::ivec3 expected, int tolerance = 3) {
  const glm::ivec3 d = glm::abs(actual - expected);
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

}  // namespace render_test

namespace glm {
/// Lets GoogleTest print colours.
inline void PrintTo(const ivec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm
