// The main panel over the showroom: title, play and garage, settings, free coins, the link
// column, coins and lives, the hint line, and (child 10) the reward-unavailable notice.
#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogs/anim_stop.h"
#include "game/menu/coins_animation.h"
#include "game/scenes/menu/pop_in.h"
#include "game/scenes/menu/menu_panels.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;

/// The coin display of the main panel, which the spin wheel's prizes count up.
void coin_display(MenuBuild& b, GameObject& bar) {
  ui::Text& coins = coin_pill(b.scene, "coinPill", "coinsText", bar, {{1.0f, 1.0f}, {-236.0f, -48.0f}, {230.0f, 64.0f}});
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
  GameObject& bar = fill(b.scene, "TopBar", panel);
  coin_display(b, bar);
  // Below the coins, both clear of the quit control in the corner: the banner takes the top centre.
  GameObject& lives = menu_scene::panel(b.scene, "livesPill", bar, {{1.0f, 1.0f}, {-236.0f, -122.0f}, {230.0f, 64.0f}},
                                        ui::rgb(0x11141C, 0.85f), 32.0f);
  icon(b.scene, "heart", lives, {{0.0f, 0.5f}, {34.0f, 0.0f}, {44.0f, 44.0f}}, Shape::heart, ui::rgb(kRed));
  b.menu.LivesText = &label(b.scene, "LivesText", lives, {{0.5f, 0.5f}, {22.0f, 0.0f}, {150.0f, 64.0f}}, "0 Lives", 28,
                            "", ui::TextAlign::middle_center);
  // Leaving the game goes through the quit panel, like the back key.
  b.dispatch(button(b.scene, "back", bar, {{1.0f, 1.0f}, {-48.0f, -48.0f}, {64.0f, 64.0f}}, {kRed, Shape::cross, "", ""}));
}

void title(MenuBuild& b, GameObject& panel) {
  // Low enough that the banner in the top centre never covers the name's last letters.
  GameObject& block = node(b.scene, "Title", panel, {{0.0f, 1.0f}, {330.0f, -146.0f}, {620.0f, 170.0f}});
  label(b.scene, "name", block, {{0.5f, 1.0f}, {0.0f, -50.0f}, {620.0f, 96.0f}}, "SWITCHBACK", 80, "menu.title",
        ui::TextAlign::middle_left);
  // A gold rule under the name.
  GameObject& rule = node(b.scene, "rule", block, {{0.0f, 1.0f}, {150.0f, -112.0f}, {300.0f, 8.0f}});
  auto& bar = rule.add_component<ui::Image>();
  bar.shape = Shape::rounded_rect;
  bar.corner_radius = 4.0f;
  bar.color = ui::rgb(kGold);

  // A glint sweeps across the name once per visit, then switches itself off.
  GameObject& glint = node(b.scene, "glint", block, {{0.0f, 1.0f}, {-60.0f, -50.0f}, {40.0f, 110.0f}});
  glint.transform().set_local_euler_angles({0.0f, 0.0f, -18.0f});
  auto& shine = glint.add_component<ui::Image>();
  shine.shape = Shape::rounded_rect;
  shine.corner_radius = 12.0f;
  shine.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.35f);
  shine.raycast_target = false;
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
  GameObject& column = node(b.scene, "links", panel, {{1.0f, 0.5f}, {-48.0f, -139.0f}, {80.0f, 330.0f}});
  const auto at = [](int row) { return Place{{0.5f, 1.0f}, {0.0f, -36.0f - 82.0f * row}, {72.0f, 72.0f}}; };
  b.call(button(b.scene, "moreBtnClicked", column, at(0), {kBlue, Shape::cart, "", ""}),
         [](MainMenu& m) { m.moreBtnClicked(); });
  b.call(button(b.scene, "openDummyAd", column, at(1), {0xA55EEA, Shape::flame, "", ""}),
         [](MainMenu& m) { m.openDummyAd(); });
  b.call(button(b.scene, "shareBtnClicked", column, at(2), {kBlue, Shape::arrow_up, "", ""}),
         [](MainMenu& m) { m.shareBtnClicked(); });
  ui::Button& spin = button(b.scene, "spinWheel", column, at(3), {kGold, Shape::coin, "", ""});
  switch_on_click(spin, {b.menu.dailyBonus.get()}, {});
}

void reward_notice(MenuBuild& b, GameObject& panel) {
  GameObject& notice = node(b.scene, "rewardNotice", panel, {{0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f}});
  ui::rect_transform(notice).stretch();
  dimmer(b.scene, "dim", notice, 0.55f);
  GameObject& box = menu_scene::panel(b.scene, "box", notice, {{0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 300.0f}});
  box.add_component<PopIn>();
  icon(b.scene, "video", box, {{0.5f, 1.0f}, {0.0f, -60.0f}, {72.0f, 72.0f}}, Shape::video, ui::rgb(kGold));
  ui::Text& text = label(b.scene, "message", box, {{0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 90.0f}},
                         "No reward this time. Please try again later.", 28, "menu.reward_unavailable");
  text.wrap = true;
  text.style = ui::FontStyle::regular;
  b.dispatch(button(b.scene, "close", box, {{0.5f, 0.0f}, {0.0f, 64.0f}, {220.0f, 88.0f}},
                    {kBlue, Shape::check, "OK", "common.ok"}));
  notice.set_active(false);
}

}  // namespace

void build_main_panel(MenuBuild& b) {
  GameObject& panel = *b.menu.NewGamePanel;

  // Children by position: 0 top bar, 1 title, 2 play, 3 garage, 4 settings, 5 free coins, 6 rate,
  // 7 hint line, 8 language, 9 links, 10 the reward-unavailable notice.
  top_bar(b, panel);
  title(b, panel);
  ui::Button& play = button(b.scene, "career", panel, {{0.0f, 0.5f}, {280.0f, 70.0f}, {420.0f, 112.0f}},
                            {kGreen, Shape::play, "PLAY", "menu.play", 48});
  b.dispatch(play);
  // The bike selection sits inside the garage screen, so playing opens that screen around it.
  switch_on_click(play, {b.menu.garagePanel.get()}, {});
  ui::Button& garage = button(b.scene, "garage", panel, {{0.0f, 0.5f}, {280.0f, -60.0f}, {420.0f, 96.0f}},
                              {kBlue, Shape::garage, "GARAGE", "menu.garage", 38});
  b.dispatch(garage);
  // The garage screen shows the bikes on their platform.
  switch_on_click(garage, {b.world.garageBikes, b.world.BikeCam}, {b.world.liveMenu, b.world.liveMenuCam});
  b.dispatch(button(b.scene, "setting", panel, {{0.0f, 0.5f}, {173.0f, -174.0f}, {206.0f, 88.0f}},
                    {kBlue, Shape::gear, "SETTINGS", "menu.settings", 24}));
  b.dispatch(button(b.scene, "reward", panel, {{0.0f, 0.5f}, {387.0f, -174.0f}, {206.0f, 88.0f}},
                    {0xF29D38, Shape::video, "+100", "", 34}));
  b.dispatch(button(b.scene, "rateUs", panel, {{1.0f, 0.5f}, {-48.0f, 154.0f}, {72.0f, 72.0f}},
                    {kGold, Shape::star, "", ""}));

  GameObject& hints = menu_scene::panel(b.scene, "hintBar", panel, {{0.5f, 0.0f}, {-40.0f, 46.0f}, {980.0f, 60.0f}},
                                        ui::rgb(kPanel, 0.8f), 30.0f);
  icon(b.scene, "bulb", hints, {{0.0f, 0.5f}, {32.0f, 0.0f}, {36.0f, 36.0f}}, Shape::flame, ui::rgb(kGold));
  ui::Text& hint = label(b.scene, "hintsText", hints, {{0.5f, 0.5f}, {24.0f, 0.0f}, {900.0f, 56.0f}}, "", 22, "",
                         ui::TextAlign::middle_center, false);
  b.menu.hintsText = &hint;
  b.menu.temp = menu_hints();

  ui::Button& language = button(b.scene, "language", panel, {{1.0f, 0.5f}, {-48.0f, 72.0f}, {72.0f, 72.0f}},
                                {kBlue, Shape::count, "Aa", "", 30});
  switch_on_click(language, {b.menu.languageSelectionPanel.get()}, {});
  link_column(b, panel);
  reward_notice(b, panel);
}

}  // namespace game::menu_scene
