// The rate dialog: five stars and submit in the rating box, a thank-you in the other. It is
// opened from the settings, which it replaces until it closes.
#include <string>

#include "game/rewards/rate_system.h"
#include "game/scenes/menu/menu_panels.h"
#include "game/scenes/menu/pop_in.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;
using namespace ui_kit;

}  // namespace

// Fills the existing `rateDialog` screen, which must already be set, as must the settings panel
// that both exits lead to. One RateSystem on the screen receives the star and submit clicks and
// holds the two boxes, the star row and the submit button.
void build_rate_dialog(MenuBuild& b) {
  const Kit& kit = b.ui;
  GameObject& screen = *b.rateDialog;
  auto& rate = screen.add_component<RateSystem>();
  rate.ClickedStar = {Shape::star, ui::rgb(kGold)};
  rate.UnclickedStar = {Shape::star_outline, ui::rgb(kMuted)};
  // The click handlers below copy this reference and test it before use, so a click does nothing
  // if it is empty.
  engine::Ref<RateSystem> dialog(&rate);
  kit.dimmer(screen, "dim");

  GameObject& box = kit.panel(
      screen, "RateUsBox",
      {.place = {{0.5f, 0.5f}, {}, {720.0f, 420.0f}}, .title = "ENJOYING SWITCHBACK?", .title_key = "rate.title"});
  // Only the box grows in; the dimmer belongs to the screen and covers it at full size from the
  // start.
  box.add_component<PopIn>();
  rate.RateUsBox = &box;
  kit.label(box, "question",
            {.place = {{0.5f, 0.5f}, {0.0f, 80.0f}, {640.0f, 50.0f}},
             .text = "How many stars would you give us?",
             .key = "rate.question",
             .font_size = 26,
             .bold = false});
  GameObject& stars = kit.node(box, "Stars", {{0.5f, 0.5f}, {0.0f, -10.0f}, {600.0f, 110.0f}});
  rate.Stars = &stars;
  // Counts from 1 because `i` is also the rating handed to starCliked. Star 1 sits at x = -240,
  // star 3 at 0 and star 5 at 240; being 100 wide, they leave gaps of 20. Keyboard focus starts on
  // the fifth.
  for (int i = 1; i <= 5; ++i) {
    ui::Button& star =
        kit.button(stars, "starCliked " + std::to_string(i),
                   {.place = {{0.5f, 0.5f}, {-240.0f + 120.0f * static_cast<float>(i - 1), 0.0f}, {100.0f, 100.0f}},
                    .focus = i == 5 ? KeyFocus::first : KeyFocus::normal});
    // The star itself is the face: the button's own plate stays out of sight.
    auto* face = star.game_object().get_component<ui::Image>();
    // Shape and colour match `UnclickedStar`, so the row starts out looking unrated.
    face->shape = Shape::star_outline;
    face->color = ui::rgb(kMuted);
    face->gradient = 0.0f;
    face->outline_width = 0.0f;
    face->set_shadow(0.35f, 3.0f, 6.0f);
    // `i` is captured by value, so each star keeps its own number after the loop ends.
    star.add_on_click([dialog, i] {
      if (dialog) dialog->starCliked(i);
    });
  }
  ui::Button& submit = kit.button(box, "RateUsSubmit",
                                  {.place = {{0.5f, 0.0f}, {110.0f, 66.0f}, {240.0f, 88.0f}},
                                   .icon = Shape::check,
                                   .word = "SUBMIT",
                                   .key = "rate.submit_word",
                                   .font_size = 28});
  submit.add_on_click([dialog] {
    if (dialog) dialog->RateUsSubmit();
  });
  // Hidden at first, as no star has been chosen yet; RateSystem gets the object through
  // `SubmitButton`.
  submit.game_object().set_active(false);
  rate.SubmitButton = &submit.game_object();
  ui::Button& later = kit.button(box, "rateLater",
                                 {.place = {{0.5f, 0.0f}, {-150.0f, 66.0f}, {200.0f, 88.0f}},
                                  .color = kGrey,
                                  .word = "Later",
                                  .key = "rate.later",
                                  .font_size = 26,
                                  .focus = KeyFocus::back});
  // Leaves without submitting: the settings come back and the whole rate screen closes, not just
  // the box.
  switch_on_click(later, {b.menu.settingPanel.get()}, {&screen});

  // Shares the screen and its dimmer with the rating box and has the same centre, so only one of
  // the two should show at a time.
  GameObject& thanks = kit.panel(
      screen, "ThanksBox",
      {.place = {{0.5f, 0.5f}, {}, {620.0f, 320.0f}}, .title = "THANK YOU!", .title_key = "rate.thanks_title"});
  thanks.add_component<PopIn>();
  kit.image(thanks, "heart",
            {.place = {{0.5f, 0.5f}, {0.0f, 20.0f}, {90.0f, 90.0f}}, .shape = Shape::heart, .color = kRed});
  kit.label(thanks, "message",
            {.place = {{0.5f, 0.5f}, {0.0f, -50.0f}, {560.0f, 50.0f}},
             .text = "Thank you for your rating!",
             .key = "rate.thanks",
             .font_size = 26,
             .bold = false});
  ui::Button& done = kit.button(thanks, "closeRate", ok_button({{0.5f, 0.0f}, {0.0f, 60.0f}, {200.0f, 80.0f}}));
  // The same way out as "Later", so both paths end in the settings.
  switch_on_click(done, {b.menu.settingPanel.get()}, {&screen});
  // Starts hidden, so the dialog opens on the stars.
  thanks.set_active(false);
  rate.ThanksBox = &thanks;
}

}  // namespace game::menu_scene
