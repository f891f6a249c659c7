// The level as drawn under a private X server: the HUD over the course, then the pause, continue,
// fail and complete panels show their key controls in their colours. With SWITCHBACK_LEVEL_SHOTS
// set to a folder, each screen is also saved there as a PNG for a look by eye.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/screenshot.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw.h"
#include "tests/level/level_fixture.h"
#include "tests/support/gl_window.h"

namespace {

using namespace level_test;

class LevelLookTest : public ::testing::Test, public LevelFixture {
 protected:
  static void SetUpTestSuite() { gl_test::start_display(); }
  static void TearDownTestSuite() { gl_test::stop_display(); }

  void SetUp() override {
    if (!gl_test::display_available()) GTEST_SKIP() << "Xvfb is not installed";
    window = gl_test::open_exact_window({1280, 720});
    ASSERT_NE(window, nullptr) << "no hidden window on the private X server";
    engine::ui::set_screen_size(1280, 720);
  }
  void TearDown() override {
    if (window) engine::ui::release_gl();
    renderer.reset();
    window.reset();
  }

  engine::Image draw(const std::string& name) {
    if (!renderer) renderer = std::make_unique<engine::Renderer>();
    const glm::ivec2 size = window->drawable_size();
    renderer->render(scene(), size);
    engine::ui::draw(scene(), size);
    engine::Image image = engine::read_back_buffer(size);
    if (const char* folder = std::getenv("SWITCHBACK_LEVEL_SHOTS"))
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
};

TEST_F(LevelLookTest, HudAndPanelsShowTheirControls) {
  enter_riding(1);
  GamePlayDesign& c = controller();
  const engine::Image hud = draw("hud");
  // The pause control's dark face, top right, and the score in gold, top left.
  const glm::ivec3 pause = at(hud, {1280.0f - 70.0f, 720.0f - 70.0f - 30.0f});
  EXPECT_LT(pause.r + pause.g + pause.b, 3 * 140) << "the pause control";

  c.LevelPause();
  seconds(0.5);
  const engine::Image paused = draw("pause");
  EXPECT_TRUE(greenish(at(paused, {640.0f + 150.0f, 360.0f + 30.0f}))) << "the resume button";
  c.LevelResume();
  seconds(0.5);

  c.TryAgainPanel(0.0f);
  seconds(0.5);
  const engine::Image offer = draw("save_me");
  EXPECT_TRUE(reddish(at(offer, {640.0f + 100.0f, 360.0f - 250.0f + 44.0f}))) << "the no-thanks button";
  c.SaveMePanel->set_active(false);

  c.LevelFail();
  seconds(0.5);
  const engine::Image failed = draw("fail");
  EXPECT_TRUE(reddish(at(failed, {640.0f - 130.0f, 360.0f + 30.0f - 40.0f}))) << "the revive button";
  EXPECT_TRUE(greenish(at(failed, {640.0f + 130.0f, 360.0f + 30.0f - 40.0f}))) << "the continue button";
  c.LevelFailPanel->set_active(false);

  c.LevelCompletePanel->set_active(true);
  seconds(0.5);
  const engine::Image complete = draw("complete");
  EXPECT_TRUE(greenish(at(complete, {640.0f - 465.0f + 100.0f, 360.0f + 70.0f}))) << "the next button";
  EXPECT_TRUE(goldish(at(complete, {640.0f + 20.0f + 260.0f - 190.0f, 360.0f + 330.0f - 476.0f}))) << "the total's coin";
}

}  // namespace
