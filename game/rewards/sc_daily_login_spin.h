#pragma once
// SCDailyLoginSpin: the prize wheel on the menu's spin panel. A spin turns the wheel back 10
// degrees a step for 120 steps with the spin sound restarting every 0.3 s, then draws one of four
// prizes and eases the wheel to that prize's rest angle. The prize picture pulses, and 2.3 s later
// the coins are paid, counted up on the menu's coin display, and the panel closes. The first spin
// of an installation is free; each later one is unlocked by watching a rewarded video.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/shared_state.h"

namespace game {

/// One prize of the wheel: where the wheel rests when it is won, how long the last turn there
/// takes, and the coins it pays.
struct WheelPrize {
  float rest_angle;  ///< degrees about z
  float final_turn;  ///< seconds
  int coins;
};

/// The four prizes, by index (the wheel's draw minus 1). Their rest angles are 60 degrees apart.
inline constexpr std::array<WheelPrize, 4> kWheelPrizes{{
    {-110.0f, 3.0f, 250},
    {-50.0f, 2.5f, 550},
    {10.0f, 2.0f, 750},
    {70.0f, 1.5f, 1250},
}};

class SCDailyLoginSpin : public engine::Component {
 public:
  /// The spin panel of the loaded menu scene (class-wide, in the shared state).
  static inline engine::Ref<SCDailyLoginSpin>& instance = state::shared.rewards.SCDailyLoginSpin;

  using Object = engine::Ref<engine::GameObject>;

  // Set by the scene.
  engine::Ref<engine::ui::Image> colorBg_;  ///< the wheel image that turns
  engine::Ref<engine::anim::Animator> SpinWheelAnimator;
  std::vector<engine::Ref<engine::ui::Image>> itemsNode_;  ///< entry i: the picture of prize i
  engine::Ref<engine::ui::Image> RewardeditemIcon_;        ///< shows the prize won
  engine::Ref<engine::ui::Button> RewardButton;            ///< shown with the prize
  Object spinButn;
  Object WatchVideoButn;  ///< unlocks the next spin
  engine::Ref<engine::ui::Button> closeBtn_;
  engine::Ref<engine::ui::Button> spinButton;  ///< the spin control's button
  engine::Ref<engine::ui::Text> startLabel_;
  Object PopupGUI;  ///< what the close operations hide
  Object DoubleBonusDialog;
  engine::Ref<engine::AudioSource> wheelAudiosounds;
  Object coinsScriptStart;  ///< carries the coin count-up

  /// Seconds from the wheel's rest to the payout.
  static constexpr double kCollectDelay = 2.3;
  /// Seconds between restarts of the spin sound.
  static constexpr double kSpinSoundBeat = 0.3;

  /// Spins the wheel.
  void startSpinning();
  /// The same as startSpinning.
  void startAction();
  /// Asks the ad service for the rewarded video that unlocks the next spin.
  void CallWatchVideo();
  /// Hide PopupGUI.
  void closePopUpClicked();
  void removePopUp();
  /// Show and hide DoubleBonusDialog.
  void DoubleBonusClicked();
  void CloseDoubleBonusDialog();
  /// Only logs.
  void doubleBonusClicked();
  /// Shows or hides the close control.
  void showCloseBtn(bool sShow);
  /// The spin and close controls can be pressed, and the start label shows.
  void enableStartActionState();
  /// The spin and close controls cannot be pressed.
  void disbleStartActionState();
  /// Starts (true) or stops (false) the wheel's animator.
  void startArrowAnimation(bool isPlayOn);

  /// Shows prize `index` (0..3) and pays it 2.3 s later.
  void checkAndAwardDailyBonus(int index);
  /// Pays the prize shown, unlocks nothing until the next video, and closes the panel.
  void CollectReward();
  /// Adds `amount` to the stored coins and counts the menu's display up by it.
  void RewardCoins(int amount);

  /// The prize index won last (0..3).
  int rewarded_index() const { return rewardedIndex; }
  /// True once the wheel has started its last turn to the prize.
  bool spin_stopped() const { return isSpinStopped; }

  void awake() override;
  void on_enable() override;
  void on_disable() override;

 private:
  engine::Sequence spin_sound();
  engine::Sequence wheel();
  void turn_wheel_to(float z, float seconds);
  void play_on_wheel(const engine::ClipRef& clip);

  int rewardedIndex = 0;
  bool isSpinStopped = false;
  std::uint64_t rewarded_subscription_ = 0;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
