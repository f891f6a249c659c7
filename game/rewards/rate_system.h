#pragma once
// RateSystem: the rate dialog. Five stars, a submit control and a thanks box: more than three
// stars sends the player to the game's store page, three or fewer open a feedback e-mail to the
// support address. Nothing is remembered: each opening starts with no star chosen.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace game {

class RateSystem : public engine::Component {
 public:
  using Object = engine::Ref<engine::GameObject>;

  /// Parent of the five star images, children 0 to 4 from left to right.
  Object Stars;
  engine::ui::Sprite ClickedStar;
  engine::ui::Sprite UnclickedStar;
  /// The rating chosen, 0 (none) to 5.
  int starsRated = 0;
  Object SubmitButton;
  Object RateUsBox;
  Object ThanksBox;

  /// Star number `index` (1..5) pressed: that many stars are chosen.
  void starCliked(int index);
  /// Sends the rating: the store page for four or five stars, else a feedback e-mail.
  void RateUsSubmit();

  void on_enable() override;

 private:
  void show_stars(int chosen);
};

}  // namespace game
