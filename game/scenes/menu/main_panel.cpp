// The main panel over the showroom: title, play and garage, settings, free coins, the link
// column, coins and lives, the hint line, and (child 10) the reward-unavailable notice.
#include "engine/anim/animator.h"
#include "engine/services/links.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogs/anim_stop.h"
#include "game/menu/coins_animation.h"
#include "game/scenes/menu/menu_panels.h"
#include "game/scenes/menu/pop_in.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;
using namespace ui_kit;

/// The coin display of the main panel, which the spin wheel's prizes count up.
void coin_display(MenuBuild& b, GameObject& bar) {
  ui::Text& coins = b.ui.coin_pill(bar, "coinPill", "coinsText", {{1.0f, 1.0f}, {-236.0f, -48.0f}, {230.0f, 64.0f}});
  b.menu.coinsText = &coins;
  GameObject& pill = *coins.game_object().parent();
  auto& animator = pill.add_component<engine::anim::Animator>();
  animator.play_on_enable = false;
  animator.add_clip(engine::anim::scale_clip("bump", {{0.0f, 1.0f}, {0.15f, 1.12f}, {0.3f, 1.0f}}));
  animator.on_bool("bar", true, "bump");
  animator.on_bool("go", true, "bump");
  auto& counter = coins.game_object().add_component<coinsAnimation>();
  counter.anim = &animator;
}

void top_bar(MenuBuild& b, GameObject& panel) {
  GameObject& bar = b.ui.fill(panel, "TopBar");
  coin_display(b, bar);
  // Below the coins, both clear of the quit control in the corner: the banner takes the top centre.
  GameObject& lives = b.ui.panel(
      bar, "livesPill",
      {.place = {{1.0f, 1.0f}, {-236.0f, -122.0f}, {230.0f, 64.0f}}, .color = {0x11141C, 0.85f}, .radius = 32.0f});
  b.ui.image(lives, "heart",
             {.place = {{0.0f, 0.5f}, {34.0f, 0.0f}, {44.0f, 44.0f}}, .shape = Shape::heart, .color = kRed});
  b.menu.LivesText =
      &b.ui.label(lives, "LivesText",
                  {.place = {{0.5f, 0.5f}, {22.0f, 0.0f}, {150.0f, 64.0f}}, .text = "0 Lives", .font_size = 28});
  // Leaving the game goes through the quit panel, like the back key.
  b.dispatch(b.ui.button(bar, "back",
                         {.place = {{1.0f, 1.0f}, {-48.0f, -48.0f}, {64.0f, 64.0f}},
                          .color = kRed,
                          .icon = Shape::cross,
                          .focus = KeyFocus::back}));
}

void title(MenuBuild& b, GameObject& panel) {
  // Low enough that the banner in the top centre never covers the name's last letters.
  GameObject& block = b.ui.node(panel, "Title", {{0.0f, 1.0f}, {330.0f, -146.0f}, {620.0f, 170.0f}});
  b.ui.label(block, "name",
             {.place = {{0.5f, 1.0f}, {0.0f, -50.0f}, {620.0f, 96.0f}},
              .text = "SWITCHBACK",
              .key = "menu.title",
              .font_size = 80,
              .align = ui::TextAlign::middle_left});
  // A gold rule under the name.
  b.ui.plate(block, "rule",
             {.place = {{0.0f, 1.0f}, {150.0f, -112.0f}, {300.0f, 8.0f}}, .color = kGold, .radius = 4.0f});

  // A glint sweeps across the name once per visit, then switches itself off.
  GameObject& glint = b.ui.plate(block, "glint",
                                 {.place = {{0.0f, 1.0f}, {-60.0f, -50.0f}, {40.0f, 110.0f}},
                                  .color = {kWhite, 0.35f},
                                  .radius = 12.0f,
                                  .blocks_taps = false});
  glint.transform().set_local_euler_angles({0.0f, 0.0f, -18.0f});
  auto& stop = glint.add_component<animStop>();
  auto& sweep = glint.add_component<engine::anim::Animator>();
  engine::anim::Clip pass;
  pass.name = "glint";
  pass.duration = 1.6f;
  pass.add_key("", engine::anim::Channel::position, 0.0f, {-60.0f, -50.0f, 0.0f});
  pass.add_key("", engine::anim::Channel::position, 0.6f, {-60.0f, -50.0f, 0.0f});
  pass.add_key("", engine::anim::Channel::position, 1.6f, {580.0f, -50.0f, 0.0f});
  pass.add_event(1.6f, [done = engine::Ref<animStop>(&stop)] {
    if (done) done->StopAnimation();
  });
  sweep.add_clip(std::move(pass));
}

void link_column(MenuBuild& b, GameObject& panel) {
  GameObject& column = b.ui.node(panel, "links", {{1.0f, 0.5f}, {-48.0f, -139.0f}, {80.0f, 330.0f}});
  // A link that leads nowhere is not shown (the build leaves its address empty; sharing has no
  // service on a desktop); the ones shown close up from the top.
  int row = 0;
  const auto link = [&b, &column, &row](const char* name, Color color, Shape icon, bool shown) -> ui::Button& {
    ui::Button& button = b.ui.button(
        column, name,
        {.place = {{0.5f, 1.0f}, {0.0f, -36.0f - 82.0f * row}, {72.0f, 72.0f}}, .color = color, .icon = icon});
    if (shown) ++row;
    else button.game_object().set_active(false);
    return button;
  };
  const auto& addresses = engine::services::link_settings();
  b.call(link("moreBtnClicked", kBlue, Shape::cart, !addresses.more_games.empty()),
         [](MainMenu& m) { m.moreBtnClicked(); });
  b.call(link("openDummyAd", 0xA55EEA, Shape::flame, !addresses.cross_promo.empty()),
         [](MainMenu& m) { m.openDummyAd(); });
  b.call(link("shareBtnClicked", kBlue, Shape::arrow_up, false), [](MainMenu& m) { m.shareBtnClicked(); });
  ui::Button& spin = link("spinWheel", kGold, Shape::coin, true);
  switch_on_click(spin, {b.menu.dailyBonus.get()}, {});
}

void reward_notice(MenuBuild& b, GameObject& panel) {
  GameObject& notice = b.ui.fill(panel, "rewardNotice");
  b.ui.dimmer(notice, "dim", 0.55f);
  GameObject& box = b.ui.panel(notice, "box", {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 300.0f}}});
  box.add_component<PopIn>();
  b.ui.image(box, "video",
             {.place = {{0.5f, 1.0f}, {0.0f, -60.0f}, {72.0f, 72.0f}}, .shape = Shape::video, .color = kGold});
  b.ui.label(box, "message",
             {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 90.0f}},
              .text = "No reward this time. Please try again later.",
              .key = "menu.reward_unavailable",
              .font_size = 28,
              .bold = false});
  b.dispatch(b.ui.button(box, "close", ok_button({{0.5f, 0.0f}, {0.0f, 64.0f}, {220.0f, 88.0f}})));
  notice.set_active(false);
}

}  // namespace

void build_main_panel(MenuBuild& b) {
  GameObject& panel = *b.menu.NewGamePanel;

  // Children by position: 0 top bar, 1 title, 2 play, 3 garage, 4 settings, 5 free coins, 6 rate,
  // 7 hint line, 8 language, 9 links, 10 the reward-unavailable notice.
  top_bar(b, panel);
  title(b, panel);
  ui::Button& play = b.ui.button(panel, "career",
                                 {.place = {{0.0f, 0.5f}, {280.0f, 70.0f}, {420.0f, 112.0f}},
                                  .icon = Shape::play,
                                  .word = "PLAY",
                                  .key = "menu.play",
                                  .font_size = 48,
                                  .focus = KeyFocus::first});
  b.dispatch(play);
  // The bike selection sits inside the garage screen, so playing opens that screen around it.
  switch_on_click(play, {b.menu.garagePanel.get()}, {});
  ui::Button& garage = b.ui.button(panel, "garage",
                                   {.place = {{0.0f, 0.5f}, {280.0f, -60.0f}, {420.0f, 96.0f}},
                                    .color = kBlue,
                                    .icon = Shape::garage,
                                    .word = "GARAGE",
                                    .key = "menu.garage",
                                    .font_size = 38});
  b.dispatch(garage);
  // The garage screen shows the bikes on their platform.
  switch_on_click(garage, {b.world.garageBikes, b.world.BikeCam}, {b.world.liveMenu, b.world.liveMenuCam});
  b.dispatch(b.ui.button(panel, "setting",
                         {.place = {{0.0f, 0.5f}, {173.0f, -174.0f}, {206.0f, 88.0f}},
                          .color = kBlue,
                          .icon = Shape::gear,
                          .word = "SETTINGS",
                          .key = "menu.settings",
                          .font_size = 24}));
  b.dispatch(b.ui.button(panel, "reward",
                         {.place = {{0.0f, 0.5f}, {387.0f, -174.0f}, {206.0f, 88.0f}},
                          .color = 0xF29D38,
                          .icon = Shape::video,
                          .word = "+100"}));
  b.dispatch(
      b.ui.button(panel, "rateUs",
                  {.place = {{1.0f, 0.5f}, {-48.0f, 154.0f}, {72.0f, 72.0f}}, .color = kGold, .icon = Shape::star}));

  GameObject& hints =
      b.ui.panel(panel, "hintBar",
                 {.place = {{0.5f, 0.0f}, {-40.0f, 46.0f}, {980.0f, 60.0f}}, .color = {kPanel, 0.8f}, .radius = 30.0f});
  b.ui.image(hints, "bulb",
             {.place = {{0.0f, 0.5f}, {32.0f, 0.0f}, {36.0f, 36.0f}}, .shape = Shape::flame, .color = kGold});
  b.menu.hintsText = &b.ui.label(
      hints, "hintsText", {.place = {{0.5f, 0.5f}, {24.0f, 0.0f}, {900.0f, 56.0f}}, .font_size = 22, .bold = false});
  b.menu.temp = menu_hints();

  ui::Button& language = b.ui.button(
      panel, "language",
      {.place = {{1.0f, 0.5f}, {-48.0f, 72.0f}, {72.0f, 72.0f}}, .color = kBlue, .word = "Aa", .font_size = 30});
  switch_on_click(language, {b.menu.languageSelectionPanel.get()}, {});
  link_column(b, panel);
  reward_notice(b, panel);
}

}  // namespace game::menu_scene
