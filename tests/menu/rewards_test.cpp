// Coins for rewarded videos in the menu, the reward-unavailable notice, spare lives, the hint line,
// and the language choice.
#include <set>
#include <string>

#include "engine/services/localization.h"
#include "engine/ui/text.h"
#include "game/menu/menu_report.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using game::MainMenu;

class RewardsTest : public MenuFixture {};

TEST_F(RewardsTest, EveryCompletedVideoInTheMenuAddsAHundredCoins) {
  store->set_int("coins", 40);
  MainMenu& menu = start_menu();
  click("reward");
  ASSERT_TRUE(ads->pending());
  ASSERT_TRUE(ads->answer(true));
  frames(1);
  EXPECT_EQ(stored("coins"), 140);
  EXPECT_EQ(text(menu.coinsText), "140");

  // A video asked for elsewhere (the spin panel) rewards the menu as well.
  ads->show_rewarded();
  ads->answer(true);
  frames(1);
  EXPECT_EQ(stored("coins"), 240);

  // A video closed early gives nothing.
  click("reward");
  ads->answer(false);
  frames(2);
  EXPECT_EQ(stored("coins"), 240);

  menu.rewardCoins();
  EXPECT_EQ(stored("coins"), 340);
  EXPECT_EQ(text(menu.coinsText), "340");

  // Once the menu is gone, its handler is too.
  runtime.scenes().load(2);
  ads->show_rewarded();
  ads->answer(true);
  frames(2);
  EXPECT_EQ(stored("coins"), 340);
}

TEST_F(RewardsTest, RewardNoticeOpensAndCloses) {
  MainMenu& menu = start_menu();
  menu.rewardFail();
  EXPECT_TRUE(shown(menu.NewGamePanel->child(10)));
  EXPECT_EQ(
      nlohmann::json((*game::read_menu_state(scene()))["panels"]).dump().find("rewardNotice") != std::string::npos,
      true);
  click("close");
  EXPECT_FALSE(shown(menu.NewGamePanel->child(10)));
}

TEST_F(RewardsTest, SpareLivesAreReadAtStartAndOnRequest) {
  store->set_int("lives", 3);
  MainMenu& menu = start_menu();
  EXPECT_EQ(text(menu.LivesText), "3 Lives");
  EXPECT_EQ(MainMenu::ReusableLives, 3);
  store->set_int("lives", 1);
  menu.SetLives();
  EXPECT_EQ(text(menu.LivesText), "1 Lives");
  EXPECT_EQ(MainMenu::ReusableLives, 1);
}

TEST_F(RewardsTest, HintLineChangesEveryThreeSecondsAndReachesEveryHint) {
  MainMenu& menu = start_menu();
  std::set<std::string> seen{menu.hintsText->text};
  const std::string first = menu.hintsText->text;
  // The line is only redrawn on the 3 s beat.
  seconds(2.9);
  EXPECT_EQ(menu.hintsText->text, first);
  int changes = 0;
  for (int beat = 0; beat < 200; ++beat) {
    const std::string before = menu.hintsText->localization_key;
    frames(1, 3.0);  // one beat in one frame
    seen.insert(menu.hintsText->text);
    changes += menu.hintsText->localization_key != before;
  }
  EXPECT_EQ(seen.size(), menu.temp.size()) << "every hint shows sooner or later";
  EXPECT_GT(changes, 100);
  EXPECT_LT(changes, 200) << "the same hint may come twice in a row";
}

TEST_F(RewardsTest, LanguageChoiceRetextsTheMenuAndIsKeptForTheNextStart) {
  MainMenu& menu = start_menu();
  engine::ui::Text* play = menu.NewGamePanel->find("career/word")->get_component<engine::ui::Text>();
  const std::string english = play->resolved();
  EXPECT_EQ(english, engine::services::localization().find("menu.play").value_or("<missing>"));
  EXPECT_FALSE(play->resolved_right_to_left());

  menu.languageSelectionPanel->set_active(true);
  click("SetLanguange 2");
  EXPECT_FALSE(shown(menu.languageSelectionPanel));
  EXPECT_EQ(store->get_string("currentLanguage"), "Arabic");
  EXPECT_EQ(stored("LanguageSelected"), 2);
  const std::string arabic = play->resolved();
  EXPECT_NE(arabic, english);
  EXPECT_TRUE(play->resolved_right_to_left()) << "Arabic texts are shaped right to left";
  EXPECT_EQ(arabic, engine::services::localization().find("menu.play").value_or(""));

  // An id that is neither language changes nothing, the panel included.
  menu.languageSelectionPanel->set_active(true);
  menu.SetLanguange(3);
  EXPECT_TRUE(shown(menu.languageSelectionPanel));
  EXPECT_EQ(stored("LanguageSelected"), 2);

  // The next start comes up in Arabic without the panel.
  MainMenu& again = start_menu();
  EXPECT_FALSE(shown(again.languageSelectionPanel));
  EXPECT_EQ(again.NewGamePanel->find("career/word")->get_component<engine::ui::Text>()->resolved(), arabic);

  again.SetLanguange(1);
  EXPECT_EQ(stored("LanguageSelected"), 1);
  EXPECT_EQ(store->get_string("currentLanguage"), "English");
  EXPECT_EQ(again.NewGamePanel->find("career/word")->get_component<engine::ui::Text>()->resolved(), english);
}

}  // namespace
}  // namespace menu_test
