// The level controller in the real level scene: set-up, the countdown on the real clock, the race
// clock, floors, music by language, the back key, level 14's cut-scene and checkpoint starts.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/ui/ui_query.h"
#include "game/audio/play_sound.h"
#include "game/level/level_layout.h"
#include "game/level/level_report.h"
#include "game/level/level_rules.h"
#include "tests/level/level_fixture.h"

using namespace level_test;
using game::PlaySound;

namespace {

// Enters levels through the fixture, steps frames or seconds by hand, and reads what the
// controller did to the scene, the stored settings and the static run state. The parameterised
// test rides each level from the countdown to the finish, going through the continue after a
// failed run, while the other tests take one duty of the controller at a time. Stored keys and
// static checkpoint data are set before enter(), because the controller uses them while it sets
// the level up. The clock matters too: the countdown ignores the time scale, so tests can stop
// game time and still see it run.
class ControllerTest : public ::testing::Test, public LevelFixture {};

// A missing timer gives an empty text, so the test fails on a comparison instead of following a
// null pointer.
std::string timer_text(GamePlayDesign& c) { return c.TimerText ? c.TimerText->text : ""; }

// Every level number starts with its own layout and can be ridden to the finish by a rider who
// keeps the bike level with the lean controls (full throttle, leaning forward when the nose rises
// too far and back when it drops) and, like a player, takes the continue after a fall: a
// resumed run starts at the last signal passed. After a fall the rider leans a little earlier or
// later, as a player would, so one unlucky landing is not repeated run after run.
class EveryLevelTest : public ::testing::TestWithParam<int>, public LevelFixture {
 protected:
  enum class Outcome { finish, crash, timeout };
  // Presses the throttle once, then sets both lean buttons anew before each frame. The finish is
  // tested before the crash, so a rider who falls after crossing the line still counts as
  // finished.
  Outcome ride(float lean_at = 14.0f) {
    GamePlayDesign& c = controller();
    c.AccButton(true);
    // 3600 frames is one minute at 60 frames a second; a bike that is stuck ends as a timeout
    // instead of hanging the test.
    for (int i = 0; i < 60 * 60; ++i) {
      if (game::state::shared.rider.finish) return Outcome::finish;
      if (Motorcycle_Controller::crash) return Outcome::crash;
      // Turning the x axis by the body's rotation gives the direction of the nose, and atan2 its
      // angle in degrees, positive when it points up. With lean_at 14, a pitch of 20 holds the
      // right button, -20 the left, and anything from -14 to 14 releases both.
      const glm::vec3 nose = bike()->body->game_object().transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
      const float pitch = glm::degrees(std::atan2(nose.y, nose.x));
      c.RightButton(pitch > lean_at);
      c.LeftButton(pitch < -lean_at);
      frames(1);
    }
    return Outcome::timeout;
  }
  /// Rides until the finish, taking a continue after each fall; the number of runs it took, or 0.
  int runs_to_finish(int most) {
    static constexpr float kLeanAt[] = {14.0f, 10.0f, 18.0f, 12.0f};
    for (int run = 1; run <= most; ++run) {
      // Run 1 leans at 14 degrees, run 2 at 10, run 3 at 18 and run 4 at 12; a fifth run would
      // start the table again at 14.
      if (ride(kLeanAt[(run - 1) % 4]) == Outcome::finish) return run;
      // A timeout takes the same continue as a crash. The resumed run has a countdown of its own,
      // which must pass before the next ride begins.
      press([this] { controller().RewardedVideoComplete(); });
      frames(1);
      frames(kCountdownFrames);
    }
    return 0;
  }
};

TEST_P(EveryLevelTest, StartsAndIsFinishableWithTheLeanControls) {
  const int level = GetParam();
  // The remainder spreads bikes 0 to 4 over the levels: level 7 rides bike 2 and level 10 rides
  // bike 0.
  engine::Scene& s = enter(level, level % 5);
  GamePlayDesign& c = controller();
  ASSERT_EQ(c.LevelsToEnable->child_count(), static_cast<std::size_t>(game::kLevelCount));
  // Children count from zero and levels from one, so level 7 must show child 6 and no other.
  for (int i = 0; i < game::kLevelCount; ++i)
    EXPECT_EQ(c.LevelsToEnable->child(static_cast<std::size_t>(i))->active_self(), i == level - 1);
  EXPECT_TRUE(logged("User_Started_" + std::to_string(level)));
  EXPECT_EQ(game::level_run_state(s), "countdown");
  if (level == 14) {
    EXPECT_EQ(bike_object(), nullptr) << "the cut-scene brings the bike in later";
    // The bike arrives about 6 s after the level is entered, so 6.5 s puts it there before the
    // checks below use it.
    seconds(6.5);
  }
  ASSERT_NE(bike_object(), nullptr);
  EXPECT_EQ(bike_object()->parent(), nullptr) << "the bike is detached from BikesToEnable";
  EXPECT_EQ(c.Player.get(), bike_object());

  frames(kCountdownFrames);
  const int runs = runs_to_finish(4);
  EXPECT_GE(runs, 1) << "not finished in four runs; the last ended at x = "
                     << bike()->body->game_object().transform().position().x;
}

// Range leaves out its upper end, so the + 1 is what brings in the last level.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest, ::testing::Range(1, game::kLevelCount + 1));

TEST_F(ControllerTest, CountdownRunsOnTheRealClockThenTheRaceStarts) {
  enter(5);
  GamePlayDesign& c = controller();
  EXPECT_TRUE(c.TimerText->game_object().active_self());
  EXPECT_FALSE(c.HUD->active_self());
  EXPECT_FALSE(c.gameplayAudio->enabled());
  // Game time stopped: the countdown still runs.
  runtime.time().time_scale = 0.0;

  struct Beat {
    double at;
    const char* text;
    float timer;
  };
  // Each beat is sampled a little after its change, not on it. The text and the number move
  // separately: "GO!" already shows at 4.6 s while the timer is still 0, and the timer drops to -1
  // by 5.1 s.
  const Beat beats[] = {{1.2, "3", 2.0f}, {2.2, "2", 1.0f}, {3.2, "1", 0.0f}, {4.6, "GO!", 0.0f}, {5.1, "GO!", -1.0f}};
  // Beat times are absolute and the waits are differences: the first is 1.2 s less one frame, the
  // next 2.2 - 1.2 = 1 s.
  double now = kFrame;
  for (const Beat& b : beats) {
    seconds(b.at - now);
    now = b.at;
    EXPECT_EQ(timer_text(c), b.text) << "at " << b.at << " s";
    EXPECT_FLOAT_EQ(c.StartTimer, b.timer) << "at " << b.at << " s";
  }
  EXPECT_EQ(PlaySound::voicOvers->one_shots_started(), 4) << "3, 2, 1 and the horn, once each";
  EXPECT_TRUE(c.gameplayAudio->enabled());
  EXPECT_FALSE(c.crowdCheeringAudio->enabled());

  // Game time has to run again here, because the race clock checked at the end advances with it.
  runtime.time().time_scale = 1.0;
  frames(2, kFrame);
  EXPECT_FALSE(c.TimerText->game_object().active_self());
  EXPECT_TRUE(c.HUD->active_self());
  EXPECT_EQ(game::level_run_state(scene()), "riding");
  EXPECT_GT(c.GameStartTimer, 0.0f);
}

TEST_F(ControllerTest, ClockShowsMinutesAndSecondsAndStopsAtTheFinish) {
  enter_riding(2);
  GamePlayDesign& c = controller();
  // Set one frame short, so the next frame brings the clock to about 75.6 s. That shows as 01:15,
  // since the fraction is dropped and not rounded up to 76.
  c.GameStartTimer = 75.6f - static_cast<float>(kFrame);
  frames(1, kFrame);
  EXPECT_EQ(c.GameTimerText->text, "01:15");
  EXPECT_EQ(GamePlayDesign::timeS, 75.0f);

  game::state::shared.rider.finish = true;
  seconds(3.0);
  EXPECT_EQ(c.GameTimerText->text, "01:15");
  EXPECT_EQ(GamePlayDesign::timeS, 75.0f);
  // Seconds are padded to two digits, but minutes may grow past two.
  EXPECT_EQ(game::rules::clock_text(100, 5), "100:05");
}

TEST_F(ControllerTest, FloorTable) {
  struct Row {
    int level;
    // When true the level keeps the floors as the scene has them, and shown is not compared. When
    // false, shown is the index of the one floor to switch on, or -1 for none.
    bool untouched;
    int shown;
  };
  // The rows sit on both sides of each change, such as 10 and 11, 21 and 22 or 35 and 36, so a
  // limit moved by one level fails here.
  const Row rows[] = {{1, false, -1}, {10, false, -1}, {11, false, 2}, {15, false, 2}, {16, false, 4},
                      {21, false, 4}, {22, true, -1},  {23, false, 1}, {31, false, 1}, {32, false, 2},
                      {35, false, 2}, {36, true, -1},  {50, true, -1}};
  for (const Row& r : rows) {
    const auto choice = game::rules::floor_for_level(r.level);
    EXPECT_EQ(choice.untouched, r.untouched) << r.level;
    if (!r.untouched) {
      EXPECT_EQ(choice.shown, r.shown) << r.level;
    }
  }
  // In the scene: level 12 shows the sand floor only; level 22 keeps the scene's own choice.
  const std::pair<int, std::array<bool, 5>> scenes[] = {{12, {false, false, true, false, false}},
                                                        {22, {false, true, false, false, false}},
                                                        {3, {false, false, false, false, false}}};
  for (auto& [level, shown] : scenes) {
    enter(level);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(controller().floors[i]->active_self(), shown[i]) << level << " floor " << i;
    }
  }
}

TEST_F(ControllerTest, GameplayMusicFollowsTheLanguage) {
  for (int language : {1, 2, 3}) {
    set(game::state::keys::LanguageSelected, language);
    enter(1);
    // Only language 2 has its own music; 1 and 3 share the same clip.
    const auto& expected = language == 2 ? PlaySound::instance->arabicSound : PlaySound::instance->GameplaySound;
    EXPECT_EQ(controller().gameplayAudio->clip, expected) << language;
  }
}

TEST_F(ControllerTest, CrowdCheersOnLevelThreeOnly) {
  enter(3);
  EXPECT_TRUE(controller().crowdCheeringAudio->enabled());
  enter(4);
  EXPECT_FALSE(controller().crowdCheeringAudio->enabled());
}

TEST_F(ControllerTest, StoredLivesOnlyGoDown) {
  // enter_level gives the bike's allowance plus the spare lives, so a run never raises "lives".
  set(game::state::keys::lives, 3);
  enter(1);
  EXPECT_EQ(get(game::state::keys::lives), 3);
  MainMenu::Currentlives = 1;
  // Reloading sets the level up again without going through enter(), which would hand out lives
  // anew, so the lowered count of 1 reaches the controller and replaces the stored 3.
  runtime.scenes().reload();
  frames(1, kFrame);
  EXPECT_EQ(get(game::state::keys::lives), 1);
}

TEST_F(ControllerTest, BackKeyPausesAndResumesAndResumesOnTheOutcomePanels) {
  enter_riding(1);
  GamePlayDesign& c = controller();
  input->key_press("escape");
  seconds(0.5);
  EXPECT_TRUE(c.LevelPausePanel->active_self());
  EXPECT_EQ(runtime.time().time_scale, 0.0);
  input->key_press("escape");
  frames(1, kFrame);
  EXPECT_FALSE(c.LevelPausePanel->active_self());
  EXPECT_EQ(runtime.time().time_scale, 1.0);

  // The outcome state is put together by hand, with the HUD off, one panel on and time stopped, so
  // no run has to be finished or failed first.
  for (auto* panel : {&c.LevelFailPanel, &c.LevelCompletePanel}) {
    c.HUD->set_active(false);
    (*panel)->set_active(true);
    runtime.time().time_scale = 0.0;
    input->key_press("escape");
    frames(1, kFrame);
    EXPECT_TRUE(c.HUD->active_self()) << "back calls the resume, not the pause";
    EXPECT_FALSE(c.LevelPausePanel->active_self());
    EXPECT_EQ(runtime.time().time_scale, 1.0);
    (*panel)->set_active(false);
  }
}

TEST_F(ControllerTest, LevelFourteenBringsTheBikeInWithTheCutScene) {
  enter(14, 2);
  GamePlayDesign& c = controller();
  EXPECT_TRUE(c.cutscene14->active_self());
  EXPECT_EQ(bike_object(), nullptr);
  EXPECT_FALSE(c.Player);
  seconds(1.1);
  EXPECT_TRUE(c.cutscene14->get_component<engine::anim::Animator>()->enabled());
  // The waits add up to 5.9 s, just before the bike is due; the 0.2 s that follow make 6.1 s, just
  // after it.
  seconds(4.8);
  EXPECT_EQ(bike_object(), nullptr);
  seconds(0.2);
  ASSERT_NE(bike_object(), nullptr) << "about 6 s after creation";
  EXPECT_EQ(c.Player.get(), bike_object());
  EXPECT_FALSE(c.cutSceneCamera->active_self());
  // The rider body picks up its reference to the bike during a frame, so one has to pass first.
  frames(1, kFrame);
  EXPECT_EQ(game::BodyTrigger::playerBike.get(), bike_object()) << "the rider body sees the bike";
}

TEST_F(ControllerTest, CheckpointStartsOneUnitBeforeTheSignalWithoutTheStarsTaken) {
  GamePlayDesign::isCheckPointCollected = true;
  GamePlayDesign::checkPointsPosition = {106.0f, 0.5f, 3.0f};
  GamePlayDesign::isStar[0] = true;
  // Level 14 is here because a checkpoint start must skip its cut-scene, which would otherwise
  // hold the bike back.
  for (int level : {1, 14}) {
    enter(level);
    EXPECT_EQ(scene().find_with_tag("star1"), nullptr) << "taken before the checkpoint";
    EXPECT_NE(scene().find_with_tag("star2"), nullptr);
    ASSERT_NE(bike_object(), nullptr) << level << ": with a checkpoint the bike is there at once";
    // From the signal at (106, 0.5, 3) the start is x 106 - 1 = 105 at the same height, with z put
    // back to 0, the plane the bike rides in.
    EXPECT_EQ(bike_object()->transform().position(), glm::vec3(105.0f, 0.5f, 0.0f)) << level;
    if (level == 14) {
      EXPECT_FALSE(controller().cutscene14->active_self());
    }
  }
}

TEST_F(ControllerTest, ReportFollowsTheRun) {
  enter(7, 1);
  auto report = game::read_level_run(scene());
  ASSERT_TRUE(report);
  EXPECT_EQ((*report)["level"], 7);
  EXPECT_EQ((*report)["mode"], 0);
  EXPECT_EQ((*report)["bike"], 1);
  EXPECT_EQ((*report)["state"], "countdown");
  frames(kCountdownFrames, kFrame);
  controller().LevelPause();
  // The report is read again after each change; the one taken above still describes the countdown.
  EXPECT_EQ((*game::read_level_run(scene()))["state"], "paused");
  EXPECT_EQ((*game::read_level_run(scene()))["panels"], nlohmann::json::array({"LevelPausePanel"}));

  runtime.scenes().load(1);
  frames(1, kFrame);
  EXPECT_FALSE(game::read_level_run(scene())) << "no level section outside the level";
}

}  // namespace
