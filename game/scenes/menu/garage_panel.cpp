// The garage screen around the bike on its platform: title, balance, home, the price bar and the
// not-enough-coins line, and the bike selection panel with its children by position:
// 0 info panels, 1 previous, 2 next, 3 buy group (0 price text), 4 select, 5 tip, 6 notice.
#include <algorithm>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/bike/bike_def.h"
#include "game/menu/menu_ui.h"
#include "game/scenes/menu/menu_panels.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;
namespace keys = state::keys;

/// A labelled bar filled to `fraction`.
void stat_bar(MenuBuild& b, GameObject& parent, const std::string& name, const std::string& word,
              const std::string& key, float y, float fraction, unsigned color) {
  label(b.scene, name + " label", parent, {{0.0f, 1.0f}, {80.0f, y}, {130.0f, 34.0f}}, word, 22, key,
        ui::TextAlign::middle_left, false);
  GameObject& track = menu_scene::panel(b.scene, name, parent, {{0.0f, 1.0f}, {235.0f, y}, {170.0f, 18.0f}},
                                        ui::rgb(0x0B0D12, 0.8f), 9.0f);
  GameObject& bar = node(b.scene, "fill", track, {{0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 18.0f}});
  auto& image = bar.add_component<ui::Image>();
  image.shape = ui::Shape::rounded_rect;
  image.corner_radius = 9.0f;
  image.color = ui::rgb(color);
  image.fill_method = ui::FillMethod::horizontal;
  image.set_fill_amount(fraction);
}

void info_panel(MenuBuild& b, GameObject& container, int index) {
  const BikeDef def = load_bike(index);
  GameObject& info = menu_scene::panel(b.scene, "bikeInfo" + std::to_string(index), container,
                                       {{0.0f, 0.5f}, {200.0f, 40.0f}, {340.0f, 300.0f}});
  // One line: a long name steps its size down rather than running into the rows below.
  ui::Text& name = label(b.scene, "name", info, {{0.5f, 1.0f}, {0.0f, -44.0f}, {310.0f, 50.0f}}, def.name, 30, "");
  name.wrap = false;
  name.shrink_to_fit = true;
  label(b.scene, "lives caption", info, {{0.0f, 1.0f}, {130.0f, -96.0f}, {220.0f, 36.0f}}, "Lives per run", 22,
        "garage.lives", ui::TextAlign::middle_left, false);
  ui::Text& lives = label(b.scene, "lives", info, {{1.0f, 1.0f}, {-50.0f, -96.0f}, {60.0f, 36.0f}},
                          std::to_string(def.lives), 26);
  lives.color = ui::rgb(0xFF8A8D);
  stat_bar(b, info, "speed", "Speed", "garage.speed", -150.0f, std::clamp((def.speed - 40.0f) / 40.0f, 0.1f, 1.0f), kGreen);
  stat_bar(b, info, "grip", "Handling", "garage.handling", -196.0f, std::clamp(def.tyre_friction / 2.2f, 0.1f, 1.0f), kBlue);
  stat_bar(b, info, "lives bar", "Lives", "common.lives", -242.0f, std::clamp(def.lives / 8.0f, 0.1f, 1.0f), kRed);
  info.set_active(index == 0);
}

}  // namespace

void build_garage_panel(MenuBuild& b) {
  GameObject& garage = *b.menu.garagePanel;
  GameObject& plate = menu_scene::panel(b.scene, "title", garage, {{0.0f, 1.0f}, {250.0f, -48.0f}, {260.0f, 70.0f}});
  label(b.scene, "text", plate, {{0.5f, 0.5f}, {0.0f, 0.0f}, {230.0f, 70.0f}}, "GARAGE", 36, "garage.title");
  ui::Button& home = button(b.scene, "garageHome", garage, {{0.0f, 1.0f}, {60.0f, -48.0f}, {80.0f, 70.0f}},
                            {kBlue, Shape::home, "", ""});
  switch_on_click(home, {b.menu.NewGamePanel.get(), b.world.liveMenu, b.world.liveMenuCam},
                  {b.menu.garagePanel.get(), b.world.garageBikes, b.world.BikeCam});
  b.menu.coinsText_bikes = &coin_pill(b.scene, "coinPill", "coinsText_bikes", garage,
                                      {{1.0f, 1.0f}, {-150.0f, -48.0f}, {230.0f, 64.0f}});

  // A tab over the buy group while the bike on show is still to be bought.
  GameObject& price_bar = menu_scene::panel(b.scene, "PriceBar", garage, {{1.0f, 0.0f}, {-220.0f, 244.0f}, {220.0f, 48.0f}},
                                            ui::rgb(kGold, 0.95f), 24.0f);
  icon(b.scene, "lock", price_bar, {{0.0f, 0.5f}, {30.0f, 0.0f}, {28.0f, 28.0f}}, Shape::lock, ui::rgb(0x1B1F2A));
  ui::Text& caption = label(b.scene, "text", price_bar, {{0.5f, 0.5f}, {14.0f, 0.0f}, {170.0f, 48.0f}}, "PRICE", 24,
                            "garage.price");
  caption.color = ui::rgb(0x1B1F2A);
  b.menu.PriceBar = &price_bar;
  GameObject& locked = menu_scene::panel(b.scene, "LockedText", garage, {{0.5f, 0.5f}, {0.0f, 150.0f}, {240.0f, 64.0f}},
                                         ui::rgb(kRed, 0.92f), 32.0f);
  icon(b.scene, "lock", locked, {{0.0f, 0.5f}, {36.0f, 0.0f}, {36.0f, 36.0f}}, Shape::lock, ui::rgb(kWhite));
  label(b.scene, "text", locked, {{0.5f, 0.5f}, {20.0f, 0.0f}, {180.0f, 64.0f}}, "LOCKED", 28, "garage.locked");
  locked.set_active(false);
  b.menu.LockedText = &locked;

  GameObject& store = fill(b.scene, "StoreUpgradePanel", garage);
  b.menu.StoreUpgradePanel = &store;
  GameObject& infos = fill(b.scene, "bikeInfo", store);
  for (int i = 0; i < kBikeCount; ++i) {
    info_panel(b, infos, i);
    b.menu.bikePrices.push_back(load_bike(i).price);
  }
  // Either side of the bike, clear of the info panel on the left.
  ui::Button& prev = b.dispatch(button(b.scene, "prevB", store, {{0.5f, 0.5f}, {-215.0f, 0.0f}, {88.0f, 120.0f}},
                                       {kBlue, Shape::arrow_left, "", ""}));
  ui::Button& next = b.dispatch(button(b.scene, "nextB", store, {{0.5f, 0.5f}, {215.0f, 0.0f}, {88.0f, 120.0f}},
                                       {kBlue, Shape::arrow_right, "", ""}));
  // The free-bike offer hides browsing only while it is open: the main panel's ways into the
  // garage bring it back.
  for (const char* way_in : {"career", "garage"})
    if (GameObject* control = b.menu.NewGamePanel->find(way_in))
      if (auto* entry = control->get_component<ui::Button>())
        switch_on_click(*entry, {&prev.game_object(), &next.game_object()}, {});

  GameObject& buy = menu_scene::panel(b.scene, "buyGroup", store, {{1.0f, 0.0f}, {-220.0f, 130.0f}, {380.0f, 180.0f}});
  ui::Text& price = label(b.scene, "price", buy, {{0.5f, 1.0f}, {24.0f, -36.0f}, {250.0f, 50.0f}}, "0", 36, "");
  price.color = ui::rgb(kGold);
  icon(b.scene, "coin", buy, {{0.5f, 1.0f}, {-120.0f, -36.0f}, {40.0f, 40.0f}}, Shape::coin, ui::rgb(kGold));
  ui::Button& purchase = button(b.scene, "purchase", buy, {{0.5f, 0.0f}, {0.0f, 50.0f}, {330.0f, 80.0f}},
                                {kGreen, Shape::cart, "BUY", "garage.buy", 38});
  // Through the dispatcher, then the garage's own balance shows what the purchase left.
  b.call(purchase, [](MainMenu& m) {
    m.MainMenuButtons("purchase");
    menu_ui::set_number(m.coinsText_bikes, keys::get(state::store(), keys::coins));
  });
  buy.set_active(false);

  ui::Button& select = button(b.scene, "select", store, {{1.0f, 0.0f}, {-220.0f, 100.0f}, {380.0f, 104.0f}},
                              {kGreen, Shape::check, "SELECT", "garage.select", 32});
  b.dispatch(select);
  // The mode selection replaces the whole garage screen.
  switch_on_click(select, {}, {b.menu.garagePanel.get()});
  label(b.scene, "balanceCaption", store, {{1.0f, 1.0f}, {-150.0f, -100.0f}, {230.0f, 30.0f}}, "Your coins", 20,
        "garage.balance", ui::TextAlign::middle_center, false);
  // Under the bike, left of the buy group.
  GameObject& notice = menu_scene::panel(b.scene, "noCoinsNotice", store, {{0.5f, 0.5f}, {-10.0f, -160.0f}, {440.0f, 80.0f}},
                                         ui::rgb(kRed, 0.92f));
  ui::Text& short_of = label(b.scene, "text", notice, {{0.5f, 0.5f}, {0.0f, 0.0f}, {410.0f, 80.0f}}, "Not enough coins",
                             30, "garage.not_enough");
  short_of.shrink_to_fit = true;
  notice.set_active(false);
}

}  // namespace game::menu_scene
