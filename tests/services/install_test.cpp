/*
 * Checks how the services get registered on a runtime: by install_services, which reports a bad
 * locale folder through its return value and error text, or on demand when a script asks for one
 * that nobody installed.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/links.h"
#include "engine/services/localization.h"
#include "engine/services/services.h"
#include "engine/services/social.h"
#include "tests/services/services_fixture.h"

namespace {

class InstallTest : public services_test::ServicesFixture, public ::testing::Test {};

TEST_F(InstallTest, RegistersEveryServiceAndLoadsTheShippedTables) {
  std::string error;
  // With an empty locale folder the shipped tables are used, and the final false keeps links from
  // launching anything.
  ASSERT_TRUE(engine::services::install_services(runtime, {dir, {}, false}, error)) << error;
  EXPECT_NE(runtime.service<engine::services::AdService>(), nullptr);
  EXPECT_NE(runtime.service<engine::services::SocialSdk>(), nullptr);
  ASSERT_NE(runtime.service<engine::services::Analytics>(), nullptr);
  EXPECT_EQ(engine::services::analytics().file(), dir / "analytics.jsonl");
  EXPECT_FALSE(engine::services::links().launch());
  EXPECT_TRUE(engine::services::localization().set_language("Arabic"));
}

TEST_F(InstallTest, AMissingLocaleFileIsAnErrorNamingIt) {
  // English is written and Arabic is not, so the error must come from the second file.
  std::ofstream(dir / "English.json") << R"({"terms": {"menu.play": "Play"}})";
  std::string error;
  EXPECT_FALSE(engine::services::install_services(runtime, {dir, dir, false}, error));
  EXPECT_NE(error.find("Arabic.json"), std::string::npos) << error;
  EXPECT_NE(runtime.service<engine::services::AdService>(), nullptr) << "the rest still runs";
  // The failed install keeps the table it had already read, so the game can still run in English.
  EXPECT_TRUE(engine::services::localization().set_language("English"));
}

TEST_F(InstallTest, ScriptsGetADefaultServiceWhenTheAppRegisteredNone) {
  // The first call creates and registers the service and logs a warning. The later calls find it
  // in the runtime, so the warning appears once.
  engine::services::AdService& ads = engine::services::ads();
  EXPECT_EQ(&ads, runtime.service<engine::services::AdService>());
  EXPECT_EQ(&engine::services::ads(), &ads);
  EXPECT_EQ(logged("no ad service registered"), 1);
}

}  // namespace
