/*
 * Sends navigation commands to a fixed five-button screen and checks where the focus lands, what
 * gets pressed and whether the key was used. No control starts with the focus: the first command
 * just brings it up on the default control, so each test spends one key on that before moving.
 * After a panel opens or closes, the tests run a frame before they look at the focus again.
 */
#include <gtest/gtest.h>

#include "engine/ui/navigation.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_query.h"
#include "tests/ui/ui_fixture.h"

namespace {

using engine::ui::NavCommand;

// A main screen: two wide buttons in a column, two small ones side by side below, a back arrow
// in the top-left corner.
class NavigationTest : public ui_test::UiFixture, public ::testing::Test {
 protected:
  // The expected moves depend on these spots. At 1280×720 with y down, play centres on (640, 260),
  // garage on (640, 380), settings on (560, 500), video on (720, 500) and back on (80, 60).
  NavigationTest() {
    button("play", {0.5f, 0.5f}, {0.0f, 100.0f}, {300.0f, 90.0f}).default_focus = true;
    button("garage", {0.5f, 0.5f}, {0.0f, -20.0f}, {300.0f, 90.0f});
    button("settings", {0.5f, 0.5f}, {-80.0f, -140.0f}, {140.0f, 90.0f});
    button("video", {0.5f, 0.5f}, {80.0f, -140.0f}, {140.0f, 90.0f});
    button("back", {0.0f, 1.0f}, {80.0f, -60.0f}, {100.0f, 80.0f}).back_control = true;
  }

  // True means the UI used the key, even if the focus stayed put.
  bool key(NavCommand c) { return engine::ui::navigate(*scene, c); }
  std::string focused() {
    engine::ui::Selectable* s = engine::ui::focused_control(*scene);
    return s ? s->game_object().name() : "";
  }
};

TEST_F(NavigationTest, ArrowsTabEnterAndBackWorkTheScreen) {
  EXPECT_EQ(focused(), "");
  EXPECT_TRUE(key(NavCommand::activate));
  EXPECT_EQ(focused(), "play") << "the first key shows the focus on the screen's default control";
  EXPECT_TRUE(journal.empty()) << "and presses nothing unseen";
  ASSERT_TRUE(engine::ui::screen_point_of(*scene, "FocusRing").has_value());
  EXPECT_EQ(*engine::ui::screen_point_of(*scene, "FocusRing"), *engine::ui::screen_point_of(*scene, "play"));

  // Down from garage meets a tie, as settings and video both lie 80 units to the side; settings,
  // made first, is expected. A second down finds nothing lower and keeps the focus. The next and
  // previous commands follow the order of creation.
  const struct {
    NavCommand command;
    const char* lands_on;
  } walk[] = {
      {NavCommand::up, "back"},       {NavCommand::right, "play"},     {NavCommand::down, "garage"},
      {NavCommand::down, "settings"}, {NavCommand::down, "settings"},  {NavCommand::right, "video"},
      {NavCommand::up, "garage"},     {NavCommand::next, "settings"},  {NavCommand::next, "video"},
      {NavCommand::next, "back"},     {NavCommand::previous, "video"},
  };
  for (const auto& step : walk) {
    EXPECT_TRUE(key(step.command));
    EXPECT_EQ(focused(), step.lands_on) << "after command " << static_cast<int>(step.command);
  }
  EXPECT_EQ(*engine::ui::screen_point_of(*scene, "FocusRing"), *engine::ui::screen_point_of(*scene, "video"));

  EXPECT_TRUE(key(NavCommand::activate));
  EXPECT_EQ(journal, (std::vector<std::string>{"video:press", "video:release", "video:click"}));
  journal.clear();
  // The focus is still on video: this command finds the control marked back_control by itself.
  EXPECT_TRUE(key(NavCommand::back));
  EXPECT_EQ(journal, (std::vector<std::string>{"back:press", "back:release", "back:click"}));
}

TEST_F(NavigationTest, APanelOnTopTakesTheFocusAndHidesWhatItCovers) {
  key(NavCommand::down);
  key(NavCommand::down);
  ASSERT_EQ(focused(), "garage");

  engine::GameObject& panel = element("panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f});
  button("ok", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 90.0f}, &panel);
  frames(1);
  EXPECT_EQ(focused(), "ok") << "the covered control lost the focus to the panel's";
  for (NavCommand c : {NavCommand::up, NavCommand::left, NavCommand::next}) {
    key(c);
    EXPECT_EQ(focused(), "ok") << "nothing under the panel is reachable";
  }
  EXPECT_FALSE(key(NavCommand::back)) << "the panel has no back control of its own";

  // With the panel gone the focus goes to the default control, not back to garage, which had it
  // before.
  panel.set_active(false);
  frames(1);
  EXPECT_EQ(focused(), "play");
}

TEST_F(NavigationTest, PointersHideTheRingAndDrivingControlsAreLeftToTheGame) {
  key(NavCommand::down);
  ASSERT_EQ(focused(), "play");
  // x 20 misses all five buttons: the leftmost, back, starts at 80 - 50 = 30.
  pointer(engine::ui::PointerPhase::down, {20.0f, 700.0f});
  EXPECT_EQ(focused(), "");
  frames(1);
  EXPECT_FALSE(engine::ui::screen_point_of(*scene, "FocusRing").has_value()) << "the ring is not drawn";

  for (const char* name : {"play", "garage", "settings", "video", "back"})
    scene->find(name)->get_component<engine::ui::Selectable>()->navigable = false;
  EXPECT_FALSE(key(NavCommand::down)) << "with nothing to focus the key belongs to the game";
  EXPECT_FALSE(key(NavCommand::activate));
}

TEST_F(NavigationTest, LeftAndRightMoveAFocusedSlider) {
  engine::GameObject& o = element("volume", {0.5f, 0.0f}, {0.0f, 60.0f}, {400.0f, 40.0f});
  auto& slider = o.add_component<engine::ui::Slider>();
  slider.default_focus = true;
  // Leaves the slider as the one default, so the first key lands on it.
  scene->find("play")->get_component<engine::ui::Selectable>()->default_focus = false;
  slider.set_value(0.5f);
  key(NavCommand::right);
  // That first key left the value at 0.5. The next adds 0.1, and two lefts bring 0.6 down to 0.4.
  ASSERT_EQ(focused(), "volume");
  key(NavCommand::right);
  EXPECT_NEAR(slider.value(), 0.6f, 1e-5f);
  key(NavCommand::left);
  key(NavCommand::left);
  EXPECT_NEAR(slider.value(), 0.4f, 1e-5f);
  key(NavCommand::up);
  EXPECT_NE(focused(), "volume") << "up and down still leave it";
}

}  // namespace
