// The menu's small economy: coins for rewarded videos, the reward-unavailable notice, the spare
// lives carried into the next run, and the hint line that changes every three seconds.
#include <string>

#include "engine/core/sequence.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_ui.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {
namespace {

namespace keys = state::keys;

constexpr int kVideoReward = 100;
// The reward-unavailable notice is this child of the main panel.
constexpr std::size_t kRewardNotice = 10;

}  // namespace

void MainMenu::RewardedVideoCompleteMenu() {
  engine::Store& store = state::store();
  const int balance = keys::get(store, keys::coins) + kVideoReward;
  keys::set(store, keys::coins, balance);
  menu_ui::set_number(coinsText, balance);
}

void MainMenu::rewardCoins() { RewardedVideoCompleteMenu(); }

void MainMenu::rewardFail() { menu_ui::show(menu_ui::child(NewGamePanel, {kRewardNotice}), true); }

void MainMenu::SetLives() {
  const int lives = keys::get(state::store(), keys::lives);
  menu_ui::set_text(LivesText, std::to_string(lives) + " Lives");
  ReusableLives = lives;
}

engine::Sequence MainMenu::hints() {
  // An empty list would have nothing to show; the scene always gives at least one hint.
  while (!temp.empty()) {
    std::uniform_int_distribution<std::size_t> pick(0, temp.size() - 1);
    const std::size_t index = pick(hint_random_);
    menu_ui::set_text(hintsText, temp[index]);
    // Hint i reads in the player's language through the term "hints.<i + 1>" where it has one.
    if (hintsText) hintsText->localization_key = "hints." + std::to_string(index + 1);
    co_await engine::wait(3.0);
  }
}

}  // namespace game
