#pragma once
// coinsAnimation: the menu's coin display. After a prize has been added to the balance, it counts
// the shown number up to it in steps of 10, one step a frame, then plays the reward sounds on the
// spin panel's audio source and opens the menu's congratulation dialog.
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/text.h"
#include "game/state/shared_state.h"

namespace game {

class coinsAnimation : public engine::Component {
 public:
  /// The counter of the loaded scene (class-wide, in the shared state).
  static inline engine::Ref<coinsAnimation>& instance = state::shared.rewards.coinsAnimation;

  /// The text on this object that shows the balance (found when the object is created).
  engine::Ref<engine::ui::Text> txt;
  /// The display's animator, with the bools "bar" and "go" (set by the scene).
  engine::Ref<engine::anim::Animator> anim;
  /// The balance shown now.
  std::int32_t count = 0;

  /// Counts the display up by `amount` (already added to the stored balance by the caller).
  void GetCoins(std::int32_t amount);
  /// Switches the menu's loop music on, on the spin panel's audio source.
  void menuSound();

  void awake() override;

 private:
  engine::Sequence coinCounter(std::int32_t amount);
};

}  // namespace game
