// The garage: browsing with its prices, buying, the not-enough-coins notices, the free bike after
// level 4, choosing a bike, and the lives and interstitial rule when a level is chosen.
#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using game::MainMenu;

class GarageTest : public MenuFixture {
 public:
  MainMenu& open_garage() {
    MainMenu& menu = start_menu();
    click("career");
    frames(1);
    return menu;
  }
  std::string price_text(MainMenu& menu) {
    return menu.StoreUpgradePanel->child(3)->child(0)->get_component<engine::ui::Text>()->text;
  }
  static MainMenu::Object info_panel(MainMenu& menu, int bike) {
    return menu.StoreUpgradePanel->child(0)->child(static_cast<std::size_t>(bike));
  }
  int shown_bike(MainMenu& menu) {
    for (std::size_t i = 0; i < menu.Bikes.size(); ++i)
      if (menu.Bikes[i]->active_self()) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(GarageTest, FreshGarageShowsTheOwnedFirstBikeAndPricesTheOthers) {
  MainMenu& menu = open_garage();
  EXPECT_TRUE(shown(menu.StoreUpgradePanel));
  EXPECT_TRUE(shown(menu.garagePanel));
  EXPECT_TRUE(shown(menu.BikeCam));
  EXPECT_FALSE(shown(menu.liveMenu));
  EXPECT_TRUE(can_click("select"));
  EXPECT_FALSE(can_click("purchase"));
  EXPECT_FALSE(shown(menu.PriceBar));
  // Prices rise bike by bike, so the garage stays a goal across the levels.
  ASSERT_EQ(menu.bikePrices.size(), 5u);
  EXPECT_EQ(menu.bikePrices[0], 0);
  EXPECT_TRUE(std::is_sorted(menu.bikePrices.begin(), menu.bikePrices.end()));
  EXPECT_GE(menu.bikePrices[4], 10000);
}

TEST_F(GarageTest, BrowsingWrapsAndBothDirectionsShowThePriceCharged) {
  MainMenu& menu = open_garage();
  // Prices that are no multiple of 3000 tell the price list from a price made up from the index.
  menu.bikePrices = {0, 1250, 4100, 7700, 10900};
  click("prevB");  // bike 0 back to bike 4
  frames(1);
  EXPECT_EQ(menu.bikeIndex, 4);
  EXPECT_EQ(shown_bike(menu), 4);
  EXPECT_EQ(price_text(menu), std::to_string(menu.bikePrices[4]));
  EXPECT_TRUE(can_click("purchase"));
  EXPECT_TRUE(shown(menu.PriceBar));

  click("nextB");  // bike 4 on to bike 0
  EXPECT_EQ(menu.bikeIndex, 0);
  EXPECT_EQ(shown_bike(menu), 0);
  for (int expected = 1; expected <= 3; ++expected) {
    click("nextB");
    EXPECT_EQ(price_text(menu), std::to_string(menu.bikePrices[expected]));
  }
  click("prevB");  // onto bike 2, backwards: the same price as forwards
  EXPECT_EQ(menu.bikeIndex, 2);
  EXPECT_EQ(price_text(menu), std::to_string(menu.bikePrices[2]));
  EXPECT_TRUE(menu.StoreUpgradePanel->child(0)->child(2)->active_self()) << "bike 2's info panel";
  EXPECT_FALSE(menu.StoreUpgradePanel->child(0)->child(0)->active_self());
}

TEST_F(GarageTest, ExactBalanceBuysAndOneCoinShortShowsTheNoticesOnly) {
  const int price = 4100;
  store->set_int("coins", price - 1);
  MainMenu& first = open_garage();
  first.bikePrices[2] = price;

  // One coin short.
  click("nextB");
  click("nextB");
  click("purchase");
  EXPECT_TRUE(shown(first.LockedText));
  EXPECT_TRUE(first.StoreUpgradePanel->child(6)->active_self());
  seconds(0.9);
  EXPECT_TRUE(shown(first.LockedText));
  seconds(0.2);
  EXPECT_FALSE(shown(first.LockedText));
  EXPECT_FALSE(first.StoreUpgradePanel->child(6)->active_self());
  EXPECT_EQ(stored("coins"), price - 1);
  EXPECT_EQ(stored("bike2"), 0);
  EXPECT_EQ(text(first.coinsText_bikes), std::to_string(price - 1));

  // Exactly the price: bought, nothing left, and it stays bought in the next menu.
  store->set_int("coins", price);
  click("purchase");
  frames(1);
  EXPECT_EQ(stored("coins"), 0);
  EXPECT_EQ(stored("bike2"), 1);
  EXPECT_EQ(text(first.coinsText), "0");
  EXPECT_EQ(text(first.coinsText_bikes), "0") << "the garage's own balance";
  EXPECT_TRUE(can_click("select"));
  EXPECT_FALSE(can_click("purchase"));

  MainMenu& again = open_garage();
  click("nextB");
  click("nextB");
  frames(1);
  EXPECT_TRUE(can_click("select"));
  EXPECT_EQ(again.bikeIndex, 2);
}

TEST_F(GarageTest, FreeBikeAfterLevelFourAndOnlyWhileItIsNotOwned) {
  store->set_int("coins", 700);
  store->set_int("levels", 4);
  store->set_int("levelFrothCleared", 1);
  game::state::shared.level.isLevelComplete = true;
  MainMenu& menu = start_menu();
  EXPECT_TRUE(menu.bikeSelectionActive);
  EXPECT_EQ(menu.bikeIndex, 1);
  EXPECT_TRUE(shown(menu.garagePanel));
  EXPECT_TRUE(shown(menu.BikeCam));
  EXPECT_FALSE(shown(menu.NewGamePanel));
  EXPECT_FALSE(shown(menu.LevelSelctionPanel));
  EXPECT_EQ(price_text(menu), "Free");
  EXPECT_EQ(text(menu.congoratText), "Congratulations You Have Unlocked V-AVOZI 200CC Bike For Free");
  EXPECT_FALSE(can_click("prevB"));
  EXPECT_FALSE(can_click("nextB"));
  // The offer shows the real balance, and the info of the bike on the platform.
  EXPECT_EQ(text(menu.coinsText_bikes), "700");
  EXPECT_EQ(shown_bike(menu), 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shown(info_panel(menu, i)), i == 1) << "info panel " << i;

  click("purchase");
  EXPECT_EQ(stored("bike1"), 1);
  EXPECT_EQ(stored("coins"), 700);
  EXPECT_EQ(text(menu.congoratText), "Congratulations..!!!");
  frames(1);
  EXPECT_TRUE(can_click("select"));
  // Back in the garage later in the same visit, with the offer taken, browsing works again.
  click("garageHome");
  for (const char* way_in : {"career", "garage"}) {
    click(way_in);
    frames(1);
    EXPECT_TRUE(can_click("prevB") && can_click("nextB")) << way_in;
    click("garageHome");
  }

  // Owned now: the same return opens no offer.
  MainMenu& later = start_menu();
  EXPECT_FALSE(later.bikeSelectionActive);
  EXPECT_FALSE(shown(later.garagePanel));
  EXPECT_TRUE(shown(later.LevelSelctionPanel));
}

TEST_F(GarageTest, SelectedBikeGoesToTheLevelAndTheModeSelectionOpens) {
  store->set_int("coins", 100000);
  MainMenu& menu = open_garage();
  for (int i = 0; i < 3; ++i) click("nextB");
  click("purchase");
  frames(1);
  click("select");
  EXPECT_EQ(stored("bikes"), 3);
  EXPECT_EQ(MainMenu::CurrentBike, 3);
  EXPECT_TRUE(shown(menu.ModeSelctionPanel));
  EXPECT_FALSE(shown(menu.StoreUpgradePanel));
  EXPECT_EQ(text(menu.coinsText_levels), std::to_string(100000 - menu.bikePrices[3]));

  click("modeSelected 0");
  EXPECT_EQ(stored("ModeID", -1), 0);
  EXPECT_TRUE(shown(menu.LevelSelctionPanel));
  EXPECT_TRUE(shown(menu.LevelChildSelctionPanel[0]));
  click("LevelSelection 1");
  EXPECT_EQ(MainMenu::CurrentLevel, 1);
  EXPECT_TRUE(shown(menu.LoadingPanel));
  frames(3);
  EXPECT_EQ(runtime.scenes().active_index(), 2) << "the level scene loads behind the loading panel";
  EXPECT_EQ(MainMenu::CurrentBike, 3);
}

struct LivesCase {
  int bike;
  bool completed;
  int lives;
};

TEST_F(GarageTest, LivesFollowTheBikeOnShowAndTheInterstitialRule) {
  const LivesCase cases[] = {{0, true, 1}, {0, false, 2}, {1, true, 3}, {1, false, 4}, {3, true, 5}, {3, false, 8}};
  store->set_int("lives", 3);
  store->set_int("levels", 24);
  for (const LivesCase& c : cases) {
    SCOPED_TRACE("bike " + std::to_string(c.bike) + (c.completed ? " after a completed level" : " fresh"));
    game::state::shared.level.isAdmobinMenu = c.completed;
    MainMenu& menu = open_garage();
    for (int i = 0; i < c.bike; ++i) click("nextB");
    const int interstitials = ads->counts().interstitials;
    menu.LevelSelection(12);
    EXPECT_EQ(MainMenu::Currentlives, c.lives + 3) << "the allowance plus the spare lives";
    EXPECT_EQ(ads->counts().interstitials - interstitials, c.completed ? 0 : 1);
    if (!c.completed) {
      EXPECT_EQ(ads->requests().back(), "show_interstitial 5");
    }
    ads->close();
    frames(3);
  }
  // No spare lives: the allowance only.
  store->set_int("lives", 0);
  game::state::shared.level.isAdmobinMenu = false;
  MainMenu& menu = start_menu();
  EXPECT_EQ(text(menu.LivesText), "0 Lives");
  menu.LevelSelection(1);
  EXPECT_EQ(MainMenu::Currentlives, 2);
}

}  // namespace
}  // namespace menu_test
