// Every level a player can reach starts from the menu's own controls: the mode card, then the
// level's button, the loading panel, and the level scene with that level's course and a rider on
// it once the countdown is over.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/headless.h"
#include "engine/store/store.h"
#include "tests/app/app_run_fixture.h"

namespace {

using nlohmann::json;

struct Mode {
  int id, first, count;
};
constexpr Mode kModes[] = {{0, 1, 10}, {1, 11, 5}, {2, 16, 5}, {3, 21, 5}};

class LevelButtonsTest : public app_test::AppRunFixture {
 protected:
  /// A player who has finished 24 levels and answered the first-start questions: every level
  /// button and mode card is open.
  void store_progress(const std::filesystem::path& data) {
    auto store = engine::Store::open(data);
    ASSERT_TRUE(store);
    store->set_int("levels", 24);
    store->set_int("ConsentAccepted", 1);
    store->set_int("ConsentGranted", 0);
    store->set_int("WheelFirstSpin", 1);
  }

  static json steps_to(const Mode& mode, int level) {
    const std::string name = "Level " + std::to_string(level);
    return json::array({
        json{{"frames", 2}},
        json{{"expect", {{"scene", "MainMenu"}}}},
        json{{"click", "career"}},
        json{{"frames", 5}},
        json{{"click", "select"}},
        json{{"frames", 5}},
        json{{"click", "modeSelected " + std::to_string(mode.id)}},
        json{{"frames", 5}},
        json{{"click", "LevelSelection " + std::to_string(level)}},
        json{{"wait", 3}},
        json{{"expect", {{"scene", "scene2"}, {"level", {{"level", level}, {"mode", mode.id}}}, {"active", {name}}}}},
        // Past the countdown (and level 14's cut-scene, which brings the bike in late).
        json{{"wait", 7}},
        json{{"expect", {{"level", {{"state", "riding"}, {"crash", false}}}, {"active", {name, "Finish"}}}}},
    });
  }
};

TEST_F(LevelButtonsTest, EveryLevelStartsFromItsButtonOnTheMenu) {
  for (const Mode& mode : kModes) {
    for (int level = mode.first; level < mode.first + mode.count; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const auto data = dir / ("data-" + std::to_string(level));
      store_progress(data);
      const auto script = dir / ("level-" + std::to_string(level) + ".json");
      std::ofstream(script) << steps_to(mode, level).dump();
      const int rc = run_app({"--headless", "--data-dir", data.string(), "--scene", "MainMenu", "--script",
                              script.string(), "--report", (dir / "report.json").string()},
                             app::run_headless);
      EXPECT_EQ(rc, 0) << err;
    }
  }
}

}  // namespace
