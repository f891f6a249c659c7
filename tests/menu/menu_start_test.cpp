// The menu's start: what a fresh install and stored progress open, where the menu comes back to
// after a level, steering and master mute, the back key and the quit flow, the congratulation.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/navigation.h"
#include "game/audio/play_sound.h"
#include "game/menu/menu_report.h"
#include "game/state/shared_state.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using game::MainMenu;

bool interactable(const MainMenu::Object& object) {
  auto* button = object ? object->get_component<engine::ui::Button>() : nullptr;
  return button && button->interactable();
}
bool highlighted(const MainMenu::Object& object) {
  auto* animator = object ? object->get_component<engine::anim::Animator>() : nullptr;
  return animator && animator->enabled();
}
int open_count(const std::vector<MainMenu::Object>& buttons) {
  return static_cast<int>(std::count_if(buttons.begin(), buttons.end(), interactable));
}

class MenuStartTest : public MenuFixture {};

TEST_F(MenuStartTest, FreshInstallOpensTheMainPanelWithFirstLevelAndModeOnly) {
  game::state::shared.level.isStar = {true, true, false};
  game::state::shared.rider.Star = 2;
  game::state::shared.level.isCheckPointCollected = true;
  MainMenu& menu = start_menu();

  EXPECT_TRUE(shown(menu.NewGamePanel));
  EXPECT_EQ(text(menu.coinsText), "0");
  EXPECT_EQ(text(menu.LivesText), "0 Lives");
  EXPECT_EQ(stored("bike0"), 1);
  EXPECT_EQ(stored("levels0", -1), 0);
  EXPECT_EQ(stored("ModeUnlocked", -1), 0);
  EXPECT_EQ(open_count(menu.WareHouseLevels), 1);
  EXPECT_TRUE(highlighted(menu.WareHouseLevels[0]));
  // A closed mode's first level button is open too; the closed mode button keeps it out of reach.
  EXPECT_EQ(open_count(menu.MiamiLevels) + open_count(menu.MegaCityLevels) + open_count(menu.RockyMountainLevels), 3);
  EXPECT_TRUE(interactable(menu.modesImages[0]));
  EXPECT_FALSE(interactable(menu.modesImages[1]));
  // The run state of a previous level is cleared.
  EXPECT_EQ(game::state::shared.level.isStar, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(game::state::shared.rider.Star, 0);
  EXPECT_FALSE(game::state::shared.level.isCheckPointCollected);
  // Services: the banner, and the social SDK initialised then told of the activation.
  EXPECT_TRUE(ads->banner_shown());
  frames(2);
  EXPECT_EQ(social->activations(), 1);
  EXPECT_NE(std::find(menu.temp.begin(), menu.temp.end(), menu.hintsText->text), menu.temp.end());
  EXPECT_GE(menu.temp.size(), 6u);

  auto report = game::read_menu_state(scene());
  ASSERT_TRUE(report);
  EXPECT_EQ((*report)["panels"], nlohmann::json::array({"NewGamePanel"}));
  EXPECT_EQ((*report)["levels"][0][0]["interactable"], true);
  EXPECT_EQ((*report)["levels"][0][1]["interactable"], false);

  // Closed buttons show their lock once their screen is up.
  const auto lock_drawn = [](const MainMenu::Object& button) {
    return button->find("lock")->get_component<engine::ui::Image>()->enabled();
  };
  menu.ModeSelctionPanel->set_active(true);
  menu.modeSelected(0);
  EXPECT_FALSE(lock_drawn(menu.WareHouseLevels[0]));
  EXPECT_TRUE(lock_drawn(menu.WareHouseLevels[1]));
  EXPECT_TRUE(lock_drawn(menu.modesImages[1]));
}

struct ProgressCase {
  int levels;
  std::array<int, 4> open;    // open level buttons per mode (a mode not reached reads 0: its first)
  std::array<int, 4> newest;  // highlighted button per mode
  int modes_open;
};

// The side links that lead nowhere in this build (no address given, no share service) are not
// shown; the spin wheel moves up into the first place.
TEST_F(MenuStartTest, SideLinksWithoutAPageAreHidden) {
  start_menu();
  const bool more = !engine::services::link_settings().more_games.empty();
  const bool promo = !engine::services::link_settings().cross_promo.empty();
  EXPECT_EQ(can_click("moreBtnClicked"), more);
  EXPECT_EQ(can_click("openDummyAd"), promo);
  EXPECT_FALSE(can_click("shareBtnClicked"));
  ASSERT_TRUE(can_click("spinWheel"));
  if (!more && !promo) {
    const auto spin = engine::ui::screen_point_of(scene(), "spinWheel");
    const auto column = engine::ui::screen_point_of(scene(), "links");
    ASSERT_TRUE(spin && column);
    EXPECT_LT(spin->y, column->y) << "the spin wheel takes the top place of the column";
  }
}

TEST_F(MenuStartTest, StoredProgressOpensLevelsAndModes) {
  const ProgressCase cases[] = {
      {0, {1, 1, 1, 1}, {0, 0, 0, 0}, 1},
      {3, {4, 1, 1, 1}, {3, 0, 0, 0}, 1},
      {10, {10, 1, 1, 1}, {9, 0, 0, 0}, 2},
      {24, {10, 5, 5, 5}, {9, 4, 4, 4}, 4},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.levels);
    store->reset();
    store->set_int("levels", c.levels);
    MainMenu& menu = start_menu();
    const std::array<const std::vector<MainMenu::Object>*, 4> lists{&menu.WareHouseLevels, &menu.MiamiLevels,
                                                                    &menu.MegaCityLevels, &menu.RockyMountainLevels};
    for (int m = 0; m < 4; ++m) {
      EXPECT_EQ(open_count(*lists[m]), c.open[m]) << "mode " << m;
      for (int i = 0; i < static_cast<int>(lists[m]->size()); ++i)
        EXPECT_EQ(highlighted((*lists[m])[i]), i == c.newest[m]) << "mode " << m << " button " << i;
      EXPECT_EQ(interactable(menu.modesImages[m]), m < c.modes_open) << "mode button " << m;
    }
  }
  // 25 after 24: nothing is rewritten, so everything stays open.
  store->set_int("levels", 25);
  store->set_int("ModeUnlocked", 3);
  MainMenu& menu = start_menu();
  EXPECT_EQ(stored("levels3"), 4);
  EXPECT_EQ(open_count(menu.RockyMountainLevels), 5);
  EXPECT_TRUE(interactable(menu.modesImages[3]));
}

TEST_F(MenuStartTest, BestStarsMarkTheLevelButtons) {
  store->set_int("levels", 3);
  store->set_int("star1", 2);  // level 2
  store->set_int("star2", 3);  // level 3
  MainMenu& menu = start_menu();
  const auto marks = [&](int button) {
    std::vector<engine::ui::Shape> shapes;
    for (std::size_t s = 0; s < 3; ++s)
      shapes.push_back(menu.WareHouseLevels[button]->child(s)->get_component<engine::ui::Image>()->shape);
    return shapes;
  };
  using engine::ui::Shape;
  EXPECT_EQ(marks(0), (std::vector<Shape>{Shape::star_outline, Shape::star_outline, Shape::star_outline}));
  EXPECT_EQ(marks(1), (std::vector<Shape>{Shape::star, Shape::star, Shape::star_outline}));
  EXPECT_EQ(marks(2), (std::vector<Shape>{Shape::star, Shape::star, Shape::star}));
  EXPECT_EQ((*game::read_menu_state(scene()))["levels"][0][1]["stars"], 2);
}

TEST_F(MenuStartTest, ComingBackFromALevelOpensTheRightScreen) {
  // Next after level 7: the level list of the last mode chosen.
  store->set_int("levels", 7);
  store->set_int("ModeID", 0);
  game::state::shared.level.isLevelComplete = true;
  MainMenu& after_seven = start_menu();
  EXPECT_TRUE(shown(after_seven.LevelSelctionPanel));
  EXPECT_TRUE(shown(after_seven.modes[0]));
  EXPECT_TRUE(interactable(after_seven.WareHouseLevels[7]));
  EXPECT_TRUE(can_click("LevelSelection 8"));
  // Backing out from there reaches the garage on its platform, with the balance.
  store->set_int("coins", 740);
  click("levelBack");
  click("modeSelectionBack");
  EXPECT_TRUE(shown(after_seven.StoreUpgradePanel));
  EXPECT_TRUE(shown(after_seven.garageBikes));
  EXPECT_TRUE(shown(after_seven.BikeCam));
  EXPECT_FALSE(shown(after_seven.liveMenu));
  EXPECT_EQ(text(after_seven.coinsText_bikes), "740");

  // Next after level 10: the mode selection, Miami now open.
  store->set_int("levels", 10);
  store->set_int("nextModeUnlocked", 1);
  store->set_int("coins", 990);
  MainMenu& after_ten = start_menu();
  EXPECT_TRUE(shown(after_ten.ModeSelctionPanel));
  EXPECT_EQ(text(after_ten.coinsText_levels), "990") << "the mode selection's balance";
  EXPECT_FALSE(shown(after_ten.LevelSelctionPanel));
  EXPECT_TRUE(can_click("modeSelected 1"));

  // Home: the main panel with the level selection hidden.
  game::state::shared.level.isLevelComplete = false;
  game::state::shared.level.LevelPanel = true;
  MainMenu& home = start_menu();
  EXPECT_TRUE(shown(home.NewGamePanel));
  EXPECT_FALSE(shown(home.LevelSelctionPanel));
}

TEST_F(MenuStartTest, LbackPagesBetweenTheFirstTwoModesLists) {
  store->set_int("levels", 12);
  MainMenu& menu = start_menu();
  menu.modeSelected(0);
  click("Lback");
  EXPECT_FALSE(menu.LevelChildSelctionPanel[0]->active_self());
  EXPECT_TRUE(menu.LevelChildSelctionPanel[1]->active_self());
  EXPECT_TRUE(shown(menu.modes[1]));
  EXPECT_FALSE(shown(menu.modes[0]));
  EXPECT_TRUE(can_click("LevelSelection 13"));
  click("Lback");
  EXPECT_TRUE(shown(menu.LevelChildSelctionPanel[0]));
  EXPECT_FALSE(menu.LevelChildSelctionPanel[1]->active_self());
  EXPECT_TRUE(can_click("LevelSelection 10"));
  // With neither list shown, the dispatcher's entry does nothing.
  menu.LevelChildSelctionPanel[0]->set_active(false);
  menu.MainMenuButtons("Lback");
  EXPECT_FALSE(menu.LevelChildSelctionPanel[0]->active_self());
  EXPECT_FALSE(menu.LevelChildSelctionPanel[1]->active_self());
}

TEST_F(MenuStartTest, PagingNeverLeadsIntoAClosedModesList) {
  for (int levels : {0, 10}) {
    SCOPED_TRACE(levels);
    store->set_int("levels", levels);
    MainMenu& menu = start_menu();
    click("career");
    click("select");
    click("modeSelected 0");
    const bool open = levels >= 10;
    EXPECT_EQ(interactable(menu.modesImages[1]), open);
    EXPECT_EQ(can_click("Lback"), open) << "the pager opens with the second mode's card";
    bool focused = false;
    for (int i = 0; i < 24; ++i) {
      engine::ui::navigate(scene(), engine::ui::NavCommand::next);
      const engine::ui::Selectable* at = engine::ui::focused_control(scene());
      focused = focused || (at && at->game_object().name() == "Lback");
    }
    EXPECT_EQ(focused, open) << "nor can the keys reach it";
    if (open) {
      click("Lback");
      EXPECT_TRUE(shown(menu.LevelChildSelctionPanel[1]));
    }
  }
}

TEST_F(MenuStartTest, SteeringModeRestoresAndToggles) {
  store->set_string("control", "true");
  MainMenu& menu = start_menu();
  EXPECT_TRUE(MainMenu::isAcceleormeter);
  EXPECT_TRUE(menu.Handle->interactable());
  EXPECT_FALSE(menu.Gravity->interactable());
  EXPECT_FALSE(menu.ControlImage[0]->active_self());
  EXPECT_TRUE(menu.ControlImage[1]->active_self());

  click("setting");
  click("control");  // the only steering choice to press is the other one
  EXPECT_EQ(store->get_string("control"), "false");
  EXPECT_FALSE(MainMenu::isAcceleormeter);
  EXPECT_FALSE(menu.Handle->interactable());
  EXPECT_TRUE(menu.Gravity->interactable());
  EXPECT_TRUE(shown(menu.ControlImage[0]));
  EXPECT_FALSE(shown(menu.ControlImage[1]));
}

TEST_F(MenuStartTest, CameraViewChoiceStartsOnTheChaseViewAndIsStored) {
  start_menu();
  click("setting");
  frames(1);
  auto check = [&](int i) { return shown(scene().find("SetCameraView " + std::to_string(i))->find("ControlImage")); };
  EXPECT_TRUE(check(0)) << "no stored choice: the chase view";
  EXPECT_FALSE(check(1));
  EXPECT_FALSE(can_click("SetCameraView 0")) << "the chosen view is not the one to press";
  click("SetCameraView 1");
  EXPECT_EQ(store->get_int("CameraView"), 1);
  EXPECT_TRUE(check(1));
  EXPECT_FALSE(check(0));
  // A new menu shows the stored choice.
  start_menu();
  click("setting");
  frames(1);
  EXPECT_TRUE(check(1));
  click("SetCameraView 0");
  EXPECT_EQ(store->get_int("CameraView"), 0);
}

TEST_F(MenuStartTest, MasterMuteTogglesTheGlobalPauseAndBack) {
  for (int first : {0, 1}) {
    SCOPED_TRACE(first);
    store->set_int("music", first);
    MainMenu& menu = start_menu();
    engine::AudioSystem* audio = engine::AudioSystem::current();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->paused(), first == 1);
    EXPECT_EQ(menu.isMusic, first == 0);
    EXPECT_EQ(menu.MusicOnOffSprite[1]->active_self(), first == 1);
    click("setting");
    click("music");
    EXPECT_EQ(stored("music"), 1 - first);
    EXPECT_EQ(audio->paused(), first == 0);
    EXPECT_EQ(menu.MusicOnOffSprite[0]->active_self(), first == 1);
    click("music");
    EXPECT_EQ(stored("music"), first);
    EXPECT_EQ(audio->paused(), first == 1);
  }
}

TEST_F(MenuStartTest, AStoredMuteHoldsBeforeTheMenuMusicStarts) {
  store->set_int("music", 1);
  runtime.scenes().load(1);
  engine::AudioSystem* audio = engine::AudioSystem::current();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->paused()) << "muted as the scene is built, before its first frame";
  seconds(0.5);
  auto* music = game::PlaySound::audioEffect.get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->is_playing()) << "the music is on, only held by the mute";
  EXPECT_EQ(music->time(), 0.0) << "not a moment of it was heard";
  for (float sample : audio->render(256)) ASSERT_EQ(sample, 0.0f);
}

TEST_F(MenuStartTest, EveryStartLogsNoErrors) {
  // Its diagnostics are not faults. A fresh start, a return home from a level and a return with the free bike still to
  // take.
  engine::log::clear_kept();
  start_menu();
  game::state::shared.level.LevelPanel = true;
  start_menu();
  store->set_int("levelFrothCleared", 1);
  click("garage");
  start_menu();
  for (const auto& line : engine::log::kept())
    if (line.level == engine::log::Level::error) ADD_FAILURE() << "logged as an error: " << line.text;
}

TEST_F(MenuStartTest, BackKeyAndQuitFlowNeverLeaveTheMenuWithoutAPanel) {
  MainMenu& menu = start_menu();
  press({"escape"});
  EXPECT_FALSE(shown(menu.NewGamePanel));
  EXPECT_TRUE(shown(menu.QuitPanel));
  EXPECT_EQ(ads->counts().exit_ads, 0);
  seconds(0.25);
  EXPECT_EQ(ads->counts().exit_ads, 1) << "the exit ad comes 0.2 s after the quit panel";
  ads->close();

  press({"escape"});
  EXPECT_TRUE(shown(menu.NewGamePanel));
  EXPECT_FALSE(shown(menu.QuitPanel));

  // The quit panel's "no" returns to the main panel.
  menu.BackPressOPerations();
  click("back");
  EXPECT_TRUE(shown(menu.NewGamePanel));
  EXPECT_FALSE(shown(menu.QuitPanel));
  EXPECT_FALSE(runtime.quit_requested());

  // On the settings panel the back key does nothing.
  click("setting");
  press({"escape"});
  EXPECT_TRUE(shown(menu.settingPanel));
  EXPECT_FALSE(shown(menu.QuitPanel));
  click("closeSetting");
  EXPECT_TRUE(shown(menu.NewGamePanel));
  // In the garage neither: it hides the main panel too.
  click("career");
  press({"escape"});
  EXPECT_TRUE(shown(menu.StoreUpgradePanel));
  EXPECT_FALSE(shown(menu.QuitPanel));
  EXPECT_FALSE(shown(menu.NewGamePanel));
  click("garageHome");
  EXPECT_TRUE(shown(menu.NewGamePanel));

  // The dispatcher's "quit" hides both, as it always did; no control sends it.
  menu.MainMenuButtons("quit");
  EXPECT_FALSE(shown(menu.NewGamePanel));
  EXPECT_FALSE(shown(menu.QuitPanel));
  menu.MainMenuButtons("no such button");
  menu.MainMenuButtons("quitYes");
  EXPECT_TRUE(runtime.quit_requested());
}

TEST_F(MenuStartTest, CongratulationAddsConfettiAndKeepsItsFirstSchedule) {
  MainMenu& menu = start_menu();
  const std::size_t before = menu.MCamera->child_count();
  menu.ShowCongratulationDialog("first");
  EXPECT_TRUE(shown(menu.congoratDialog));
  seconds(2.0);
  menu.ShowCongratulationDialog("second");  // still showing: the 3 s of the scene still hold
  EXPECT_EQ(text(menu.congoratText), "second");
  EXPECT_EQ(menu.MCamera->child_count(), before + 2);
  seconds(1.1);
  EXPECT_FALSE(shown(menu.congoratDialog));

  menu.ShowCongratulationDialog("third");  // hidden: scheduled with the 5 s the last call set
  seconds(4.9);
  EXPECT_TRUE(shown(menu.congoratDialog));
  seconds(0.2);
  EXPECT_FALSE(shown(menu.congoratDialog));
  EXPECT_EQ(menu.MCamera->child_count(), before + 3);
}

}  // namespace
}  // namespace menu_test
