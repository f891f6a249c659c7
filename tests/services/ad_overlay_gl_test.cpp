// The ads' overlay as the player sees it, drawn by the GPU under a private Xvfb.
#include <gtest/gtest.h>

#include "engine/services/ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_query.h"
#include "tests/services/services_fixture.h"
#include "tests/support/gl_window.h"

namespace {

// Multiplying by two gives 1280x720, the size TearDown restores. A pixel read at (320, 16) here is
// therefore the reference point (640, 32).
constexpr glm::ivec2 kSize{640, 360};  // half the reference canvas

class AdOverlayDraw : public services_test::ServicesFixture, public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gl_test::start_display(); }
  static void TearDownTestSuite() { gl_test::stop_display(); }

  // GoogleTest does not run the test body after a skip or a fatal failure here, but it still calls
  // TearDown, so every step there must cope with a set-up that stopped early.
  void SetUp() override {
    if (!gl_test::display_available()) GTEST_SKIP() << "Xvfb is not installed";
    window_ = gl_test::open_exact_window(kSize);
    ASSERT_NE(window_, nullptr) << "no hidden window on the private X server";
    engine::ui::set_screen_size(kSize.x, kSize.y);
    ads = &runtime.set_service(std::make_shared<engine::services::AdService>(engine::services::AdMode::simulate));
  }
  void TearDown() override {
    // The UI's GL objects have to go while their window still exists, so this comes before
    // window_.reset(). After a skipped set-up there is no window and nothing to release.
    if (window_) engine::ui::release_gl();
    // The screen size is global to the process. Left at 640x360, it would shift UI positions in
    // whichever test runs next.
    engine::ui::set_screen_size(1280, 720);
    window_.reset();
  }
  engine::Image draw() { return gl_test::draw_ui_on_black(*runtime.active_scene(), *window_); }
  static glm::ivec3 rgb(glm::u8vec4 p) { return {p.r, p.g, p.b}; }

  std::unique_ptr<engine::Window> window_;
  engine::services::AdService* ads = nullptr;
};

TEST_F(AdOverlayDraw, VideoCoversTheScreenWithItsCloseControlAndBannerStaysSmall) {
  ads->show_banner();
  frames(1);
  const engine::Image banner_only = draw();
  // The scene is drawn on black, so a pixel that is still zero was not painted by the overlay.
  EXPECT_EQ(rgb(banner_only.pixel(320, 180)), glm::ivec3(0)) << "a banner leaves the game visible";
  EXPECT_NE(rgb(banner_only.pixel(320, 16)), glm::ivec3(0)) << "the banner sits at the top centre";

  ads->show_rewarded();
  frames(1);
  const engine::Image video = draw();
  // A point near the bottom left corner, outside the video's screen, shows the backdrop alone. The
  // tolerance of 2 allows for rounding when it is blended.
  const glm::ivec3 dim = rgb(video.pixel(10, 350));
  EXPECT_LE(std::abs(dim.r - 10), 2);
  EXPECT_LE(std::abs(dim.b - 17), 2);
  EXPECT_EQ(rgb(video.pixel(320, 100)), glm::ivec3(0x26, 0x46, 0x53)) << "the video's screen";
  // The x coordinate works out as 602. White sums to 765 over three channels, so a sum above 600
  // accepts slightly blended white but not the dim backdrop.
  const glm::ivec3 close = rgb(video.pixel(640 - 28 - 10, 28));  // the control's ring, right of its cross
  EXPECT_GT(close.r + close.g + close.b, 600) << "the white close control at the top right";
}

// What a player gets by default: no banner, no interstitial, and a rewarded video as a card over
// the dimmed game with its countdown and close control.
TEST_F(AdOverlayDraw, TheQuietStandInDrawsNoBannerAndAVideoAsACard) {
  ads->set_mode(engine::services::AdMode::quiet);
  ads->show_banner();
  ads->show_big_banner(engine::services::BannerSide::right);
  ads->show_interstitial(5);
  frames(1);
  const engine::Image quiet = draw();
  // The points cover the top centre, where the first test found the banner, the middle of the
  // screen, and the right side, for the big banner.
  for (glm::ivec2 p : {glm::ivec2(320, 16), glm::ivec2(320, 180), glm::ivec2(555, 180)})
    EXPECT_EQ(rgb(quiet.pixel(p.x, p.y)), glm::ivec3(0)) << "nothing drawn at " << p.x << "," << p.y;
  EXPECT_EQ(ads->showing(), engine::services::AdShowing::none) << "the interstitial completed at once";

  ads->show_rewarded();
  frames(1);
  const engine::Image card = draw();
  // Black stays black under a dimming layer, so zero here does not tell whether the layer is
  // drawn. It does rule out the simulated mode's tinted backdrop, which left about 10 red and 17
  // blue.
  EXPECT_EQ(rgb(card.pixel(20, 20)), glm::ivec3(0)) << "the game shows (dimmed) around the card";
  const glm::ivec3 plate = rgb(card.pixel(190, 200));
  // Over black, a plate of 0.96 opacity keeps 0.96 of its colour: red 27 becomes 25.92 and blue 42
  // becomes 40.32. With a tolerance of 3, reds from 23 to 28 pass.
  EXPECT_NEAR(plate.r, 0x1b * 0.96, 3) << "the card's dark plate in the middle";
  EXPECT_NEAR(plate.b, 0x2a * 0.96, 3);
  EXPECT_NE(engine::ui::find_control(*runtime.active_scene(), "CloseAd"), nullptr);
  EXPECT_NEAR(ads->duration(), engine::services::AdService::kQuietRewardedSeconds, 1e-9);
}

}  // namespace
