/*
 * Turns a press on a star into a stored rating and repaints the row to match; submitting swaps the
 * rating box for the thanks box and opens one of two outlets.
 */
#include "game/rewards/rate_system.h"

#include "engine/services/ads.h"
#include "engine/services/links.h"
#include "engine/ui/image.h"

namespace game {
namespace {

void show(const RateSystem::Object& object, bool visible) {
  if (object) object->set_active(visible);
}

}  // namespace

void RateSystem::on_enable() {
  starsRated = 0;
  show_stars(0);
}

void RateSystem::starCliked(int index) {
  show(SubmitButton, true);
  starsRated = index;
  show_stars(index);
}

void RateSystem::show_stars(int chosen) {
  if (!Stars) return;
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* star = Stars->child(static_cast<std::size_t>(i));
    auto* image = star ? star->get_component<engine::ui::Image>() : nullptr;
    if (!image) continue;
    // Star i is lit while i is below the count: a choice of 3 lights children 0, 1 and 2 and
    // leaves 3 and 4 unlit.
    const engine::ui::Sprite& look = i < chosen ? ClickedStar : UnclickedStar;
    image->shape = look.shape;
    image->color = look.color;
  }
}

void RateSystem::RateUsSubmit() {
  show(RateUsBox, false);
  show(ThanksBox, true);
  if (starsRated > 3) engine::services::links().OpenURL(engine::services::link_settings().store_page);
  else engine::services::ads().send_feedback_email();
}

}  // namespace game
