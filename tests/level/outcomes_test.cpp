// Level outcomes: pause, the continue offer and its countdown, fail, the finish rewards and the
// complete panel, the panel buttons and the rewarded videos for a continue and for double coins.
#include <gtest/gtest.h>

#include "engine/ui/ui_query.h"
#include "game/dialogs/star_fx_controller.h"
#include "game/level/level_report.h"
#include "game/level/level_rules.h"
#include "game/level/retry_to_continue.h"
#include "tests/level/level_fixture.h"

using game::Motorcycle_Controller;

using namespace level_test;

namespace {

// Each test loads a level through LevelFixture, writes the run's figures straight into the static
// members of Motorcycle_Controller and GamePlayDesign or into the shared state, then presses a
// button or calls the controller and lets frames pass. Those statics belong to no scene, so a test
// sets the ones it depends on after entering the level.
class OutcomesTest : public ::testing::Test, public LevelFixture {
 public:
  /// Crosses the finish line as the rider would, with the run's figures set, and waits for the
  /// finish routine.
  void finish_with(float time_s, int back_flips, int front_flips, int stars = 0) {
    // The figures go in before the dispatch because the finish routine picks them up after its own
    // wait, with no further input from the test.
    Motorcycle_Controller::bFlip = back_flips;
    Motorcycle_Controller::fFlip = front_flips;
    game::state::shared.rider.Star = stars;
    GamePlayDesign::timeS = time_s;
    rider()->dispatch(*finish_line());
    // 0.75 s is just past the routine's 0.7 s wait: coins and panel texts are settled on return,
    // but the complete panel is not open yet. Tests that need the panel wait about 4 s more.
    seconds(0.75);
  }
  // Gives null when nothing in the scene is tagged "Finish". The callers dereference the result
  // directly, so they must have entered a level with a finish line.
  engine::Collider* finish_line() {
    engine::GameObject* line = scene().find_with_tag("Finish");
    return line ? line->get_component<engine::Collider>() : nullptr;
  }
  std::string shown(const engine::Ref<engine::ui::Text>& text) { return text ? text->text : "<none>"; }
  // The count runs on over the whole test, so callers take it before an action and compare the
  // difference.
  int loads() { return runtime.scenes().loads(); }
};

TEST_F(OutcomesTest, PauseStopsTimeAfterTheSlideAndResumeRestartsIt) {
  enter_riding(1);
  GamePlayDesign& c = controller();
  ASSERT_TRUE(engine::ui::click(scene(), "LevelPause"));
  EXPECT_FALSE(c.HUD->active_self());
  EXPECT_TRUE(c.LevelPausePanel->active_self());
  EXPECT_TRUE(logged("game_paused"));
  EXPECT_EQ(runtime.time().time_scale, 1.0) << "the panel slides in first";
  // Time stops only once the slide is over, so the scale is still 1 right after the click and 0 a
  // quarter second later.
  seconds(0.25);
  EXPECT_EQ(runtime.time().time_scale, 0.0);
  const float clock = c.GameStartTimer;
  seconds(1.0);
  EXPECT_EQ(c.GameStartTimer, clock) << "the race clock stands still";

  ASSERT_TRUE(engine::ui::click(scene(), "LevelResume"));
  EXPECT_TRUE(c.HUD->active_self());
  EXPECT_FALSE(c.LevelPausePanel->active_self());
  EXPECT_EQ(runtime.time().time_scale, 1.0);
}

TEST_F(OutcomesTest, ResumeWithinTheSlideDoesNotFreezeTheGameLater) {
  enter_riding(1);
  // Pausing leaves a freeze pending until the slide ends. Resuming at 0.1 s comes before it, and
  // the 0.5 s wait runs past the moment it was due: a freeze left pending would set the scale to 0
  // with no pause panel open to lift it.
  controller().LevelPause();
  seconds(0.1);
  controller().LevelResume();
  seconds(0.5);
  EXPECT_EQ(runtime.time().time_scale, 1.0);
}

TEST_F(OutcomesTest, ContinueCountdownEmptiesTheRingThenFails) {
  MainMenu::CurrentLevel = 12;
  enter_riding(12);
  GamePlayDesign& c = controller();
  auto* countdown = c.SaveMePanel->get_component<game::RetryToCountinue>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_GT(countdown->StartTimer, game::RetryToCountinue::kRingSeconds) << "the whole ring is seen";

  // The argument is the delay before the offer opens: still closed at 0.05 s, open by 0.15 s.
  c.TryAgainPanel(0.1f);
  seconds(0.05);
  EXPECT_FALSE(c.SaveMePanel->active_self());
  seconds(0.1);
  ASSERT_TRUE(c.SaveMePanel->active_self());
  EXPECT_TRUE(c.HUD->active_self()) << "the HUD stays under the offer";
  EXPECT_EQ(countdown->waitSpiner->fill_amount(), 1.0f);

  // Full ring until 4.1 s are left, then emptying.
  while (countdown->StartTimer > 4.2f) frames(1, kFrame);
  EXPECT_EQ(countdown->waitSpiner->fill_amount(), 1.0f);
  // From just under 4.2 s, another 0.3 s leaves about 3.9 s, which is past the 4.1 s mark where
  // the ring starts to empty.
  seconds(0.3);
  EXPECT_LT(countdown->waitSpiner->fill_amount(), 1.0f);
  // The number is rounded to the nearest second, not cut off: with 3.9 s left it reads 4.
  EXPECT_EQ(countdown->timerText->text, std::to_string(static_cast<int>(std::lround(countdown->StartTimer))));

  while (countdown->StartTimer > 0.55f) frames(1, kFrame);
  EXPECT_TRUE(c.SaveMePanel->active_self());
  // The loop stops at or just under 0.55 s, so 0.1 s more crosses the half second at which the
  // offer closes itself.
  seconds(0.1);
  EXPECT_FALSE(c.SaveMePanel->active_self()) << "closed at half a second left";
  EXPECT_TRUE(countdown->stopTimer);
  EXPECT_FALSE(c.HUD->active_self());
  // The offer closes first and the fail panel follows, so it is looked for one frame later.
  frames(1, kFrame);
  EXPECT_TRUE(c.LevelFailPanel->active_self());
  EXPECT_TRUE(ads->big_banner_shown());
  EXPECT_TRUE(logged("User_Failed_12"));
  EXPECT_EQ(game::level_run_state(scene()), "failed");
}

TEST_F(OutcomesTest, RewardedContinueReloadsWithoutSpendingALife) {
  enter_riding(3);
  // Two lives are in hand so that a continue wrongly paid for with a life would show up as 1.
  MainMenu::Currentlives = 2;
  game::state::shared.rider.Star = 1;
  GamePlayDesign::isStar[0] = true;
  controller().LevelFail();
  frames(1, kFrame);
  const int before = loads();
  ASSERT_TRUE(engine::ui::click(scene(), "continue"));
  EXPECT_FALSE(ads->big_banner_shown());
  // In the fixture's default ad mode the reward is granted without a video to sit through, so two
  // frames cover both the answer and the reload.
  frames(2, kFrame);
  EXPECT_EQ(loads(), before + 1) << "the level starts again";
  EXPECT_EQ(MainMenu::Currentlives, 2);
  EXPECT_EQ(game::state::shared.rider.Star, 0) << "no checkpoint: the stars are lost";
  EXPECT_FALSE(GamePlayDesign::isStar[0]);
}

TEST_F(OutcomesTest, VideoWaitTextRunsAndClears) {
  enter_riding(1);
  // With no video to be had, the wait text plays its whole sequence through to the notice and then
  // clears.
  ads->set_mode(engine::services::AdMode::unavailable);
  GamePlayDesign& c = controller();
  c.RewardedVideo();
  const std::pair<double, const char*> steps[] = {
      {0.15, "Loading"}, {0.45, "Loading."}, {1.05, "Loading..."}, {3.75, "Video Not Found!"}, {5.05, ""}};
  double now = 0.0;
  for (auto [at, text] : steps) {
    // The table holds times since the request, so only the gap is run: the second step runs 0.45 -
    // 0.15 = 0.30 s, the last 5.05 - 3.75 = 1.30 s.
    seconds(at - now);
    now = at;
    EXPECT_EQ(c.loading_text->text, text) << at;
  }
}

TEST_F(OutcomesTest, ReviveFromLives) {
  struct Case {
    bool checkpoint;
    int lives;
    bool reloads;
    int stars_after;
  };
  // With a checkpoint the life is spent (2 to 1) and both stars are kept; without one the life is
  // spent and the stars go. With no lives nothing reloads and the count stays at 0, yet the stars
  // are cleared all the same.
  const Case cases[] = {{true, 2, true, 2}, {false, 2, true, 0}, {false, 0, false, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.checkpoint) + " " + std::to_string(k.lives));
    enter_riding(2);
    GamePlayDesign::isCheckPointCollected = k.checkpoint;
    // No signal is ridden through here, so the checkpoint's place is filled in by hand along with
    // its flag.
    GamePlayDesign::checkPointsPosition = {106.0f, 0.5f, 0.0f};
    game::state::shared.rider.Star = 2;
    MainMenu::Currentlives = k.lives;
    controller().LevelFail();
    frames(1, kFrame);
    const int before = loads();
    ASSERT_TRUE(engine::ui::click(scene(), "ReviveFromLives"));
    frames(1, kFrame);
    EXPECT_EQ(loads() - before, k.reloads ? 1 : 0);
    EXPECT_EQ(game::state::shared.rider.Star, k.stars_after);
    EXPECT_EQ(MainMenu::Currentlives, k.reloads ? k.lives - 1 : k.lives);
    if (!k.reloads) {
      EXPECT_TRUE(controller().NotEnoughText->active_self());
    }
  }
}

TEST_F(OutcomesTest, RestartGivesTheBikesLivesAndStartsClean) {
  // Pairs of bike index and lives. The count doubles from 2 to 4 to 8 and then stays: bike 4 gets
  // 8 like bike 2.
  const std::pair<int, int> lives_by_bike[] = {{0, 2}, {1, 4}, {2, 8}, {4, 8}};
  for (auto [bike, lives] : lives_by_bike) {
    enter_riding(5, bike);
    // 17 matches none of the bikes' counts, so the right number afterwards can only have been
    // written by the restart.
    MainMenu::Currentlives = 17;
    GamePlayDesign::isCheckPointCollected = true;
    GamePlayDesign::isStar[2] = true;
    game::state::shared.rider.Star = 1;
    press([this] { controller().GameButtonDesign("restart"); });
    frames(1, kFrame);
    EXPECT_EQ(MainMenu::Currentlives, lives) << bike;
    EXPECT_FALSE(GamePlayDesign::isCheckPointCollected);
    EXPECT_EQ(game::state::shared.rider.Star, 0);
    EXPECT_FALSE(GamePlayDesign::isStar[2]);
    EXPECT_EQ(bike_object()->transform().position().x, 0.0f) << "from the start line";
  }
}

// Finish rewards: coins credited, the panel's figures, and the time bonus shown as credited.
TEST_F(OutcomesTest, FinishCreditsTheRewardAndFillsThePanel) {
  struct Case {
    float time_s;
    int total;
    const char* time_text;
    const char* time_bonus;
  };
  // For 95 s the total is 350 for the level + 2 x 10 + 1 x 10 for the flips + 100 for time = 480.
  // At 121 s the time bonus falls to 50, giving 430. 120 s still earns the full 100, so the limit
  // is inclusive.
  const Case cases[] = {{95.0f, 480, "95s", "100"},
                        {121.0f, 430, "121s", "50"},
                        {120.0f, 480, "120s", "100"},
                        {30.0f, 480, "30s", "100"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.time_s);
    set(game::state::keys::coins, 1000);
    enter_riding(7);
    finish_with(k.time_s, 2, 1, 2);
    GamePlayDesign& c = controller();
    // Starting from 1000 shows that the reward is added to the purse and does not replace it.
    EXPECT_EQ(get(game::state::keys::coins), 1000 + k.total);
    EXPECT_EQ(get(game::state::keys::totalRewardInLevel), k.total);
    EXPECT_EQ(shown(c.levelNo), "7");
    EXPECT_EQ(shown(c.LevelCompleteScore), "350");
    EXPECT_EQ(shown(c.BFCount), "2");
    EXPECT_EQ(shown(c.BFScore), "20");
    EXPECT_EQ(shown(c.FFCount), "1");
    EXPECT_EQ(shown(c.FFScore), "10");
    EXPECT_EQ(shown(c.timeVlue), k.time_text);
    EXPECT_EQ(shown(c.timeScore), k.time_bonus);
    // This figure is shown only; it has no part in the total, as the sum below confirms.
    EXPECT_EQ(shown(c.coinsScore), "2");
    EXPECT_EQ(shown(c.totalScore), std::to_string(k.total));
    // The panel's figures add up to what was credited.
    EXPECT_EQ(350 + 20 + 10 + std::stoi(shown(c.timeScore)), k.total);
  }
}

TEST_F(OutcomesTest, FinishRunsTheCompleteFlow) {
  enter_riding(10);
  GamePlayDesign& c = controller();
  // The finish flag and the loss of control are set within this call, before a frame has run; the
  // rest waits for the routine.
  rider()->dispatch(*finish_line());
  EXPECT_TRUE(game::state::shared.rider.finish);
  EXPECT_FALSE(Motorcycle_Controller::isControllable);
  seconds(0.6);
  EXPECT_EQ(get(game::state::keys::levels), 0) << "the routine waits 0.7 s";
  seconds(0.15);
  EXPECT_EQ(get(game::state::keys::levels), 10);
  EXPECT_TRUE(GamePlayDesign::isAdmobinMenu);
  EXPECT_FALSE(c.HUD->active_self());
  EXPECT_TRUE(c.Firewoks->active_self());
  EXPECT_TRUE(bike()->rearWheel->freeze_rotation());
  EXPECT_FALSE(c.LevelCompletePanel->active_self());
  // The fireworks have the screen to themselves first: the panel is still closed at 0.75 s and
  // open by 4.75 s.
  seconds(4.0);
  EXPECT_TRUE(c.LevelCompletePanel->active_self());
  EXPECT_TRUE(ads->big_banner_shown());
  EXPECT_TRUE(logged("User_Completed_10"));
  EXPECT_EQ(game::level_run_state(scene()), "complete");
}

TEST_F(OutcomesTest, BestStarsAndLevelProgress) {
  // Fewer stars keep the best; as many or more are written.
  const std::array<int, 3> stored_then_run[] = {{2, 1, 2}, {2, 2, 2}, {1, 3, 3}};
  for (auto [stored, run, best] : stored_then_run) {
    // The key counts levels from zero, so level 5 keeps its best under "star4".
    game::state::keys::set(settings(), game::state::keys::IntKey{"star4"}, stored);
    enter_riding(5);
    finish_with(50.0f, 0, 0, run);
    EXPECT_EQ(game::state::keys::get(settings(), game::state::keys::IntKey{"star4"}), best);
  }
  // "levels" rises to 35 and no further, and never drops.
  const std::array<int, 3> progress[] = {{0, 5, 5}, {9, 5, 9}, {34, 35, 35}, {35, 36, 35}, {34, 30, 34}};
  // The rule is called directly, with no ride. Replaying level 5 with 9 stored leaves 9, finishing
  // 35 on 34 gives 35, and 36 on 35 stays at 35.
  for (auto [stored, level, after] : progress) EXPECT_EQ(game::rules::levels_after_finish(stored, level), after);
}

TEST_F(OutcomesTest, DoubleCoinsAddsTwiceTheTotalAndShowsIt) {
  set(game::state::keys::coins, 0);
  enter_riding(7);
  finish_with(95.0f, 2, 1);
  seconds(4.0);
  GamePlayDesign& c = controller();
  ASSERT_TRUE(c.LevelCompletePanel->active_self());
  // The player sees the total count up to the credited figure, then on to the doubled one.
  const auto shown = [&] { return engine::ui::text_of(scene(), "totalShown").value_or(""); };
  // At 0.2 s the shown number is still counting up; a second later it has arrived.
  seconds(0.2);
  EXPECT_NE(shown(), "480");
  seconds(1.0);
  EXPECT_EQ(shown(), "480");
  ASSERT_TRUE(engine::ui::click(scene(), "double"));
  EXPECT_FALSE(c.totalScore->game_object().active_self()) << "hidden while the video runs";
  frames(2, kFrame);
  // The finish already credited 480, and the video adds 2 x 480 = 960 on top, so the purse holds
  // 1440, three times the reward.
  EXPECT_EQ(get(game::state::keys::coins), 480 + 960);
  // The total's own text jumps to the final figure at once, while the "totalShown" text takes up
  // to a second to count there.
  EXPECT_EQ(c.totalScore->text, "960");
  seconds(1.0);
  EXPECT_EQ(shown(), "960");
  EXPECT_TRUE(c.totalScore->game_object().active_self());
  EXPECT_FALSE(c.doublecoinsButton->active_self());
  EXPECT_FALSE(c.rewardTypeDoubleCoins);
  EXPECT_TRUE(c.LevelCompletePanel->active_self()) << "the level stays on the panel";
}

TEST_F(OutcomesTest, NextAndHomeHandBackToTheMenu) {
  struct Case {
    int level;
    int froth;
    int next_mode;
  };
  // Level 4 sets the first flag, 10 and 15 the second. Level 11 comes straight after 10 to show
  // that the flag does not linger.
  const Case cases[] = {{4, 1, 0}, {10, 0, 1}, {11, 0, 0}, {15, 0, 1}};
  for (const Case& k : cases) {
    enter_riding(k.level);
    GamePlayDesign::isCheckPointCollected = true;
    GamePlayDesign::isStar[1] = true;
    controller().GameButtonDesign("next");
    frames(1, kFrame);
    EXPECT_EQ(get(game::state::keys::levelFrothCleared), k.froth) << k.level;
    EXPECT_EQ(get(game::state::keys::nextModeUnlocked), k.next_mode) << k.level;
    EXPECT_TRUE(GamePlayDesign::isLevelComplete);
    EXPECT_FALSE(GamePlayDesign::isCheckPointCollected);
    EXPECT_FALSE(GamePlayDesign::isStar[1]);
    EXPECT_EQ(runtime.scenes().active_index(), 1);
  }
  enter_riding(2);
  controller().LevelPause();
  // Half a second lets the pause really stop time, so leaving by "home" has to set the scale back
  // to 1 or the menu would open frozen.
  seconds(0.5);
  controller().GameButtonDesign("home");
  frames(1, kFrame);
  EXPECT_TRUE(GamePlayDesign::LevelPanel);
  EXPECT_EQ(runtime.time().time_scale, 1.0);
  EXPECT_EQ(runtime.scenes().active_index(), 1);
}

TEST_F(OutcomesTest, VideoNoticeRateAndUnknownButtons) {
  enter_riding(1);
  GamePlayDesign& c = controller();
  c.LevelFail();
  frames(1, kFrame);
  ads->set_mode(engine::services::AdMode::unavailable);
  ASSERT_TRUE(engine::ui::click(scene(), "continue"));
  // The notice is found by its position among the panel's children, so reordering them breaks this
  // lookup.
  EXPECT_TRUE(c.LevelFailPanel->child(7)->active_self()) << "no video: the notice says so";
  ASSERT_TRUE(engine::ui::click(scene(), "close"));
  EXPECT_FALSE(c.LevelFailPanel->child(7)->active_self());

  c.reward();
  EXPECT_TRUE(c.ContAndrewardVideoButton[0]->active_self());
  EXPECT_FALSE(c.ContAndrewardVideoButton[1]->active_self());

  c.RateUS();
  ASSERT_EQ(links->opened().size(), 1u);
  EXPECT_TRUE(logged(""));

  const int before = runtime.scenes().loads();
  // Button names are case-sensitive: "Home" is not "home", and an unmatched name loads nothing.
  c.GameButtonDesign("Home");
  c.GameButtonDesign("nope");
  frames(1, kFrame);
  EXPECT_EQ(runtime.scenes().loads(), before) << "names are exact";
}

}  // namespace
