// The HUD's driving controls set the bike's input flags while held, and a ride through the real
// physics from near the finish line to the complete panel.
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "engine/ui/ui_query.h"
#include "game/level/level_layout.h"
#include "game/level/level_report.h"
#include "tests/level/level_fixture.h"

using game::Motorcycle_Controller;

using namespace level_test;

namespace {

// Works the HUD's controls by name, by the controller's handlers or by raw input, steps the scene,
// and checks what reaches the bike and which controls show. Settings that choose the controls are
// stored before enter_riding, since they take effect as the level is set up. The two physics rides
// place the bike by hand, near the finish or upside down, and then step frames until the shared
// finish or crash flag changes. After that they wait a little longer, because the panels follow
// the flag with a delay.
class DrivingTest : public ::testing::Test, public LevelFixture {};

TEST_F(DrivingTest, HeldControlsFollowTheFinger) {
  enter_riding(1);
  Motorcycle_Controller* moto = bike();
  ASSERT_NE(moto, nullptr);
  // Pairs each control's name with the bike flag it must drive, so one loop covers all four.
  const std::pair<const char*, bool Motorcycle_Controller::*> held[] = {
      {"AccButton", &Motorcycle_Controller::isAccBtn},
      {"BrakeingButton", &Motorcycle_Controller::isBrakeBtn},
      {"LeftButton", &Motorcycle_Controller::isLeftBtn},
      {"RightButton", &Motorcycle_Controller::isRightBtn},
  };
  for (auto [name, flag] : held) {
    SCOPED_TRACE(name);
    // The hold lasts 0.3 s. After 0.2 s the flag must still be set, and at 0.4 s in total it must
    // be clear.
    ASSERT_TRUE(engine::ui::hold(scene(), name, 0.3));
    EXPECT_TRUE(moto->*flag);
    seconds(0.2);
    EXPECT_TRUE(moto->*flag);
    seconds(0.2);
    EXPECT_FALSE(moto->*flag) << "released";
  }
  // Throttle and brake together set both.
  controller().AccButton(true);
  // Called straight after the throttle with no frame between, so this checks that the second
  // handler does not clear the first one's flag.
  controller().BrakeingButton(true);
  EXPECT_TRUE(moto->isAccBtn && moto->isBrakeBtn);
  controller().AccButton(false);
  controller().BrakeingButton(false);

  ASSERT_TRUE(engine::ui::click(scene(), "NosButton"));
  EXPECT_TRUE(moto->isNos);
  ASSERT_TRUE(engine::ui::click(scene(), "JumpButton"));
  EXPECT_TRUE(moto->isJump);
}

TEST_F(DrivingTest, ControlPressedBeforeTheBikeIsThereLeavesNothingPending) {
  enter(14);
  ASSERT_EQ(bike_object(), nullptr);
  // This press is never released, so a clear flag once the bike arrives shows that the press was
  // dropped and not kept for later.
  controller().AccButton(true);
  controller().NosButton();
  // Just past the 6 s or so at which the cut-scene delivers the bike.
  seconds(6.2);
  ASSERT_NE(bike(), nullptr);
  EXPECT_FALSE(bike()->isAccBtn);
  EXPECT_FALSE(bike()->isNos);
}

// The stored choice decides, also for a level entered straight away: missing or "false" shows
// the lean buttons, "true" the tilt group.
TEST_F(DrivingTest, SteeringChoiceShowsItsControls) {
  for (const char* choice : {"", "false", "true"}) {
    // An empty choice writes nothing, which is how the missing setting is tested. It must stay
    // first in the list, because the later rounds leave a stored value behind.
    if (*choice) game::state::keys::set(settings(), game::state::keys::control, choice);
    enter_riding(1);
    const bool tilt = std::string(choice) == "true";
    // Child 0 of the HUD holds the lean buttons and child 1 the tilt group; exactly one of them
    // may show.
    EXPECT_EQ(controller().HUD->child(0)->active_self(), !tilt) << choice;
    EXPECT_EQ(controller().HUD->child(1)->active_self(), tilt) << choice;
  }
}

// The bike's own score and nitro gauge give way to the HUD's, so only one of each is ever drawn;
// on level 14 only one steering group shows while the cut-scene brings the bike in.
TEST_F(DrivingTest, HiddenDrivingButtonsComeBackWithTheFirstFinger) {
  const char* buttons[] = {"LeftButton", "RightButton", "BrakeingButton", "AccButton", "JumpButton", "NosButton"};
  set(game::state::keys::HideTouchControls, 1);
  enter_riding(1);
  // find_control returns null for a hidden control, so the same lookup serves for both the hidden
  // and the shown checks.
  for (const char* name : buttons) EXPECT_EQ(engine::ui::find_control(scene(), name), nullptr) << name << " hidden";

  // The mouse is not a finger: a click on the course leaves them hidden.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 640;
  click.button.y = 360;
  input->feed(click);
  frames(2);
  EXPECT_EQ(engine::ui::find_control(scene(), "AccButton"), nullptr);

  // The finger lands on the open course and not on a button, and it is lifted before the check, so
  // the buttons must stay once they are back.
  input->touch_down(7, {640.0f, 400.0f});
  frames(1);
  input->touch_up(7);
  frames(1);
  for (const char* name : buttons) EXPECT_NE(engine::ui::find_control(scene(), name), nullptr) << name << " back";
  ASSERT_TRUE(engine::ui::hold(scene(), "AccButton", 0.2)) << "and they drive again";

  // Shown by default.
  set(game::state::keys::HideTouchControls, 0);
  enter_riding(1);
  for (const char* name : buttons) EXPECT_NE(engine::ui::find_control(scene(), name), nullptr) << name;
}

TEST_F(DrivingTest, ControlsOverlayPausesARunAndClosesByF1) {
  enter_riding(1);
  engine::GameObject& overlay = *scene().find("controlsOverlay", true);
  ASSERT_TRUE(engine::ui::click(scene(), "ShowControls")) << "the HUD's ? control";
  frames(1);
  EXPECT_TRUE(overlay.active_in_hierarchy());
  EXPECT_TRUE(controller().LevelPausePanel->active_in_hierarchy()) << "the run pauses as its pause control does";
  // F1 is a toggle: this press closes the overlay that the HUD control opened, and the next one
  // opens it again.
  input->key_press("f1");
  frames(1);
  EXPECT_FALSE(overlay.active_in_hierarchy());
  EXPECT_TRUE(controller().LevelPausePanel->active_in_hierarchy()) << "the pause panel stays for the player to resume";
  input->key_press("f1");
  frames(1);
  EXPECT_TRUE(overlay.active_in_hierarchy()) << "F1 opens it on the pause panel too";
}

TEST_F(DrivingTest, HudHoldsTheOnlyScoreAndGauge) {
  // Counts the object itself and everything below it, active or not, so a hidden duplicate is
  // found too. The lambda is passed to itself because it cannot call itself by name.
  const auto count_named = [](engine::GameObject& o, std::string_view name, auto& self) -> int {
    int n = o.name() == name ? 1 : 0;
    for (std::size_t i = 0; i < o.child_count(); ++i) n += self(*o.child(i), name, self);
    return n;
  };
  // Climbs from the object through its parents; running out of parents without meeting the HUD
  // means it belongs elsewhere, for example to the bike.
  const auto under_hud = [&](const engine::GameObject* o) {
    for (; o; o = o->parent())
      if (o == controller().HUD.get()) return true;
    return false;
  };
  for (int level : {1, 14}) {
    enter(level);
    if (level == 14) {
      frames(kCountdownFrames);
      EXPECT_TRUE(controller().HUD->child(0)->active_self());
      EXPECT_FALSE(controller().HUD->child(1)->active_self()) << "no tilt hint over the lean buttons";
      // The steering groups are checked while the cut-scene still runs; these 2 s then give the
      // bike time to arrive before its score and gauge are looked at.
      seconds(2.0);
    } else {
      frames(kCountdownFrames);
    }
    int scores = 0;
    // The search starts from every root, because the bike is detached and a score left on it would
    // not be found under the HUD.
    for (engine::GameObject* root : scene().roots()) scores += count_named(*root, "score text", count_named);
    EXPECT_EQ(scores, 1) << "level " << level;
    ASSERT_NE(bike(), nullptr);
    EXPECT_TRUE(bike()->scoreText && under_hud(&bike()->scoreText->game_object())) << "level " << level;
    EXPECT_TRUE(bike()->nosFillImage && under_hud(&bike()->nosFillImage->game_object())) << "level " << level;
  }
}

TEST_F(DrivingTest, RideOverTheFinishLineToTheCompletePanel) {
  set(game::state::keys::coins, 100);
  enter_riding(1);
  auto layout = game::load_level(1);
  ASSERT_TRUE(layout);
  // Set down a short run before the line and give it throttle.
  bike_object()->transform().set_position({layout->finish.x - 10.0f, layout->start.y, 0.0f});
  controller().AccButton(true);
  // Allows at most 600 frames, 10 s at 60 frames a second. The loop also ends without a finish, so
  // the assertion after it is what tells the two apart.
  for (int i = 0; i < 600 && !game::state::shared.rider.finish; ++i) frames(1);
  ASSERT_TRUE(game::state::shared.rider.finish) << "the rider crossed the line";
  EXPECT_FALSE(Motorcycle_Controller::crash);
  const float time_s = GamePlayDesign::timeS;
  seconds(5.0);
  EXPECT_EQ(GamePlayDesign::timeS, time_s) << "the clock stopped at the line";
  EXPECT_TRUE(controller().LevelCompletePanel->active_self());
  EXPECT_EQ(get(game::state::keys::levels), 1);
  // The stored 100 coins grow by 50 + 100 = 150, and the panel's total below shows that gain
  // alone, without the coins held before.
  EXPECT_EQ(get(game::state::keys::coins), 100 + 50 + 100);
  auto report = game::read_level_run(scene());
  ASSERT_TRUE(report);
  EXPECT_EQ((*report)["state"], "complete");
  EXPECT_EQ((*report)["completePanel"]["totalScore"], "150");
}

}  // namespace

namespace {

TEST_F(DrivingTest, LandingOnTheRiderIsACrashThatOffersAContinue) {
  enter_riding(1);
  // Upside down over the flat start: the rider meets the ground first.
  bike_object()->transform().set_position({5.0f, 2.5f, 0.0f});
  bike_object()->transform().set_euler_angles({0.0f, 0.0f, 180.0f});
  // The fall from 2.5 units gets 180 frames, 3 s at 60 frames a second, to become a crash.
  for (int i = 0; i < 180 && !Motorcycle_Controller::crash; ++i) frames(1);
  ASSERT_TRUE(Motorcycle_Controller::crash);
  EXPECT_FALSE(game::state::shared.rider.finish);
  // The offer opens shortly after the crash, not in the same frame.
  seconds(0.2);
  EXPECT_TRUE(controller().SaveMePanel->active_self());
  EXPECT_EQ(game::level_run_state(scene()), "continue");
}

}  // namespace
