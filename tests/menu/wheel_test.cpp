// The prize wheel on the menu's spin panel: the free first spin and the video that unlocks each
// later one, the 120 steps and the rest on a prize, the payout 2.3 s after the rest, the spin
// sound's beat, and the wheel's four sectors lined up with the prizes.
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "game/audio/play_sound.h"
#include "game/menu/coins_animation.h"
#include "game/rewards/sc_daily_login_spin.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using game::kWheelPrizes;
using game::SCDailyLoginSpin;

class WheelTest : public MenuFixture {
 protected:
  /// Opens the spin panel from the main panel, as the player does.
  SCDailyLoginSpin& open_wheel() {
    click("spinWheel");
    frames(1);
    EXPECT_TRUE(SCDailyLoginSpin::instance) << "the panel stores itself when it is created";
    return *SCDailyLoginSpin::instance;
  }
  static float wheel_angle(const SCDailyLoginSpin& spin) {
    const float z = spin.colorBg_->game_object().transform().local_euler_angles().z;
    return std::fmod(z + 360.0f, 360.0f);
  }
  static bool same_angle(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d) < 0.05f;
  }
  bool spinning_clip(const SCDailyLoginSpin& spin) const {
    return spin.wheelAudiosounds->clip == game::PlaySound::instance->spinningSound;
  }

  /// What one spin did, frame by frame from the press.
  struct SpinRun {
    int steps_seen = 0;             // frames in which the wheel turned back by 10 degrees
    std::vector<int> sound_starts;  // frames in which the spin sound started again
    int stopped = -1;               // the frame its last turn began
    int awarded = -1;               // the frame the prize showed
    int collected = -1;             // the frame the panel closed
  };
  SpinRun spin_and_watch(SCDailyLoginSpin& spin) {
    SpinRun run;
    int plays = spin.wheelAudiosounds->plays_started();
    float angle = wheel_angle(spin);
    click("startSpinning");
    if (spinning_clip(spin) && spin.wheelAudiosounds->plays_started() > plays) run.sound_starts.push_back(0);
    for (int frame = 1; frame < 60 * 12 && run.collected < 0; ++frame) {
      plays = spin.wheelAudiosounds->plays_started();
      frames(1);
      const float now = wheel_angle(spin);
      if (run.stopped < 0 && same_angle(now, angle - 10.0f)) ++run.steps_seen;
      angle = now;
      if (spin.wheelAudiosounds->plays_started() > plays && spinning_clip(spin)) run.sound_starts.push_back(frame);
      if (run.stopped < 0 && spin.spin_stopped()) run.stopped = frame;
      if (run.awarded < 0 && spin.RewardButton->game_object().active_self()) run.awarded = frame;
      if (!spin.game_object().active_self()) run.collected = frame;
    }
    return run;
  }
};

TEST_F(WheelTest, TheFirstSpinIsFreeThenEachSpinTakesAVideoThatAlsoPaysTheMenu) {
  store->set_int("coins", 1000);
  start_menu();
  SCDailyLoginSpin& spin = open_wheel();
  EXPECT_TRUE(can_click("startSpinning"));
  EXPECT_FALSE(can_click("CallWatchVideo"));

  const SpinRun first = spin_and_watch(spin);
  ASSERT_GE(first.collected, 0) << "the prize is paid and the panel closes without any input";
  // 120 steps, one a frame: the first to 1200 (120 degrees), then 118 of 10 degrees back; the
  // last, to 10 degrees, gives way in the same frame to the last turn onto the prize.
  EXPECT_EQ(first.steps_seen, 118);
  const int index = spin.rewarded_index();
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 4);
  EXPECT_TRUE(same_angle(wheel_angle(spin), kWheelPrizes[index].rest_angle)) << "at rest on the prize it paid";
  EXPECT_NEAR((first.awarded - first.stopped) / 60.0, kWheelPrizes[index].final_turn, 0.05);
  EXPECT_NEAR((first.collected - first.awarded) / 60.0, SCDailyLoginSpin::kCollectDelay, 0.02);
  EXPECT_EQ(stored("coins"), 1000 + kWheelPrizes[index].coins);
  EXPECT_EQ(stored("WheelFirstSpin"), 1);

  // Reopened: locked behind the video, whose completion also pays the menu its 100 coins.
  open_wheel();
  EXPECT_TRUE(can_click("CallWatchVideo"));
  EXPECT_FALSE(can_click("startSpinning")) << "the watch-video control lies over the spin control";
  click("CallWatchVideo");
  ASSERT_TRUE(ads->pending());
  ads->answer(false);  // closed early: still locked, nothing paid
  frames(2);
  EXPECT_FALSE(can_click("startSpinning"));
  click("CallWatchVideo");
  ads->answer(true);
  frames(1);
  EXPECT_TRUE(can_click("startSpinning"));
  EXPECT_FALSE(can_click("CallWatchVideo"));
  EXPECT_EQ(stored("coins"), 1000 + kWheelPrizes[index].coins + 100);

  // A second spin in the same visit beats its sound the same way and ends locked again.
  const SpinRun second = spin_and_watch(spin);
  ASSERT_GE(second.collected, 0);
  for (const SpinRun* run : {&first, &second}) {
    ASSERT_GE(run->sound_starts.size(), 7u);
    for (std::size_t i = 1; i < run->sound_starts.size(); ++i)
      EXPECT_NEAR(run->sound_starts[i] - run->sound_starts[i - 1], 18, 1) << "every 0.3 s";
    EXPECT_LE(run->sound_starts.back(), run->stopped + 19) << "and no more once the wheel is stopping";
  }
  open_wheel();
  EXPECT_TRUE(can_click("CallWatchVideo"));
}

TEST_F(WheelTest, EachPrizePaysExactlyItsCoinsTwoPointThreeSecondsAfterTheWheelRests) {
  start_menu();
  SCDailyLoginSpin& spin = open_wheel();
  int balance = 0;
  for (int index = 0; index < 4; ++index) {
    open_wheel();
    spin.checkAndAwardDailyBonus(index);
    EXPECT_TRUE(spin.RewardButton->game_object().active_self());
    const engine::ui::Image& won = *spin.RewardeditemIcon_;
    EXPECT_EQ(won.shape, spin.itemsNode_[index]->shape) << index;
    EXPECT_EQ(won.color, spin.itemsNode_[index]->color) << index;
    seconds(2.28);
    EXPECT_EQ(stored("coins"), balance) << index << ": not yet";
    EXPECT_NE(won.game_object().transform().local_scale().x, 0.8f) << "the prize pulses";
    seconds(0.05);
    balance += kWheelPrizes[index].coins;
    EXPECT_EQ(stored("coins"), balance) << index;
    EXPECT_FALSE(spin.game_object().active_self()) << index << ": the panel closes";
    EXPECT_FALSE(spin.RewardButton->game_object().active_self());
  }
  EXPECT_EQ(balance, 250 + 550 + 750 + 1250);
  // The menu's display counts up to the balance and congratulates on the last prize.
  seconds(4.0);
  EXPECT_EQ(game::coinsAnimation::instance->count, balance);
  EXPECT_EQ(text(game::MainMenu::Instance()->congoratText), "Congrautlation you get 1250 coins");
}

TEST_F(WheelTest, EveryPrizeSectorSitsUnderThePointerAtItsRestAngle) {
  start_menu();
  SCDailyLoginSpin& spin = open_wheel();
  for (std::size_t i = 0; i < kWheelPrizes.size(); ++i) {
    // The sector's middle, turned with the wheel at the prize's rest angle, points straight up.
    const engine::GameObject* sector = spin.colorBg_->game_object().find("sector" + std::to_string(i));
    ASSERT_NE(sector, nullptr);
    const float start = sector->transform().local_euler_angles().z;
    const auto& wedge = *sector->get_component<engine::ui::Image>();
    const float middle = start + 180.0f * wedge.fill_amount();
    EXPECT_TRUE(same_angle(middle + kWheelPrizes[i].rest_angle, 90.0f)) << "prize " << i;
    EXPECT_NEAR(wedge.fill_amount() * 360.0f, 60.0f, 1e-3);
  }
  const float gaps[] = {kWheelPrizes[1].rest_angle - kWheelPrizes[0].rest_angle,
                        kWheelPrizes[2].rest_angle - kWheelPrizes[1].rest_angle,
                        kWheelPrizes[3].rest_angle - kWheelPrizes[2].rest_angle};
  for (float gap : gaps) EXPECT_FLOAT_EQ(gap, 60.0f);
}

TEST_F(WheelTest, TheInfoCardAndTheCloseControl) {
  start_menu();
  SCDailyLoginSpin& spin = open_wheel();
  click("DoubleBonusClicked");
  EXPECT_TRUE(shown(spin.DoubleBonusDialog));
  click("CloseDoubleBonusDialog");
  EXPECT_FALSE(shown(spin.DoubleBonusDialog));
  spin.showCloseBtn(false);
  EXPECT_FALSE(can_click("closePopUpClicked"));
  spin.showCloseBtn(true);
  click("closePopUpClicked");
  EXPECT_FALSE(shown(game::MainMenu::Instance()->dailyBonus));
}

}  // namespace
}  // namespace menu_test
