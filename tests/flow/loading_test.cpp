// The loading screens: the splash loader's wait and background load, the menu fill, the
// level-number fill, and the two scripts that go straight on to the menu.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/flow/load_level_splash_script.h"
#include "game/flow/splash_video.h"
#include "game/flow/test_script.h"
#include "game/state/shared_state.h"
#include "tests/core/core_fixture.h"

namespace {

using game::LoadLevel_splashScript;

// Drives the loading screens in a small runtime with three scenes, where the first is built around
// the script under test. A test sets the fixture's switches, opens the splash, then runs time
// forward and watches the current scene, the bar and the shared menu state. The switches are read
// when the scene is built, so they must be set before it is opened. References to the script are
// good only while that splash scene is the current one.
class LoadingTest : public core_test::CoreFixture, public ::testing::Test {
 protected:
  // The shared state is global, so it is reset to keep one test's level number out of the next.
  // Splash must be added first, because open_splash loads index 0.
  LoadingTest() {
    game::state::shared.reset();
    auto& scenes = runtime.scenes();
    scenes.add("Splash", [this](engine::Scene& s) { build_splash(s); });
    scenes.add("MainMenu", [](engine::Scene& s) { s.create("menu"); });
    scenes.add("scene2", [](engine::Scene& s) { s.create("level"); });
  }
  ~LoadingTest() override { runtime.time().time_scale = 1.0; }

  /// The splash scene with one loading screen as the test sets it up.
  void build_splash(engine::Scene& s) {
    engine::GameObject& screen = s.create("loading");
    auto& script = screen.add_component<LoadLevel_splashScript>();
    script.is_splash = is_splash;
    if (with_slider) {
      engine::GameObject& bar = s.create("slider", &screen);
      engine::ui::rect_transform(bar);
      script.slider = &bar.add_component<engine::ui::Slider>();
    }
    // Runs last, so a script added here finds the loading screen already set up.
    if (extra) extra(screen);
  }
  /// Loads the splash scene and runs its first frame (which may already have moved on).
  void open_splash() {
    runtime.scenes().load(0);
    frames(1);
  }
  /// The splash's loading script, once its first frame has run.
  LoadLevel_splashScript& start_splash() {
    open_splash();
    // Passing true also searches inactive objects, so a screen that is hidden is still found.
    auto* script = runtime.active_scene()->find_component<LoadLevel_splashScript>(true);
    EXPECT_NE(script, nullptr) << "the splash moved on in its first frame";
    // EXPECT does not stop the function, and a reference cannot be empty, so the missing script
    // has to end the test by an exception.
    if (!script) throw std::runtime_error("no loading script in " + scene_name());
    return *script;
  }
  std::string scene_name() { return runtime.active_scene()->name(); }
  // Rounds to the nearest frame: 8.95 s is 537 frames, and a product that lands just under a whole
  // number does not lose one.
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  bool is_splash = false;
  bool with_slider = true;
  std::function<void(engine::GameObject&)> extra;
};

TEST_F(LoadingTest, ALoadingScreenThatIsNotTheSplashLoaderDoesNothingByItself) {
  LoadLevel_splashScript& screen = start_splash();
  // The count already includes the load of the splash itself, so it is compared as a difference.
  const int loads = runtime.scenes().loads();
  seconds(12.0);
  EXPECT_EQ(runtime.scenes().loads(), loads);
  EXPECT_EQ(scene_name(), "Splash");
  EXPECT_EQ(screen.slider->value(), 0.0f);
  EXPECT_EQ(screen.asyncOpr, nullptr);
}

TEST_F(LoadingTest, TheSplashLoaderWaitsNineSecondsThenLoadsScene2WithItsProgressOnTheBar) {
  is_splash = true;
  LoadLevel_splashScript& screen = start_splash();
  // 537 frames, plus the one from opening, stay just under the 540 that make nine seconds.
  seconds(8.95);
  EXPECT_EQ(screen.asyncOpr, nullptr) << "nothing is loaded before 9 s";
  EXPECT_EQ(scene_name(), "Splash");
  // Steps singly over the nine-second mark, to stop on the frame where the load appears.
  for (int i = 0; i < 10 && !screen.asyncOpr; ++i) frames(1);
  ASSERT_NE(screen.asyncOpr, nullptr);
  // Whatever slowed time here, the new scene comes in at full speed.
  runtime.time().time_scale = 0.5;
  std::vector<float> shown;
  // The scene name is checked before each reading because screen and its slider belong to the
  // splash and must not be touched once scene2 has replaced it.
  for (int i = 0; i < 10 && scene_name() == "Splash"; ++i) {
    shown.push_back(screen.slider->value());
    frames(1);
  }
  EXPECT_EQ(scene_name(), "scene2");
  EXPECT_EQ(shown.back(), 0.9f) << "the bar follows the load up to the built scene";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(runtime.time().time_scale, 1.0);
}

TEST_F(LoadingTest, TheMenuFillLoadsTheMenuOnTheFrameAfterTheBarPassesFull) {
  LoadLevel_splashScript& screen = start_splash();
  screen.loading_menu_corotine();
  // The first step is taken within the call itself, before any frame runs.
  EXPECT_FLOAT_EQ(screen.slider->value(), 0.01f);
  int frame = 0;
  // The limit ends the loop if the menu never comes.
  while (scene_name() == "Splash" && frame < 200) {
    // One hundredth a frame: after 49 frames the bar stands at 0.5, and from frame 99 on it stays
    // at 1.
    EXPECT_NEAR(screen.slider->value(), std::min(1.0f, 0.01f * static_cast<float>(frame + 1)), 1e-4);
    frames(1);
    ++frame;
  }
  EXPECT_EQ(scene_name(), "MainMenu");
  // The bar is full after 99 frames, the count goes past full on the 100th, and the menu is there
  // on the 101st.
  EXPECT_EQ(frame, 101) << "about 1.7 s at 60 frames a second";
}

TEST_F(LoadingTest, TheMenuFillNeedsItsBarTheOtherFillsDoNot) {
  with_slider = false;
  LoadLevel_splashScript& screen = start_splash();
  screen.loading_menu_corotine();
  // Well beyond the 1.7 s a fill with a bar takes, so the menu is not merely late.
  seconds(3.0);
  EXPECT_EQ(scene_name(), "Splash");

  screen.pass_loading_level(6);
  // The fill takes about 202 frames, or 3.4 s, and stores the level at its end even with no bar to
  // show it.
  seconds(3.5);
  EXPECT_EQ(game::state::shared.menu.CurrentLevel, 6);
}

TEST_F(LoadingTest, TheLevelNumberFillTakesThreeSecondsAndPicksOnlyLevelsOneToTen) {
  struct Case {
    int passed;
    int level_after;
  } cases[] = {{7, 7}, {10, 10}, {1, 1}, {11, 4}, {0, 4}, {-3, 4}};
  for (const Case& c : cases) {
    // 4 is never passed in, so a level still at 4 means the number was refused: 1 and 10 are
    // taken, while 0 and 11 are not.
    game::state::shared.menu.CurrentLevel = 4;
    // Opens the splash afresh for every case, as the script from the case before went with its
    // scene.
    LoadLevel_splashScript& screen = start_splash();
    const int loads = runtime.scenes().loads();
    screen.pass_loading_level(c.passed);
    seconds(2.9);
    EXPECT_TRUE(screen.game_object().active_self()) << c.passed;
    EXPECT_EQ(game::state::shared.menu.CurrentLevel, 4) << c.passed;
    // 174 frames at two a step are 87 steps, so the bar is near 0.87.
    EXPECT_GT(screen.slider->value(), 0.8f);
    // 101 steps, each waiting 0.03 s: two frames at 60 frames a second.
    seconds(0.6);
    EXPECT_FALSE(screen.game_object().active_self()) << c.passed << ": the screen hides itself";
    EXPECT_EQ(game::state::shared.menu.CurrentLevel, c.level_after) << c.passed;
    EXPECT_EQ(runtime.scenes().loads(), loads) << "no scene is loaded";
    EXPECT_EQ(screen.slider->value(), 1.0f);

    // Shown again, it starts from empty.
    screen.game_object().set_active(true);
    // The reset comes from showing the object again, with no new fill started.
    EXPECT_EQ(screen.progress(), 0.0f);
    EXPECT_EQ(screen.slider->value(), 0.0f);
  }
}

TEST_F(LoadingTest, TheLevelNumberFillPutsTheTimeScaleBackToOne) {
  LoadLevel_splashScript& screen = start_splash();
  runtime.time().time_scale = 0.5;
  screen.pass_loading_level(3);
  seconds(5.0);
  // At half speed a frame brings 1/120 s of game time, so a 0.03 s wait takes four frames and 101
  // steps take 404, about 6.7 s. After 5 s it is still filling; after 7.5 s it is done.
  EXPECT_TRUE(screen.game_object().active_self()) << "its steps wait game time";
  seconds(2.5);
  EXPECT_FALSE(screen.game_object().active_self());
  EXPECT_EQ(runtime.time().time_scale, 1.0);
}

TEST_F(LoadingTest, SplashVideoGoesOnAtOnceTestScriptAfterFourSeconds) {
  extra = [](engine::GameObject& screen) { screen.add_component<game::SplashVideo>(); };
  open_splash();
  EXPECT_EQ(scene_name(), "MainMenu");

  // Replaces the first hook; opening the splash again builds the scene with TestScript in place of
  // SplashVideo.
  extra = [](engine::GameObject& screen) { screen.add_component<game::TestScript>(); };
  open_splash();
  // With the opening frame this is 238 frames, two short of four seconds; the six after it go past
  // the mark.
  seconds(3.95);
  EXPECT_EQ(scene_name(), "Splash");
  seconds(0.1);
  EXPECT_EQ(scene_name(), "MainMenu");
}

}  // namespace
