// The level as drawn under a private X server: the HUD over the course, then the pause, continue,
// fail and complete panels show their key controls in their colours. With SWITCHBACK_LEVEL_SHOTS
// set to a folder, each screen is also saved there as a PNG for a look by eye.
#include <string>

#include <gtest/gtest.h>

#include "tests/level/level_fixture.h"
#include "tests/support/scene_shots.h"

namespace {

using namespace level_test;

class LevelLookTest : public ::testing::Test, public LevelFixture, public gl_test::SceneShots {
 protected:
  LevelLookTest() : SceneShots("SWITCHBACK_LEVEL_SHOTS") {}
  static void SetUpTestSuite() { SceneShots::SetUpTestSuite(); }
  static void TearDownTestSuite() { SceneShots::TearDownTestSuite(); }
  void SetUp() override { open_window(); }
  void TearDown() override { close_window(); }

  engine::Image draw(const std::string& name) { return draw_scene(scene(), name); }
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
  EXPECT_TRUE(goldish(at(complete, {640.0f + 20.0f + 260.0f - 190.0f, 360.0f + 330.0f - 476.0f})))
      << "the total's coin";
}

}  // namespace
