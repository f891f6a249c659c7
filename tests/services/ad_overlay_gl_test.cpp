// The ads' overlay as the player sees it, drawn by the GPU under a private Xvfb.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/platform/screenshot.h"
#include "engine/platform/virtual_display.h"
#include "engine/platform/window.h"
#include "engine/services/ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw.h"
#include "tests/services/services_fixture.h"

namespace {

constexpr glm::ivec2 kSize{640, 360};  // half the reference canvas

class AdOverlayDraw : public services_test::ServicesFixture, public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (engine::VirtualDisplay::available()) display_ = engine::VirtualDisplay::start();
  }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    if (!engine::VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_NE(display_, nullptr) << "Xvfb did not start";
    engine::WindowDef def;
    def.width = kSize.x;
    def.height = kSize.y;
    def.hidden = true;
    def.vsync = false;
    def.max_fps = 0;
    def.msaa_samples = 0;
    window_ = engine::Window::create(def);
    ASSERT_NE(window_, nullptr);
    engine::ui::set_screen_size(kSize.x, kSize.y);
    ads = &runtime.set_service(std::make_shared<engine::services::AdService>(engine::services::AdMode::simulate));
  }
  void TearDown() override {
    if (window_) engine::ui::release_gl();
    engine::ui::set_screen_size(1280, 720);
    window_.reset();
  }
  engine::Image draw() {
    glViewport(0, 0, kSize.x, kSize.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    engine::ui::draw(*runtime.active_scene(), window_->drawable_size());
    return engine::read_back_buffer(window_->drawable_size());
  }
  static glm::ivec3 rgb(glm::u8vec4 p) { return {p.r, p.g, p.b}; }

  static inline std::unique_ptr<engine::VirtualDisplay> display_;
  std::unique_ptr<engine::Window> window_;
  engine::services::AdService* ads = nullptr;
};

TEST_F(AdOverlayDraw, VideoCoversTheScreenWithItsCloseControlAndBannerStaysSmall) {
  ads->show_banner();
  frames(1);
  const engine::Image banner_only = draw();
  EXPECT_EQ(rgb(banner_only.pixel(320, 180)), glm::ivec3(0)) << "a banner leaves the game visible";
  EXPECT_NE(rgb(banner_only.pixel(320, 16)), glm::ivec3(0)) << "the banner sits at the top centre";

  ads->show_rewarded();
  frames(1);
  const engine::Image video = draw();
  const glm::ivec3 dim = rgb(video.pixel(10, 350));
  EXPECT_LE(std::abs(dim.r - 10), 2);
  EXPECT_LE(std::abs(dim.b - 17), 2);
  EXPECT_EQ(rgb(video.pixel(320, 100)), glm::ivec3(0x26, 0x46, 0x53)) << "the video's screen";
  const glm::ivec3 close = rgb(video.pixel(640 - 28 - 10, 28));  // the control's ring, right of its cross
  EXPECT_GT(close.r + close.g + close.b, 600) << "the white close control at the top right";
}

}  // namespace
