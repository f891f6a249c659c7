// The coin count-up, the star reveal, the auto-hiding dialog, the arrow-key bike browser and the
// level list's start position.
#include <string>

#include "engine/audio/audio_source.h"
#include "game/audio/play_sound.h"
#include "game/dialogs/disable_dialog_after_delay.h"
#include "game/dialogs/star_fx_controller.h"
#include "game/menu/coins_animation.h"
#include "game/menu/gui_manager.h"
#include "game/menu/level_scroller.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using game::MainMenu;

// Checks small timed and key-driven menu pieces by stepping frames and reading their state just
// before and just after each expected change. Tests that need the real menu write the store first
// and then start the menu, which picks the values up; the star and delay tests build a bare object
// in an empty scene instead. Waits add up within a test, so a changed wait shifts the checks that
// follow it.
class DialogsTest : public MenuFixture {};

TEST_F(DialogsTest, CoinCountUpRisesTenPerFrameThenRewardsWithSoundAndDialog) {
  store->set_int("coins", 1000);
  MainMenu& menu = start_menu();
  menu.dailyBonus->set_active(true);  // the spin panel asks for the count-up while it is open
  frames(1);
  game::coinsAnimation& counter = *game::coinsAnimation::instance;
  ASSERT_EQ(counter.count, 1000);

  counter.GetCoins(550);
  EXPECT_TRUE(counter.anim->get_bool("bar"));
  seconds(0.95);
  EXPECT_EQ(counter.count, 1000) << "the bar shows for a second first";
  // Then one step of 10 a frame: 55 frames from the first step to 1550.
  int first_step = -1, last_step = -1;
  // Runs two more frames after the last step, so a count that goes past 1550 is caught. The limit
  // of 120 frames ends the loop if the count stalls.
  for (int frame = 0; frame < 120 && (counter.count < 1550 || frame < last_step + 3); ++frame) {
    const int before = counter.count;
    frames(1);
    if (counter.count != before) {
      EXPECT_EQ(counter.count, before + 10);
      if (first_step < 0) first_step = frame;
      last_step = frame;
    }
  }
  // 550 coins at 10 a step are 55 steps. As each change was exactly 10, a span of 55 frames also
  // means that no frame in between was skipped.
  EXPECT_EQ(last_step - first_step + 1, 55);
  EXPECT_EQ(counter.count, 1550);
  EXPECT_EQ(counter.txt->text, "1550");
  EXPECT_TRUE(counter.anim->get_bool("go"));
  EXPECT_EQ(text(menu.congoratText), "Congrautlation you get 550 coins");
  auto* wheel = menu.dailyBonus->get_component<engine::AudioSource>();
  EXPECT_EQ(wheel->clip, game::PlaySound::instance->scrollSound);
  EXPECT_FALSE(wheel->loop());
  EXPECT_EQ(stored("coins"), 1000) << "the count-up only animates the display";

  seconds(0.9);
  EXPECT_EQ(wheel->clip, game::PlaySound::instance->scrollSound);
  // With the two spare frames of the loop this is about 1.08 s after the last step, against 0.93 s
  // at the check before, on either side of the one second.
  seconds(0.15);
  EXPECT_EQ(wheel->clip, game::PlaySound::instance->menuSound) << "the menu loop a second after the count-up";
  EXPECT_TRUE(wheel->loop());
  EXPECT_TRUE(wheel->is_playing());

  // An amount that is not a multiple of ten rounds up to one.
  counter.GetCoins(25);
  seconds(1.0);
  // From 1550 the target is 1575, so the count goes 1560, 1570, 1580 and stops. Ten frames leave
  // room for further steps, which must not come.
  frames(10);
  EXPECT_EQ(counter.count, 1580);
}

TEST_F(DialogsTest, StarRevealShowsEachStarOneDelayApart) {
  engine::Scene& s = empty_scene();
  auto& panel = s.create("lvlCompleteStars");
  auto& fx = panel.add_component<game::starFxController>();
  for (int i = 0; i < 3; ++i) fx.starFX[i] = &s.create("star" + std::to_string(i), &panel);
  fx.delay = 0.5f;
  fx.ea = 3;
  // Reads each star's own active flag, so the state of the parent panel does not affect the count.
  const auto shown_count = [&] {
    int n = 0;
    for (auto& star : fx.starFX) n += star->active_self();
    return n;
  };
  // The first frame starts the reveal. With a delay of 0.5 s the stars are due at about 0.5, 1.0
  // and 1.5 s, and the end follows one more delay later, at about 2.0 s.
  frames(1);
  EXPECT_EQ(shown_count(), 0);
  seconds(0.45);
  EXPECT_EQ(shown_count(), 0);
  seconds(0.1);
  EXPECT_EQ(shown_count(), 1);
  seconds(0.5);
  EXPECT_EQ(shown_count(), 2);
  seconds(0.5);
  EXPECT_EQ(shown_count(), 3);
  EXPECT_FALSE(fx.isEnd);
  seconds(0.5);
  EXPECT_TRUE(fx.isEnd);

  // No stars earned: nothing shows and the reveal ends after one delay. Bad counts are clamped.
  for (int ea : {0, -2}) {
    fx.ea = ea;
    // Reset has to hide the three stars left from the run before, as well as restart the timing
    // with the new count.
    fx.Reset();
    seconds(0.55);
    EXPECT_EQ(shown_count(), 0);
    EXPECT_TRUE(fx.isEnd);
  }
  fx.ea = 7;
  fx.Reset();
  // Three stars and the closing delay take 4 x 0.5 = 2.0 s, so a count of 7 clamped to 3 has
  // finished by 2.1 s.
  seconds(2.1);
  EXPECT_EQ(shown_count(), 3);
  EXPECT_TRUE(fx.isEnd);

  // The down arrow replays the reveal.
  press({"down"});
  // The key press runs a single frame, far less than one delay, so no star can be back yet.
  EXPECT_EQ(shown_count(), 0);
  EXPECT_FALSE(fx.isEnd);
}

TEST_F(DialogsTest, DialogWithoutDelayStaysUp) {
  engine::Scene& s = empty_scene();
  auto& dialog = s.create("dialog");
  // Switched off while the component is added, so the delay is already 0 when the dialog is
  // switched on.
  dialog.set_active(false);
  dialog.add_component<game::DisableDialogAfterDelay>().delay = 0.0f;
  dialog.set_active(true);
  seconds(10.0);
  EXPECT_TRUE(dialog.active_self());
}

TEST_F(DialogsTest, AnimationSwitchesItsObjectOffWhenItHasPlayed) {
  MainMenu& menu = start_menu();
  engine::GameObject* glint = menu.NewGamePanel->find("Title/glint");
  ASSERT_NE(glint, nullptr);
  EXPECT_TRUE(glint->active_self());
  seconds(1.5);
  EXPECT_TRUE(glint->active_self());
  // The glint has to go off between 1.5 and 1.7 s of waiting; the earlier check rules out its
  // vanishing too soon.
  seconds(0.2);
  EXPECT_FALSE(glint->active_self());
}

TEST_F(DialogsTest, ArrowKeysStepThroughTheShowroomBikes) {
  start_menu();
  auto* keys = scene().find_component<game::GUIManager>();
  ASSERT_NE(keys, nullptr);
  ASSERT_EQ(keys->bikes.size(), 5u);
  const auto on_show = [&] {
    int shown_index = -1, count = 0;
    for (std::size_t i = 0; i < keys->bikes.size(); ++i)
      if (keys->bikes[i]->active_self()) shown_index = static_cast<int>(i), ++count;
    // Gives an index only when exactly one bike is visible. With none or several it returns -100,
    // which matches no expected index.
    return count == 1 ? shown_index : -100;
  };
  EXPECT_EQ(on_show(), 0);
  press({"left"});
  EXPECT_EQ(on_show(), 4) << "left on the first wraps to the last";
  press({"right"});
  EXPECT_EQ(on_show(), 0) << "right on the last wraps to the first";
  // From bike 0, handling only the right key would end on 1 and only the left on 4, so 0 shows
  // that both were applied.
  press({"right", "left"});
  EXPECT_EQ(on_show(), 0) << "both in one frame: forward, then back";
}

TEST_F(DialogsTest, LevelListStartsFurtherOnOncePastTheFourthLevel) {
  // The two values on either side of the limit: 4 still uses the first position object, 5 the
  // second. The menu is loaded anew for each, after the store is written.
  for (int levels : {4, 5}) {
    SCOPED_TRACE(levels);
    store->set_int("levels", levels);
    MainMenu& menu = start_menu();
    menu.modeSelected(0);
    frames(1);
    auto* scroller = scene().find_component<game::levelScroller>();
    ASSERT_NE(scroller, nullptr);
    const auto& expected = scroller->positionObjects[levels > 4 ? 1 : 0];
    EXPECT_EQ(scroller->ScrollerPosition->transform().local_position(), expected->transform().local_position());
  }
}

}  // namespace
}  // namespace menu_test
