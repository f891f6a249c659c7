// The menu as drawn under a private X server: the main screen, the garage and the level list show
// their key controls in their colours over a lit 3D backdrop. With SWITCHBACK_MENU_SHOTS set to a
// folder, each screen is also saved there as a PNG for a look by eye.
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/rewards/sc_daily_login_spin.h"
#include "tests/menu/menu_fixture.h"
#include "tests/support/scene_shots.h"

namespace menu_test {
namespace {

using game::MainMenu;

class MenuLookTest : public MenuFixture, public gl_test::SceneShots {
 protected:
  MenuLookTest() : SceneShots("SWITCHBACK_MENU_SHOTS") {}
  static void SetUpTestSuite() { SceneShots::SetUpTestSuite(); }
  static void TearDownTestSuite() { SceneShots::TearDownTestSuite(); }
  void SetUp() override { open_window(); }
  void TearDown() override { close_window(); }

  engine::Image draw(const std::string& name) { return draw_scene(scene(), name); }
};

TEST_F(MenuLookTest, ScreensShowTheirControlsOverTheBackdrop) {
  store->set_int("coins", 4250);
  store->set_int("levels", 6);
  store->set_int("star0", 3);
  if (std::getenv("SWITCHBACK_MENU_ARABIC")) store->set_string("currentLanguage", "Arabic");
  start_menu();
  frames(10);
  const engine::Image main = draw("main");
  EXPECT_TRUE(greenish(at(main, {150.0f, 430.0f}))) << "the play button";
  EXPECT_TRUE(goldish(at(main, {1280.0f - 236.0f - 115.0f + 32.0f, 720.0f - 48.0f}))) << "the coin";
  click("setting");
  frames(1);  // the panel's scripts start with its first frame
  draw("settings");
  click("closeSetting");
  click("ShowControls");
  frames(1);
  draw("controls");
  click("HideControls");
  game::MainMenu::Instance()->ShowCongratulationDialog("Congratulations..!!!");
  frames(20);
  draw("congratulation");
  const glm::ivec3 sky = at(main, {900.0f, 690.0f});
  const glm::ivec3 podium = at(main, {900.0f, 230.0f});
  EXPECT_NE(sky, podium) << "the showroom draws behind the panel";

  click("career");
  frames(30);
  const engine::Image garage = draw("garage");
  EXPECT_TRUE(greenish(at(garage, {1280.0f - 220.0f - 150.0f, 100.0f}))) << "the select button";

  click("select");
  frames(2);
  draw("modes");
  click("modeSelected 0");
  frames(5);
  const engine::Image levels = draw("levels");
  // More than four levels done: the list sits at its second position, 20 units up.
  EXPECT_TRUE(goldish(at(levels, {640.0f - 360.0f - 40.0f, 360.0f - 10.0f + 95.0f - 75.0f + 30.0f})))
      << "level 1's first earned star";
}

TEST_F(MenuLookTest, DialogsAndTheBuyGroupShowTheirColours) {
  store->set_int("coins", 500);
  MainMenu& menu = start_menu();
  click("career");
  click("nextB");
  frames(30);
  const engine::Image buy = draw("garage_buy");
  EXPECT_TRUE(greenish(at(buy, {1280.0f - 220.0f + 100.0f, 130.0f - 90.0f + 50.0f}))) << "the buy button";

  menu.MainMenuButtons("purchase");  // 500 coins do not cover it
  frames(2);
  draw("garage_short");

  click("garageHome");
  menu.BackPressOPerations();
  frames(15);
  ads->close();  // the exit ad over the quit panel
  frames(1);
  const engine::Image quit = draw("quit");
  const glm::ivec3 yes = at(quit, {640.0f - 140.0f + 100.0f, 360.0f - 160.0f + 70.0f});
  EXPECT_TRUE(yes.r > yes.g + 60) << "the red yes button";
  click("back");

  menu.languageSelectionPanel->set_active(true);
  frames(15);
  draw("language");
  click("closeLanguage");
  menu.dailyBonus->set_active(true);
  frames(15);
  draw("spin");
  click("closePopUpClicked");
  menu.rewardFail();
  frames(15);
  draw("notice");
  click("close");
  menu.LoadingPanel->set_active(true);
  frames(15);
  const engine::Image loading = draw("loading");
  int gold = 0;  // the ring turns: look around it
  for (int k = 0; k < 8; ++k) {
    const float a = glm::radians(45.0f * k);
    gold += goldish(at(loading, {640.0f + 50.0f * std::cos(a), 400.0f + 50.0f * std::sin(a)}));
  }
  EXPECT_GE(gold, 3) << "the loading ring";
}

TEST_F(MenuLookTest, ConsentWheelRateAndLoadingShowTheirColours) {
  store->set_int("ConsentAccepted", 0);
  store->set_int("coins", 1200);
  MainMenu& menu = start_menu();
  frames(15);
  const engine::Image consent = draw("consent");
  EXPECT_TRUE(greenish(at(consent, {640.0f + 170.0f, 130.0f + 72.0f}))) << "the Yes button";

  click("No");
  frames(15);
  draw("wheel_ready");
  click("startSpinning");
  frames(60);
  draw("wheel_spinning");
  const engine::GameObject& banner = game::SCDailyLoginSpin::instance->RewardButton->game_object();
  for (int i = 0; i < 600 && !banner.active_self(); ++i) frames(1);
  frames(20);
  const engine::Image won = draw("wheel_won");
  EXPECT_TRUE(goldish(at(won, {640.0f + 225.0f - 60.0f, 360.0f - 30.0f}))) << "the prize banner";
  seconds(4.0);
  draw("wheel_paid");

  click("setting");
  click("rateDialog");
  click("starCliked 4");
  frames(15);
  const engine::Image rate = draw("rate");
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(goldish(at(rate, {640.0f - 240.0f + 120.0f * static_cast<float>(i - 1), 350.0f})), i <= 4)
        << "star " << i;
  click("RateUsSubmit");
  frames(15);
  draw("rate_thanks");
  click("closeRate");
  click("closeSetting");

  menu.LevelSelection(1);
  ads->close();  // the interstitial in front of the loading panel
  frames(1);     // the level is built: the next frame shows it
  const engine::Image loading = draw("loading_level");
  EXPECT_TRUE(goldish(at(loading, {400.0f, 200.0f}))) << "the bar has moved with the load";
}

}  // namespace
}  // namespace menu_test
