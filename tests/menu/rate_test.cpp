// The rate dialog: stars chosen up to the one pressed, more than three stars to the store page,
// three or fewer (none at all included) to a feedback e-mail, and no memory between openings.
#include <string>

#include "engine/services/links.h"
#include "engine/ui/image.h"
#include "game/rewards/rate_system.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using game::RateSystem;

class RateTest : public MenuFixture {
 protected:
  /// Opens the dialog from the settings, as the player does.
  RateSystem& open_rate() {
    click("setting");
    click("rateDialog");
    frames(1);
    RateSystem* rate = scene().find_component<RateSystem>();
    EXPECT_NE(rate, nullptr);
    return *rate;
  }
  /// "*" for a chosen star, "." for one not chosen, left to right.
  static std::string stars(const RateSystem& rate) {
    std::string out;
    for (engine::GameObject* star : rate.Stars->children())
      out += star->get_component<engine::ui::Image>()->shape == rate.ClickedStar.shape ? '*' : '.';
    return out;
  }
};

TEST_F(RateTest, StarsFollowTheLastPressIncludingALowerOne) {
  start_menu();
  RateSystem& rate = open_rate();
  EXPECT_EQ(stars(rate), ".....");
  EXPECT_FALSE(can_click("RateUsSubmit")) << "nothing to submit before a star";
  click("starCliked 4");
  EXPECT_EQ(stars(rate), "****.");
  EXPECT_TRUE(can_click("RateUsSubmit"));
  click("starCliked 2");
  EXPECT_EQ(stars(rate), "**...");
  EXPECT_EQ(rate.starsRated, 2);
  click("starCliked 5");
  EXPECT_EQ(stars(rate), "*****");
  rate.starCliked(0);
  EXPECT_EQ(stars(rate), ".....");
}

TEST_F(RateTest, MoreThanThreeStarsOpenTheStorePageElseAFeedbackMail) {
  struct Case {
    int stars;  // 0: submitted without pressing one
    bool store_page;
  } cases[] = {{4, true}, {5, true}, {3, false}, {1, false}, {0, false}};
  start_menu();
  for (const Case& c : cases) {
    RateSystem& rate = open_rate();
    EXPECT_EQ(rate.starsRated, 0) << "every opening starts with none";
    if (c.stars > 0) click("starCliked " + std::to_string(c.stars));
    // With no star pressed, the submit control is still there from an earlier opening.
    click("RateUsSubmit");
    EXPECT_FALSE(shown(rate.RateUsBox));
    EXPECT_TRUE(shown(rate.ThanksBox));
    ASSERT_FALSE(links->opened().empty());
    const std::string& opened = links->opened().back();
    if (c.store_page) {
      EXPECT_EQ(opened, engine::services::link_settings().store_page) << c.stars;
    } else {
      EXPECT_EQ(opened.rfind("mailto:" + engine::services::link_settings().support_email + "?subject=", 0), 0u)
          << opened;
    }
    click("closeRate");
    click("closeSetting");
  }
  EXPECT_EQ(ads->counts().feedback_emails, 3);
  EXPECT_EQ(stored("starsRated", -1), -1) << "nothing is stored";
}

}  // namespace
}  // namespace menu_test
