/*
 * Puts the ad service through its modes on the fixture's hand-driven clock, where 60 frames make
 * one second. The usual path is a request, some frames, then a look at three things: the
 * completion counter, the service's own state, and the overlay objects in the active scene.
 * Rewards are delivered by the frame loop, so a test must run at least one frame between a request
 * or an answer and the expected completion. The last test needs no runtime and checks the feedback
 * mail address as plain text.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/services/ads.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "tests/services/services_fixture.h"

namespace {

using engine::services::AdMode;
using engine::services::AdService;
using engine::services::AdShowing;

class AdsTest : public services_test::ServicesFixture, public ::testing::Test {
 protected:
  // Registers a fresh service and hooks this test's counter to it. The counter itself is not
  // cleared, so a test calling this more than once must reset completions between rounds.
  AdService& with(AdMode mode) {
    ads = &runtime.set_service(std::make_shared<AdService>(mode));
    ads->subscribe_rewarded_completed([this] {
      ++completions;
      // Records where the delivery happened, because the count alone could not tell a callback
      // made by the frame loop from one made directly inside a request.
      completed_inside_frame = runtime.in_frame();
    });
    return *ads;
  }
  // Looks in the runtime's active scene rather than in `scene`, so it keeps working after a scene
  // change. A missing object counts as not shown.
  bool shown(const char* name) {
    engine::GameObject* o = runtime.active_scene()->find(name);
    return o && engine::ui::is_visible(*o);
  }

  AdService* ads = nullptr;
  int completions = 0;
  bool completed_inside_frame = false;
};

TEST_F(AdsTest, InstantVideoCompletesInTheNextFrameAndDrawsNothing) {
  with(AdMode::instant).show_rewarded();
  EXPECT_EQ(completions, 0) << "never inside the request";
  frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(completed_inside_frame) << "delivered by the frame loop, on the main thread";
  // Further frames would reveal a completion that is delivered again instead of being used up.
  frames(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(scene->find("AdCanvas", true), nullptr);
}

TEST_F(AdsTest, SimulatedVideoCompletesOnlyWhenWatchedToTheEnd) {
  with(AdMode::simulate).show_rewarded();
  EXPECT_TRUE(ads->pending());
  EXPECT_TRUE(shown("AdPanel"));
  EXPECT_NE(engine::ui::find_control(*scene, "CloseAd"), nullptr);
  // 240 frames are 4 seconds, still short of the end. The 62 that follow bring the total to 302,
  // about 5.03 seconds, which leaves a little room for the frame that delivers the reward.
  frames(60 * 4);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(ads->pending());
  frames(62);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ads->pending());
  EXPECT_FALSE(shown("AdPanel"));
  EXPECT_TRUE(completed_inside_frame);
}

TEST_F(AdsTest, ClosingEarlyRewardsNothingAndTellsThePlayer) {
  with(AdMode::simulate).show_rewarded();
  frames(60 * 2);
  ASSERT_TRUE(engine::ui::click(*scene, "CloseAd"));
  // Closing takes effect within the click, so no frame is needed before these checks.
  EXPECT_FALSE(ads->pending());
  EXPECT_EQ(ads->showing(), AdShowing::notice);
  EXPECT_TRUE(shown("AdNotice"));
  // Six seconds outlast both the notice and the full video, so a reward wrongly left running would
  // have arrived by now.
  frames(60 * 6);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ads->counts().rewarded_closed, 1);
  EXPECT_FALSE(shown("AdNotice")) << "the notice goes by itself";
}

TEST_F(AdsTest, RunnerAnswersThePendingVideo) {
  struct Case {
    bool complete;
    int completions;
  } cases[] = {{true, 1}, {false, 0}};
  for (auto c : cases) {
    // Each round gets its own service, so the check for "nothing pending" starts from a clean
    // state.
    with(AdMode::simulate);
    EXPECT_FALSE(ads->answer(true)) << "nothing pending yet";
    ads->show_rewarded();
    ASSERT_TRUE(ads->answer(c.complete));
    // answer() settles the outcome at once, but the reward still waits for the next frame, just as
    // with a video watched to its end.
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completions, c.completions) << "complete=" << c.complete;
    // The counter belongs to the test and outlives the service of this round. Without the reset
    // the second case would see 1 instead of 0.
    completions = 0;
  }
}

TEST_F(AdsTest, UnavailableVideoIsNeverReadyNorRewarded) {
  with(AdMode::unavailable);
  EXPECT_FALSE(ads->rewarded_ready());
  ads->show_rewarded();
  EXPECT_FALSE(ads->pending());
  EXPECT_TRUE(shown("AdNotice"));
  // The refused request left nothing pending, so even a positive answer has nothing to complete
  // and cannot produce a reward.
  EXPECT_FALSE(ads->answer(true));
  frames(60 * 6);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ads->counts().rewarded_unavailable, 1);
}

TEST_F(AdsTest, HandlersOfGoneOwnersAndRemovedHandlersAreSkipped) {
  with(AdMode::instant);
  engine::GameObject& holder = scene->create("holder");
  auto& owner = holder.add_component<engine::Component>();
  int owned = 0, removed = 0;
  ads->subscribe_rewarded_completed([&] { ++owned; }, engine::Ref<engine::Component>(owner));
  const auto id = ads->subscribe_rewarded_completed([&] { ++removed; });
  ads->unsubscribe(id);
  ads->show_rewarded();
  // The owner dies after the request but before the delivery. The service therefore has to check
  // owners when it calls the handlers, as a check made at the request would still find this one
  // alive.
  scene->destroy_now(holder);
  frames(1);
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(removed, 0);
  // The handler added by with() did run, which proves that a delivery took place and that the two
  // zeros above mean skipped handlers.
  EXPECT_EQ(completions, 1);
}

TEST_F(AdsTest, OverlayFollowsTheVideoIntoTheNextScene) {
  with(AdMode::simulate).show_rewarded();
  frames(60);
  load([](engine::Scene&) {}, "next");
  frames(2);
  EXPECT_NE(runtime.active_scene(), scene);
  EXPECT_TRUE(shown("AdPanel"));
  EXPECT_TRUE(ads->pending());
  // At least 62 frames, about 1.03 seconds, have passed since the request. A video restarted by
  // the scene change would have more than this left.
  EXPECT_LT(ads->remaining(), AdService::kRewardedSeconds - 1.0);
  frames(60 * 4);
  EXPECT_EQ(completions, 1);
}

TEST_F(AdsTest, InterstitialsBannersAndTheExitAdShowAndGo) {
  with(AdMode::simulate);
  ads->show_banner();
  ads->show_big_banner(engine::services::BannerSide::right);
  EXPECT_TRUE(shown("AdBanner"));
  EXPECT_TRUE(shown("AdBigBanner"));
  ads->hide_big_banner();
  EXPECT_FALSE(shown("AdBigBanner"));
  EXPECT_FALSE(engine::ui::is_over_ui(*scene, {640.0f, 30.0f})) << "a banner lets taps through";
  ads->show_interstitial(5);
  EXPECT_EQ(ads->showing(), AdShowing::interstitial);
  EXPECT_TRUE(engine::ui::is_over_ui(*scene, {100.0f, 600.0f})) << "a full-screen ad takes every tap";
  // The request is refused but still logged, which is why "show_rewarded" appears in the expected
  // list below.
  ads->show_rewarded();  // refused while another ad is on screen
  EXPECT_FALSE(ads->pending());
  // 182 frames are about 3.03 seconds. The interstitial has ended by then although it was given 5,
  // so that argument is not its length in seconds.
  frames(60 * 3 + 2);
  EXPECT_EQ(ads->showing(), AdShowing::none);
  ads->show_exit_ad();
  EXPECT_EQ(ads->showing(), AdShowing::exit_ad);
  ASSERT_TRUE(engine::ui::click(*scene, "CloseAd"));
  EXPECT_EQ(ads->showing(), AdShowing::none);
  // The banner shown at the start has stayed through both full-screen ads, as they do not replace
  // it.
  EXPECT_TRUE(shown("AdBanner"));
  const std::vector<std::string> expected{"show_banner",         "show_big_banner right", "hide_big_banner",
                                          "show_interstitial 5", "show_rewarded",         "show_exit_ad"};
  EXPECT_EQ(ads->requests(), expected);
  EXPECT_EQ(completions, 0);
}

TEST_F(AdsTest, InitialisationEventArrivesInTheNextFrame) {
  with(AdMode::simulate);
  int ready = 0;
  ads->subscribe_initialized([&] {
    // Calls back into the service while it is delivering the event, so delivery must tolerate new
    // requests from a handler.
    ads->load_rewarded(4);
    ++ready;
  });
  ads->initialize(true);
  EXPECT_EQ(ready, 0);
  frames(1);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(ads->consent());
  EXPECT_EQ(ads->requests().back(), "load_rewarded 4");
}

TEST(FeedbackMail, SubjectAndBodyAreEscapedWithSpacesAsPercent20) {
  const std::string mail = AdService::feedback_mailto("Switchback", "Linux");
  // Cutting at the question mark compares the query exactly without tying the test to the support
  // address.
  const std::string query = mail.substr(mail.find('?'));
  EXPECT_EQ(mail.rfind("mailto:", 0), 0u);
  // Mail programs take a plus sign in a mailto query literally, so a space must become %20 and not
  // "+". The colon becomes %3A.
  EXPECT_EQ(
      query,
      "?subject=Issues%20With%3A%20Switchback%20Platform%3A%20Linux&body=Please%20Type%20Your%20Feedback%20Below");
}

}  // namespace
