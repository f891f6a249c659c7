#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/social.h"
#include "tests/services/services_fixture.h"

namespace {

using engine::services::Analytics;

class AnalyticsTest : public services_test::ServicesFixture, public ::testing::Test {
 protected:
  // A line that is not complete JSON makes parse throw, which fails the calling test. A missing
  // file gives an empty list.
  std::vector<nlohmann::json> lines() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsTest, DesignEventsAreAppendedAsJsonLines) {
  {
    // The inner block ends this object before the next one opens the same file, as happens between
    // two runs of the program.
    Analytics a(dir);
    frames(30);
    a.design_event("User_Started_7");
    a.design_event("");
  }
  Analytics again(dir);  // a new run appends, never truncates
  frames(30);
  again.design_event("say \"hi\"\n", 2.5);

  const auto got = lines();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0]["name"], "User_Started_7");
  EXPECT_NEAR(got[0]["time"].get<double>(), 0.5, 1e-9);
  EXPECT_FALSE(got[0].contains("value"));
  EXPECT_EQ(got[1]["name"], "");
  // The line break inside the name must be stored escaped. Written raw, it would split the event
  // over two lines and lines() could not parse either half.
  EXPECT_EQ(got[2]["name"], "say \"hi\"\n");
  // 30 frames before the first event and 30 more before this one give 1.0 second. The time follows
  // the runtime's clock and does not restart with a new Analytics object.
  EXPECT_NEAR(got[2]["time"].get<double>(), 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(got[2]["value"].get<double>(), 2.5);
}

TEST_F(AnalyticsTest, AnUnwritableFolderKeepsEventsInMemoryWithOneWarning) {
  // A regular file in the folder's place makes creating the log impossible whatever rights the
  // test runs with, which removing permissions would not do for root.
  std::ofstream(dir / "blocker") << "a file where the folder should be";
  Analytics a(dir / "blocker");
  a.design_event("game_paused");
  a.design_event("game_paused");
  EXPECT_EQ(a.events().size(), 2u);
  EXPECT_EQ(logged("analytics"), 1);
}

TEST_F(AnalyticsTest, SocialStandInRecordsCallsAndCompletesInTheNextFrame) {
  engine::services::SocialSdk sdk;
  int completed = 0;
  // This call is itself recorded as "is_initialized". The lower-case is_initialized() used below
  // reads the state without adding to the list.
  EXPECT_FALSE(sdk.IsInitialized());
  sdk.Init(
      [&] {
        ++completed;
        sdk.ActivateApp();
      },
      "en_US");
  EXPECT_FALSE(sdk.is_initialized());
  frames(1);
  EXPECT_TRUE(sdk.is_initialized());
  EXPECT_EQ(completed, 1);
  const std::vector<std::string> expected{"is_initialized", "initialize en_US", "activate_app"};
  EXPECT_EQ(sdk.calls(), expected);
  EXPECT_EQ(sdk.activations(), 1);
}

}  // namespace

namespace {

// A long session keeps the latest entries of every growing list and counts the rest.
TEST_F(AnalyticsTest, LongSessionsKeepMemoryBounded) {
  Analytics a(dir);
  engine::services::AdService ads(engine::services::AdMode::instant);
  // Three times the larger limit overruns both lists, and the extra 7 makes the total no plain
  // multiple of that limit.
  const std::size_t many = 3 * std::max(Analytics::kEventsKept, engine::services::AdService::kRequestsKept) + 7;
  engine::log::set_echo(false);
  for (std::size_t i = 0; i < many; ++i) {
    a.design_event("User_Started_" + std::to_string(i));
    ads.show_interstitial(5);
    engine::log::warning("warning ", i);
  }
  engine::log::set_echo(true);
  ASSERT_EQ(a.events().size(), Analytics::kEventsKept);
  EXPECT_EQ(a.events().back().name, "User_Started_" + std::to_string(many - 1)) << "the latest are kept";
  EXPECT_EQ(lines().size(), many) << "the file has every event";
  EXPECT_EQ(ads.requests().size(), engine::services::AdService::kRequestsKept);
  // The counter keeps the true total even though the request list has dropped its older entries.
  EXPECT_EQ(ads.counts().interstitials, static_cast<int>(many));
  // The one extra entry is the closing note that more messages followed, checked on the next line.
  EXPECT_EQ(engine::log::kept().size(), engine::log::kMaxKept + 1);
  EXPECT_NE(engine::log::kept().back().text.find("more warnings and errors followed"), std::string::npos);
  // Kept messages are global to the process, so the full list must not leak into later tests.
  engine::log::clear_kept();
}

}  // namespace
