/*
 * Runs a spin as two sequences side by side, one turning the wheel and one restarting its sound,
 * joined by isSpinStopped. When the wheel sequence has drawn a prize it sets that flag, waits out
 * the last turn and calls checkAndAwardDailyBonus, which shows the prize and schedules
 * CollectReward. That pays the coins, marks the free spin as used and deactivates the panel. While
 * the component is enabled it also listens for completed rewarded videos, which swap the video
 * button for the spin button.
 */
#include "game/rewards/sc_daily_login_spin.h"

#include <string>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/services/ads.h"
#include "game/audio/play_sound.h"
#include "game/menu/coins_animation.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {
namespace {

namespace keys = state::keys;

void show(const SCDailyLoginSpin::Object& object, bool visible) {
  if (object) object->set_active(visible);
}

// For parts held as components: the object carrying the part is switched, not the component alone.
template <class T>
void show_owner(const engine::Ref<T>& part, bool visible) {
  if (part) part->game_object().set_active(visible);
}

void set_interactable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
  if (button) button->set_interactable(interactable);
}

}  // namespace

void SCDailyLoginSpin::awake() {
  instance = this;
  // CollectReward stores 1 here after a payout, so once a prize has been collected the video
  // button shows as soon as the panel wakes.
  if (keys::get(state::store(), keys::WheelFirstSpin) == 1) show(WatchVideoButn, true);
}

void SCDailyLoginSpin::on_enable() {
  rewarded_subscription_ = engine::services::ads().subscribe_rewarded_completed(
      [this] {
        show(spinButn, true);
        show(WatchVideoButn, false);
      },
      engine::Ref<engine::Component>(this));
}

void SCDailyLoginSpin::on_disable() {
  engine::services::ads().unsubscribe(rewarded_subscription_);
  rewarded_subscription_ = 0;
}

// ---- the spin -------------------------------------------------------------------------------

void SCDailyLoginSpin::startSpinning() {
  // Cleared before the sound sequence starts: with the flag still set from an earlier spin,
  // spin_sound would end at its first check.
  isSpinStopped = false;
  start_sequence(spin_sound());
  startArrowAnimation(true);
  start_sequence(wheel());
}

void SCDailyLoginSpin::startAction() { startSpinning(); }

void SCDailyLoginSpin::play_on_wheel(const engine::ClipRef& clip) {
  if (!wheelAudiosounds) return;
  wheelAudiosounds->stop();  // a source's clip is only swapped while stopped
  wheelAudiosounds->set_clip(clip);
  wheelAudiosounds->play();
}

engine::Sequence SCDailyLoginSpin::spin_sound() {
  // The clip restarts before the flag is tested, so once the wheel begins its last turn the sound
  // starts one final time and the sequence ends.
  for (;;) {
    if (PlaySound::instance) play_on_wheel(PlaySound::instance->spinningSound);
    if (isSpinStopped) co_return;
    co_await engine::wait(kSpinSoundBeat);
  }
}

void SCDailyLoginSpin::turn_wheel_to(float z, float seconds) {
  if (!colorBg_) return;
  engine::GameObject& wheel = colorBg_->game_object();
  // The current x and y angles are passed back unchanged, so just z turns.
  const glm::vec3 now = wheel.transform().local_euler_angles();
  // The short way round: each step is 10 degrees back however many frames it lasts.
  engine::anim::tween_rotate(wheel, {now.x, now.y, z}, seconds, engine::anim::RotateMode::shortest);
}

engine::Sequence SCDailyLoginSpin::wheel() {
  float target = 1200.0f;
  double step = 0.01;
  for (;;) {
    co_await engine::wait(step);
    // The target is an absolute angle, lowered after each turn: the first step aims at 1200, the
    // last at 10, and the loop leaves once the target has reached 0.
    turn_wheel_to(target, static_cast<float>(step));
    target -= 10.0f;
    if (target > 1.0f) continue;
    // 120 steps down to 10 degrees; now the prize, each with a chance of one in four.
    const int g = std::uniform_int_distribution<int>(1, 4)(random_);
    // A draw of 3 picks entry 2: the wheel rests at 10 degrees after 2.0 seconds and the prize is
    // 750 coins.
    const WheelPrize& prize = kWheelPrizes[static_cast<std::size_t>(g - 1)];
    step = prize.final_turn;
    isSpinStopped = true;
    turn_wheel_to(prize.rest_angle, prize.final_turn);
    // Waits as long as the last turn takes, so the prize appears when the wheel comes to rest.
    co_await engine::wait(step);
    checkAndAwardDailyBonus(g - 1);
    co_return;
  }
}

void SCDailyLoginSpin::startArrowAnimation(bool isPlayOn) {
  if (isPlayOn) {
    if (SpinWheelAnimator) SpinWheelAnimator->play("");
    engine::log::debug("start Animation");
  } else {
    if (SpinWheelAnimator) SpinWheelAnimator->stop();
    engine::log::debug("stop Animation");
  }
}

// ---- the prize --------------------------------------------------------------------------------

void SCDailyLoginSpin::checkAndAwardDailyBonus(int index) {
  // Even the shortest last turn, 1.5 seconds, is longer than the 0.3 second sound beat, so
  // spin_sound has finished its restarts and cannot cut off this clip.
  if (PlaySound::instance) play_on_wheel(PlaySound::instance->WheelReward);
  if (wheelAudiosounds) wheelAudiosounds->set_loop(false);
  rewardedIndex = index;
  // An index without a picture leaves the icon as it was; the payout is still scheduled.
  const bool known = index >= 0 && index < static_cast<int>(itemsNode_.size());
  if (RewardeditemIcon_ && known && itemsNode_[static_cast<std::size_t>(index)]) {
    const engine::ui::Image& picture = *itemsNode_[static_cast<std::size_t>(index)];
    RewardeditemIcon_->shape = picture.shape;
    RewardeditemIcon_->color = picture.color;
  }
  if (RewardeditemIcon_)
    engine::anim::tween_scale(RewardeditemIcon_->game_object(), {1.0f, 1.0f, 0.0f}, 0.5f).set_ping_pong();
  show_owner(RewardButton, true);
  invoke(&SCDailyLoginSpin::CollectReward, kCollectDelay);
}

void SCDailyLoginSpin::CollectReward() {
  // The coins and the end of the free spin belong together: one commit for both, so a process
  // killed on the way neither pays twice nor loses the prize.
  engine::Store::Transaction award(state::store());
  if (coinsScriptStart)
    if (auto* counter = coinsScriptStart->get_component<coinsAnimation>()) counter->set_enabled(true);
  const bool known = rewardedIndex >= 0 && rewardedIndex < static_cast<int>(kWheelPrizes.size());
  // Index 3 pays 1250 coins. An index outside the table pays 0, yet the rest of the method runs as
  // usual.
  RewardCoins(known ? kWheelPrizes[static_cast<std::size_t>(rewardedIndex)].coins : 0);
  engine::log::error(std::to_string(rewardedIndex) + " Awarded");
  show_owner(RewardButton, false);
  show(WatchVideoButn, true);
  // Written while the transaction is open, as are the coins in RewardCoins; award lives until the
  // method returns.
  keys::set(state::store(), keys::WheelFirstSpin, 1);
  game_object().set_active(false);
}

// The stored balance gets the full amount at once; the counter on screen is given the amount
// gained, not the new total.
void SCDailyLoginSpin::RewardCoins(int amount) {
  engine::Store& store = state::store();
  keys::set(store, keys::coins, keys::get(store, keys::coins) + amount);
  if (coinsAnimation::instance) coinsAnimation::instance->GetCoins(amount);
}

// ---- the panel's other controls --------------------------------------------------------------

void SCDailyLoginSpin::CallWatchVideo() { engine::services::ads().show_rewarded(); }

void SCDailyLoginSpin::closePopUpClicked() { show(PopupGUI, false); }

void SCDailyLoginSpin::removePopUp() { show(PopupGUI, false); }

void SCDailyLoginSpin::DoubleBonusClicked() { show(DoubleBonusDialog, true); }

void SCDailyLoginSpin::CloseDoubleBonusDialog() { show(DoubleBonusDialog, false); }

// Differs from DoubleBonusClicked, which opens the dialog, only in the case of its first letter.
void SCDailyLoginSpin::doubleBonusClicked() { engine::log::debug("doube bonus clicked"); }

void SCDailyLoginSpin::showCloseBtn(bool sShow) { show_owner(closeBtn_, sShow); }

void SCDailyLoginSpin::enableStartActionState() {
  set_interactable(spinButton, true);
  set_interactable(closeBtn_, true);
  show_owner(startLabel_, true);
}

// Not an exact mirror of enableStartActionState: the start label keeps whatever visibility it had.
void SCDailyLoginSpin::disbleStartActionState() {
  set_interactable(spinButton, false);
  set_interactable(closeBtn_, false);
}

}  // namespace game
