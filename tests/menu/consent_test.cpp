// The privacy question: asked on the first start only, either answer remembered, the ad service
// started with the answer given (on every later start too), the wheel opened after it, and only
// a yes touching the social SDK.
#include <algorithm>
#include <string>

#include "engine/services/links.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

class ConsentTest : public MenuFixture {
 protected:
  ConsentTest() {
    // A fresh install: nothing answered.
    store->set_int("ConsentAccepted", 0);
    store->set_int("ConsentGranted", 0);
  }
  bool dialog_shown() { return shown(scene().find("dilog")); }
  bool requested(const std::string& what) const {
    return std::find(ads->requests().begin(), ads->requests().end(), what) != ads->requests().end();
  }
};

TEST_F(ConsentTest, EitherAnswerIsRememberedOpensTheWheelAndStartsAdsWithItOnEveryLaterStart) {
  struct Case {
    const char* answer;
    bool consent;
  } cases[] = {{"Yes", true}, {"No", false}};
  for (const Case& c : cases) {
    // A fresh install on a fresh process: nothing answered, the ads not started.
    store->set_int("ConsentAccepted", 0);
    ads = std::make_shared<engine::services::AdService>(engine::services::AdMode::simulate);
    runtime.set_service(ads);
    game::MainMenu& menu = start_menu();
    ASSERT_TRUE(dialog_shown()) << c.answer;
    EXPECT_FALSE(ads->initialized()) << "nothing starts before the answer";
    frames(2);  // the menu's own social start has completed by now
    const auto social_calls = social->calls().size();
    const int activations = social->activations();

    click(c.answer);
    EXPECT_FALSE(dialog_shown());
    EXPECT_TRUE(shown(menu.dailyBonus)) << c.answer << ": the wheel opens after either answer";
    EXPECT_EQ(stored("ConsentAccepted"), 1);
    EXPECT_EQ(stored("ConsentGranted"), c.consent ? 1 : 0);
    EXPECT_TRUE(ads->initialized());
    EXPECT_EQ(ads->consent(), c.consent);
    EXPECT_EQ(ads->big_banner_consent(), c.consent);
    EXPECT_FALSE(requested("load_rewarded 4")) << "the video is loaded once the ads are up";
    frames(2);
    EXPECT_TRUE(requested("load_rewarded 4"));
    if (c.consent) {
      EXPECT_EQ(social->activations(), activations + 1) << "yes reports the app's start";
    } else {
      EXPECT_EQ(social->calls().size(), social_calls) << "no leaves the social SDK alone";
    }

    // The next start asks nothing and starts the ads with the answer given, not a blanket yes.
    for (bool consent_before : {true, false}) {
      ads->initialize(consent_before);  // whatever the service held before
      start_menu();
      EXPECT_FALSE(dialog_shown()) << c.answer;
      EXPECT_EQ(ads->consent(), c.consent) << c.answer;
      EXPECT_EQ(ads->big_banner_consent(), c.consent) << c.answer;
      EXPECT_EQ(ads->requests().back(), c.consent ? "initialize consent" : "initialize no-consent");
    }
  }
}

TEST_F(ConsentTest, ThePolicyLinksOpenTheBuildsAddresses) {
  start_menu();
  click("openPrivacyPolicy");
  click("openTermPolicy");
  ASSERT_EQ(links->opened().size(), 2u);
  EXPECT_EQ(links->opened()[0], engine::services::link_settings().privacy_policy);
  EXPECT_EQ(links->opened()[1], engine::services::link_settings().terms);
  EXPECT_TRUE(dialog_shown()) << "reading the policy answers nothing";
}

}  // namespace
}  // namespace menu_test
