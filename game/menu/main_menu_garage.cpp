// The garage: entering it, browsing the five bikes, buying one with coins, choosing the bike for
// the next runs, and the free second bike after level 4.
//
// Children of the bike selection panel by position: 0 the bikes' info panels, 1 and 2 hidden
// while the free bike is offered, 3 the buy group (its child 0 shows the price), 4 the owned
// group with the select control, 6 the not-enough-coins notice.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/ui/button.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_ui.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {
namespace {

namespace keys = state::keys;

// These are positions among StoreUpgradePanel's children, so reordering them in the scene means
// changing the numbers here too.
constexpr std::size_t kInfoPanels = 0;
constexpr std::size_t kBuyGroup = 3;
constexpr std::size_t kOwnedGroup = 4;
constexpr std::size_t kNoCoinsNotice = 6;

// Only a stored 1 counts as owned: start() writes it for bike 0, purchase() for the others.
bool owned(int bike) { return state::store().get_int(keys::bike(bike)) == 1; }

}  // namespace

// Becomes false once purchase() has stored bike 1; until then return_to_selection() keeps the mode
// and level panels closed.
bool MainMenu::free_bike_pending() const {
  const engine::Store& store = state::store();
  return keys::get(store, keys::levelFrothCleared) == 1 && store.get_int(keys::bike(1)) != 1;
}

// First step towards a run: "career" leads here, and select_bike() goes on to the mode panel.
void MainMenu::open_bike_selection() {
  menu_ui::show(NewGamePanel, false);
  menu_ui::show(liveMenu, false);
  menu_ui::show(liveMenuCam, false);
  menu_ui::show(BikeCam, true);
  menu_ui::show(StoreUpgradePanel, true);
  menu_ui::show(garageBikes, true);
  menu_ui::set_number(coinsText_bikes, keys::get(state::store(), keys::coins));
}

void MainMenu::open_garage() {
  menu_ui::show(NewGamePanel, false);
  menu_ui::show(garagePanel, true);
  menu_ui::set_number(coinsText_bikes, keys::get(state::store(), keys::coins));
  engine::log::debug("bike active***************");
}

// Runs each frame from update(), so the two groups follow the store and bikeIndex whatever
// browse() or purchase() last showed.
void MainMenu::refresh_garage_display() {
  const bool is_owned = owned(bikeIndex);
  menu_ui::show(menu_ui::child(StoreUpgradePanel, {kBuyGroup}), !is_owned);
  menu_ui::show(menu_ui::child(StoreUpgradePanel, {kOwnedGroup}), is_owned);
  menu_ui::show(PriceBar, !is_owned);
}

void MainMenu::show_info_panel(int bike) {
  const Object panels = menu_ui::child(StoreUpgradePanel, {kInfoPanels});
  if (!panels) return;
  for (engine::GameObject* info : panels->children()) info->set_active(false);
  // A negative index is clamped to 0 because the cast to an unsigned type would turn it into a
  // huge position.
  menu_ui::show(menu_ui::child(panels, {static_cast<std::size_t>(std::max(bike, 0))}), true);
}

void MainMenu::browse(int step) {
  const int count = static_cast<int>(Bikes.size());
  bikeIndex += step;
  // Wraps at both ends: with five bikes, 4 + 1 = 5 becomes 0, and 0 - 1 = -1 becomes 4.
  if (bikeIndex > count - 1) bikeIndex = 0;
  if (bikeIndex < 0) bikeIndex = count - 1;

  if (bikeIndex >= 0 && bikeIndex < count) menu_ui::show(Bikes[bikeIndex], true);
  show_info_panel(bikeIndex);

  const Object buy = menu_ui::child(StoreUpgradePanel, {kBuyGroup});
  if (owned(bikeIndex)) {
    menu_ui::show(buy, false);
    menu_ui::show(menu_ui::child(StoreUpgradePanel, {kOwnedGroup}), true);
  } else {
    menu_ui::show(menu_ui::child(StoreUpgradePanel, {kOwnedGroup}), false);
    // Both directions show the price a purchase charges.
    const int price = bikeIndex < static_cast<int>(bikePrices.size()) ? bikePrices[bikeIndex] : 0;
    const Object price_object = menu_ui::child(buy, {0});
    if (price_object) menu_ui::set_number(price_object->get_component<engine::ui::Text>(), price);
    menu_ui::show(buy, true);
  }
  // Hides the bike shown before this step; the second bound covers a list shorter than five.
  for (int i = 0; i < 5 && i < count; ++i) menu_ui::show(Bikes[i], i == bikeIndex);
}

void MainMenu::purchase() {
  engine::Store& store = state::store();
  // The free bike comes first: while it is unclaimed, a purchase moves bikeIndex to 1, stores that
  // bike and returns before any price is read, so no coins are taken.
  if (keys::get(store, keys::levelFrothCleared) == 1 && !owned(1)) {
    bikeIndex = 1;
    menu_ui::show(menu_ui::child(StoreUpgradePanel, {kBuyGroup}), false);
    if (const Object owned_group = menu_ui::child(StoreUpgradePanel, {kOwnedGroup}))
      if (auto* button = owned_group->get_component<engine::ui::Button>()) button->set_interactable(true);
    store.set_int(keys::bike(1), 1);
    menu_ui::set_number(coinsText, keys::get(store, keys::coins));
    ShowCongratulationDialog("Congratulations..!!!");
    return;
  }
  const int price = bikeIndex >= 0 && bikeIndex < static_cast<int>(bikePrices.size()) ? bikePrices[bikeIndex] : 0;
  const int balance = keys::get(store, keys::coins);
  // A balance equal to the price is enough: 500 coins against a price of 500 pass and leave 0.
  if (balance < price) {
    // Two separate one-second timers follow: the sequence hides LockedText, and HideCoins() hides
    // the notice.
    start_sequence(locked_notice());
    menu_ui::show(menu_ui::child(StoreUpgradePanel, {kNoCoinsNotice}), true);
    invoke(&MainMenu::HideCoins, 1.0);
    return;
  }
  menu_ui::show(menu_ui::child(StoreUpgradePanel, {kOwnedGroup}), true);
  {
    // The braces end the transaction's scope before the new balance goes on screen.
    engine::Store::Transaction buy(store);  // never the bike without the payment, nor the reverse
    store.set_int(keys::bike(bikeIndex), 1);
    keys::set(store, keys::coins, balance - price);
  }
  menu_ui::set_number(coinsText, balance - price);
}

// The wait suspends only this sequence, so the menu keeps updating while the text is up.
engine::Sequence MainMenu::locked_notice() {
  menu_ui::show(LockedText, true);
  co_await engine::wait(1.0);
  menu_ui::show(LockedText, false);
}

void MainMenu::HideCoins() { menu_ui::show(menu_ui::child(StoreUpgradePanel, {kNoCoinsNotice}), false); }

// Makes no ownership check of its own; it relies on the select control sitting in the owned group,
// which is shown for owned bikes. The choice goes both to the store and to the shared CurrentBike,
// while LevelSelection() later takes the lives from bikeIndex.
void MainMenu::select_bike() {
  menu_ui::show(StoreUpgradePanel, false);
  menu_ui::show(ModeSelctionPanel, true);
  menu_ui::set_number(coinsText_levels, keys::get(state::store(), keys::coins));
  keys::set(state::store(), keys::bikes, bikeIndex);
  CurrentBike = bikeIndex;
}

// Called by start() while bike 1 is locked and the cleared flag is set. It only presents the
// offer; the bike is stored when purchase() runs.
void MainMenu::open_free_bike_offer() {
  // Set before the rest because start() later calls show_info_panel(bikeIndex), which would
  // otherwise bring back bike 0's panel.
  bikeIndex = 1;
  if (Bikes.size() > 1) menu_ui::show(Bikes[1], true);
  menu_ui::show(NewGamePanel, false);
  menu_ui::show(liveMenuCam, false);
  menu_ui::show(liveMenu, false);
  menu_ui::show(BikeCam, true);
  bikeSelectionActive = true;
  menu_ui::show(garagePanel, true);
  menu_ui::show(garageBikes, true);
  if (!Bikes.empty()) menu_ui::show(Bikes[0], false);
  if (Bikes.size() > 2) menu_ui::show(Bikes[2], false);
  // The info beside the platform is the free bike's.
  show_info_panel(1);
  ShowCongratulationDialog("Congratulations You Have Unlocked V-AVOZI 200CC Bike For Free");
  const Object price = menu_ui::child(StoreUpgradePanel, {kBuyGroup, 0});
  // Only a label: purchase() decides that the bike is free from the stored flags, not from this
  // text.
  if (price) menu_ui::set_text(price->get_component<engine::ui::Text>(), "Free");
  menu_ui::show(menu_ui::child(StoreUpgradePanel, {2}), false);
  menu_ui::show(menu_ui::child(StoreUpgradePanel, {1}), false);
}

}  // namespace game
