#pragma once
// RetryToCountinue: the countdown on the continue offer. It runs down `StartTimer` on the frame
// clock, shows the seconds left and empties the ring over the last 4.1 s; with half a second
// left it closes the offer and fails the level.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class RetryToCountinue : public engine::Component {
 public:
  /// Seconds left on the offer (the scene sets the starting value).
  float StartTimer = 6.0f;
  bool stopTimer = false;
  engine::Ref<engine::ui::Image> waitSpiner;
  engine::Ref<engine::ui::Text> timerText;
  engine::Ref<engine::GameObject> tapToCouninte;

  /// The ring starts emptying once this many seconds are left.
  static constexpr float kRingSeconds = 4.1f;

  /// Hides the offer and fails the level.
  void DisablePanel();
  /// Swaps the countdown for the tap-to-continue prompt (for the panel's animation).
  void DisableDelaySpiner();

  void on_enable() override;
  void update() override;
};

}  // namespace game
