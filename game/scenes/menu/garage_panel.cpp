// The garage screen around the bike on its platform: title, balance, home, the price bar and the
// not-enough-coins line, and the bike selection panel with its children by position:
// 0 info panels, 1 previous, 2 next, 3 buy group (0 price text), 4 select, 5 tip, 6 notice.
#include <algorithm>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/mirror.h"
#include "engine/ui/rect_transform.h"
#include "game/bike/bike_def.h"
#include "game/menu/menu_ui.h"
#include "game/scenes/menu/balance_label.h"
#include "game/scenes/menu/menu_panels.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;
namespace keys = state::keys;
using namespace ui_kit;

/// A labelled bar filled to `fraction`.
void stat_bar(MenuBuild& b, GameObject& parent, const std::string& name, const std::string& word,
              const std::string& key, float y, float fraction, unsigned color) {
  b.ui.label(parent, name + " label",
             {.place = {{0.0f, 1.0f}, {80.0f, y}, {130.0f, 34.0f}},
              .text = word,
              .key = key,
              .font_size = 22,
              .bold = false,
              .align = ui::TextAlign::middle_left});
  GameObject& track = b.ui.panel(
      parent, name, {.place = {{0.0f, 1.0f}, {235.0f, y}, {170.0f, 18.0f}}, .color = {0x0B0D12, 0.8f}, .radius = 9.0f});
  auto& bar = *b.ui.plate(track, "fill",
                          {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 18.0f}}, .color = color, .radius = 9.0f})
                   .get_component<ui::Image>();
  bar.fill_method = ui::FillMethod::horizontal;
  bar.set_fill_amount(fraction);
}

void info_panel(MenuBuild& b, GameObject& container, int index) {
  const BikeDef def = load_bike(index);
  GameObject& info = b.ui.panel(container, "bikeInfo" + std::to_string(index),
                                {.place = {{0.0f, 0.5f}, {200.0f, 40.0f}, {340.0f, 300.0f}}});
  // One line: a long name steps its size down rather than running into the rows below.
  ui::Text& name = b.ui.label(
      info, "name", {.place = {{0.5f, 1.0f}, {0.0f, -44.0f}, {310.0f, 50.0f}}, .text = def.name, .font_size = 30});
  name.wrap = false;
  name.shrink_to_fit = true;
  b.ui.label(info, "lives caption",
             {.place = {{0.0f, 1.0f}, {130.0f, -96.0f}, {220.0f, 36.0f}},
              .text = "Lives per run",
              .key = "garage.lives",
              .font_size = 22,
              .bold = false,
              .align = ui::TextAlign::middle_left});
  b.ui.label(info, "lives",
             {.place = {{1.0f, 1.0f}, {-50.0f, -96.0f}, {60.0f, 36.0f}},
              .text = std::to_string(def.lives),
              .font_size = 26,
              .color = 0xFF8A8D});
  stat_bar(b, info, "speed", "Speed", "garage.speed", -150.0f, std::clamp((def.speed - 40.0f) / 40.0f, 0.1f, 1.0f),
           kGreen);
  stat_bar(b, info, "grip", "Handling", "garage.handling", -196.0f, std::clamp(def.tyre_friction / 2.2f, 0.1f, 1.0f),
           kBlue);
  stat_bar(b, info, "lives bar", "Lives", "common.lives", -242.0f, std::clamp(def.lives / 8.0f, 0.1f, 1.0f), kRed);
  info.set_active(index == 0);
}

}  // namespace

void build_garage_panel(MenuBuild& b) {
  const Kit& ui = b.ui;
  GameObject& garage = *b.menu.garagePanel;
  // Home, the arrows and the info panel change sides in Arabic; the bike stays in the middle.
  garage.add_component<ui::MirrorInRightToLeft>();
  GameObject& plate = ui.panel(garage, "title", {.place = {{0.0f, 1.0f}, {250.0f, -48.0f}, {260.0f, 70.0f}}});
  ui.label(plate, "text",
           {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {230.0f, 70.0f}},
            .text = "GARAGE",
            .key = "garage.title",
            .font_size = 36});
  ui::Button& home = ui.button(garage, "garageHome",
                               {.place = {{0.0f, 1.0f}, {60.0f, -48.0f}, {80.0f, 70.0f}},
                                .color = kBlue,
                                .icon = Shape::home,
                                .focus = KeyFocus::back});
  switch_on_click(home, {b.menu.NewGamePanel.get(), b.world.liveMenu, b.world.liveMenuCam},
                  {b.menu.garagePanel.get(), b.world.garageBikes, b.world.BikeCam});
  b.menu.coinsText_bikes =
      &ui.coin_pill(garage, "coinPill", "coinsText_bikes", {{1.0f, 1.0f}, {-150.0f, -48.0f}, {230.0f, 64.0f}});
  // The free-bike offer opens the garage without the controls that write the balance.
  b.menu.coinsText_bikes->game_object().add_component<BalanceLabel>();

  // A tab over the buy group while the bike on show is still to be bought.
  GameObject& price_bar = ui.panel(
      garage, "PriceBar", {.place = {{1.0f, 0.0f}, {-220.0f, 244.0f}, {220.0f, 48.0f}}, .color = {kGold, 0.95f}});
  ui.image(price_bar, "lock",
           {.place = {{0.0f, 0.5f}, {30.0f, 0.0f}, {28.0f, 28.0f}}, .shape = Shape::lock, .color = kPanel});
  ui.label(price_bar, "text",
           {.place = {{0.5f, 0.5f}, {14.0f, 0.0f}, {170.0f, 48.0f}},
            .text = "PRICE",
            .key = "garage.price",
            .font_size = 24,
            .color = kPanel});
  b.menu.PriceBar = &price_bar;
  GameObject& locked =
      ui.panel(garage, "LockedText",
               {.place = {{0.5f, 0.5f}, {0.0f, 150.0f}, {240.0f, 64.0f}}, .color = {kRed, 0.92f}, .radius = 32.0f});
  ui.image(locked, "lock", {.place = {{0.0f, 0.5f}, {36.0f, 0.0f}, {36.0f, 36.0f}}, .shape = Shape::lock});
  ui.label(locked, "text",
           {.place = {{0.5f, 0.5f}, {20.0f, 0.0f}, {180.0f, 64.0f}},
            .text = "LOCKED",
            .key = "garage.locked",
            .font_size = 28});
  locked.set_active(false);
  b.menu.LockedText = &locked;

  GameObject& store = ui.fill(garage, "StoreUpgradePanel");
  b.menu.StoreUpgradePanel = &store;
  GameObject& infos = ui.fill(store, "bikeInfo");
  for (int i = 0; i < kBikeCount; ++i) {
    info_panel(b, infos, i);
    b.menu.bikePrices.push_back(load_bike(i).price);
  }
  // Either side of the bike, clear of the info panel on the left.
  ui::Button& prev = b.dispatch(ui.button(
      store, "prevB",
      {.place = {{0.5f, 0.5f}, {-215.0f, 0.0f}, {88.0f, 120.0f}}, .color = kBlue, .icon = Shape::arrow_left}));
  ui::Button& next = b.dispatch(ui.button(
      store, "nextB",
      {.place = {{0.5f, 0.5f}, {215.0f, 0.0f}, {88.0f, 120.0f}}, .color = kBlue, .icon = Shape::arrow_right}));
  // The free-bike offer hides browsing only while it is open: the main panel's ways into the
  // garage bring it back.
  for (const char* way_in : {"career", "garage"})
    if (GameObject* control = b.menu.NewGamePanel->find(way_in))
      if (auto* entry = control->get_component<ui::Button>())
        switch_on_click(*entry, {&prev.game_object(), &next.game_object()}, {});

  GameObject& buy = ui.panel(store, "buyGroup", {.place = {{1.0f, 0.0f}, {-220.0f, 130.0f}, {380.0f, 180.0f}}});
  ui.label(buy, "price",
           {.place = {{0.5f, 1.0f}, {24.0f, -36.0f}, {250.0f, 50.0f}}, .text = "0", .font_size = 36, .color = kGold});
  ui.image(buy, "coin",
           {.place = {{0.5f, 1.0f}, {-120.0f, -36.0f}, {40.0f, 40.0f}}, .shape = Shape::coin, .color = kGold});
  ui::Button& purchase = ui.button(buy, "purchase",
                                   {.place = {{0.5f, 0.0f}, {0.0f, 50.0f}, {330.0f, 80.0f}},
                                    .icon = Shape::cart,
                                    .word = "BUY",
                                    .key = "garage.buy",
                                    .font_size = 38,
                                    .focus = KeyFocus::first});
  // Through the dispatcher, then the garage's own balance shows what the purchase left.
  b.call(purchase, [](MainMenu& m) {
    m.MainMenuButtons("purchase");
    menu_ui::set_number(m.coinsText_bikes, keys::get(state::store(), keys::coins));
  });
  buy.set_active(false);

  ui::Button& select = ui.button(store, "select",
                                 {.place = {{1.0f, 0.0f}, {-220.0f, 100.0f}, {380.0f, 104.0f}},
                                  .icon = Shape::check,
                                  .word = "SELECT",
                                  .key = "garage.select",
                                  .font_size = 32,
                                  .focus = KeyFocus::first});
  b.dispatch(select);
  // The mode selection replaces the whole garage screen.
  switch_on_click(select, {}, {b.menu.garagePanel.get()});
  ui.label(store, "balanceCaption",
           {.place = {{1.0f, 1.0f}, {-150.0f, -100.0f}, {230.0f, 30.0f}},
            .text = "Your coins",
            .key = "garage.balance",
            .font_size = 20,
            .bold = false});
  // Under the bike, left of the buy group.
  GameObject& notice = ui.panel(store, "noCoinsNotice",
                                {.place = {{0.5f, 0.5f}, {-10.0f, -160.0f}, {440.0f, 80.0f}}, .color = {kRed, 0.92f}});
  ui.label(notice, "text",
           {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {410.0f, 80.0f}},
            .text = "Not enough coins",
            .key = "garage.not_enough",
            .font_size = 30})
      .shrink_to_fit = true;
  notice.set_active(false);
}

}  // namespace game::menu_scene
